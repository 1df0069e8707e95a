// "クレーター名から…": a reference point's longitude and latitude from the
// crater catalogue, the crater chosen by typing part of its name.
#pragma once

#include "crater_catalogue.h"

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

namespace moon {

// The kind of a catalogued feature in the window's language: "crater" is クレーター.
QString featureKindText(const std::string& kind);

// Child widgets by object name: craterName (QLineEdit, the part of a name
// typed), craters (QListWidget, up to 50 features whose names start with it,
// then those that hold it; the first selected), buttons (QDialogButtonBox).
// OK, Enter or a double click takes the selected feature.
class CraterPicker : public QDialog {
    Q_OBJECT
public:
    CraterPicker(const CraterCatalogue& catalogue, QWidget* parent = nullptr);

    // The feature chosen; none while the list is empty.
    const Crater* chosen() const;

private:
    void listMatches(const QString& typed);

    const CraterCatalogue& catalogue_;
    std::vector<const Crater*> matches_;
    QLineEdit* name_ = nullptr;
    QListWidget* list_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace moon
