// "撮影日時から計算…": the view centre L0, B0 from the time and place a photograph
// was taken, with the axis position angle, distance and lit fraction beside it.
#pragma once

#include "apparent_moon.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QDateTimeEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace moon {

// The apparent Moon for the inputs of the dialog, or a Japanese message saying
// which input is wrong.
struct ViewCentreOutcome {
    std::optional<ApparentMoon> moon;
    QString message;
};

// `lonText`, `latText` and `heightText` are the observer's longitude (east
// positive) and latitude in degrees and height in metres; an empty longitude
// and latitude mean the centre of the Earth, an empty height 0 m.
ViewCentreOutcome viewCentreAt(const QDateTime& utc, const QString& lonText, const QString& latText,
                               const QString& heightText);

// The lines the result area shows for `moon`.
QString viewCentreReport(const ApparentMoon& moon);


// Child widgets by object name: captureTime (QDateTimeEdit, UTC), timeZoneNote,
// timeSourceNote, observerLon, observerLat, observerHeight, siteHint, result,
// buttons (QDialogButtonBox). The observer's site starts as it was last
// accepted (OK), in this run or an earlier one: the user's settings keep it.
class ViewCentreDialog : public QDialog {
    Q_OBJECT
public:
    // Starts at the capture time of `photoFile` when its EXIF records one, else now.
    explicit ViewCentreDialog(const QString& photoFile, QWidget* parent = nullptr);

    // The apparent Moon for the current inputs; empty while they are wrong.
    const std::optional<ApparentMoon>& moon() const { return outcome_.moon; }

private:
    void recalculate();
    // The observer's longitude, latitude and height.
    std::array<QLineEdit*, 3> siteBoxes() const { return {lon_, lat_, height_}; }

    QDateTimeEdit* time_ = nullptr;
    QLineEdit* lon_ = nullptr;
    QLineEdit* lat_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLabel* result_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    ViewCentreOutcome outcome_;
};

}  // namespace moon
