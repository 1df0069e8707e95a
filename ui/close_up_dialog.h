// "拡大写真の位置合わせ…": what a close-up showing no limb is registered
// from, as the user gives it: the rough centre (a feature's name, picked from
// the crater catalogue or typed, or LON,LAT), the scale and the time.
#pragma once

#include "close_up_hint.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace moon {

// Child widgets by object name: closeUpPlace, closeUpScale, closeUpTime
// (QLineEdit), closeUpMirrored (QCheckBox), closeUpPick (QPushButton: the crater picker, whose feature's
// name goes into closeUpPlace), buttons (QDialogButtonBox).
class CloseUpDialog : public QDialog {
    Q_OBJECT
public:
    CloseUpDialog(const CloseUpTexts& start, QWidget* parent = nullptr);

    CloseUpTexts texts() const;

private:
    void pickFeature();

    QLineEdit* place_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* time_ = nullptr;
    QCheckBox* mirrored_ = nullptr;
};

}  // namespace moon
