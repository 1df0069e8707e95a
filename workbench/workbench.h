// The handlers of the window's events. Each reads like the steps it carries out,
// tests `step` first where it needs a particular one, and writes every change of
// `step` into the step box at once.
#pragma once

#include "workbench_state.h"
#include "apparent_moon.h"
#include "close_up_hint.h"
#include "develop.h"
#include "workbench_view.h"

#include <QRgb>
#include <QString>

#include <new>
#include <optional>
#include <set>

namespace moon {

// Reference marks: pure red.
inline constexpr QRgb markColour = 0xFFFF0000u;

class Workbench {
public:
    explicit Workbench(WorkbenchView& view);

    const WorkbenchState& state() const { return state_; }

    void windowStart();
    void quit();

    void load();
    void save();
    void develop();

    // Mouse over the photo view, in surface column and row; once the photo
    // is registered (developed, or refined at step 3) also the catalogued
    // feature nearest to the pointer.
    void readout(float column, float row);
    // Mouse over the result view, in map column and row: the feature nearest
    // to the pointer on the developed map.
    void mapReadout(float column, float row);
    void capture(float column, float row);
    void undo();

    // The Moon at the time the photograph was taken, when its EXIF data says.
    struct MoonAtCapture {
        double axisAngleDeg = 0.0;  // P, shown beside the fitted rotation
        SelenoPosition sun;         // the subsolar point: the lit limb faces it
        // The apparent Moon of that time, for the camera's distance.
        std::optional<ApparentMoon> moon{};
    };

    // With both points captured: fits the disc's edge and matches the photo
    // against the albedo map, starting from the clicks, and shows scale,
    // rotation and centre before and after, the residuals and the change.
    // The fit is moon-develop's --limb --refine from the two clicks: the same
    // alignment plan under the same camera, perspective from the distance of
    // the photo's time or else the mean distance. When the user accepts,
    // develop uses that registration and its camera.
    void refineRegistration(const std::optional<MoonAtCapture>& atCapture);

    // With a photograph loaded and no map developed: finds the registration
    // with no clicks (the disc from its lit limb, rotation and handedness by
    // the match against the albedo map at the view centre the boxes give),
    // shows what it found and, when the user accepts, places the two
    // reference points where it puts them (step 3) and develop uses it and
    // its camera. The search is moon-develop's --auto, under the refinement's
    // camera.
    void registerWithoutClicks(const std::optional<MoonAtCapture>& atCapture);

    // With a photograph loaded and no map developed: a close-up that shows no
    // limb, registered about the rough centre and at about the scale the user
    // gives when asked, lit as at the time given (`takenTime`, the EXIF time,
    // offered), by the close-up search moon-develop --auto --near uses, at the
    // view centre the boxes give. When the user accepts what it found, the two
    // reference points are placed on the photograph with the places there in
    // their boxes (step 3), and develop uses it.
    void registerCloseUp(const QString& takenTime);

    // The photograph the view-centre dialog and the refinement look up the
    // time of: the loaded one, or before any load the one the file-name box names.
    QString photoFile() const;

    void driveChange();
    void directoryChange();
    void filePick();

    void backgroundMouseMove();

private:
    void setStep(std::int16_t step);
    void dropRefinedRegistration();
    void forgetRegistration();
    void markPoint(float column, float row);
    // Reference point 1 or 2 at a photo position, as a click there sets it.
    void placePoint(bool first, PhotoPosition at);
    // What the window shows once a registration the user accepted stands in
    // place of the clicks.
    void useRegistration(const RegisteredPhoto& registered);
    void showNearestCrater(const std::optional<SelenoPosition>& position);
    void reloadPhotoView();
    // Whether a map may be saved as `saveName`: a file there that this window
    // did not write is replaced only when the user says so.
    bool mayReplace(const QString& saveName);
    DevelopTexts developTexts() const;
    bool requiredBoxesFilled() const;
    // What `compute` returns, or nothing when an allocation in it failed: then
    // the user is told there is not enough memory for `name`. Handlers change
    // their state only after it, so a failure leaves everything as it was.
    template <typename Compute>
    auto whileMemoryLasts(const QString& name, Compute compute) -> std::optional<decltype(compute())>
    {
        try {
            return compute();
        } catch (const std::bad_alloc&) {
            tellOutOfMemory(name);
            return std::nullopt;
        }
    }
    void tellOutOfMemory(const QString& name);

    WorkbenchView& view_;
    WorkbenchState state_;
    // The loaded photograph's name from the root, as it was when it was loaded:
    // the map is named after it, whatever the file-name box or the current
    // folder say by the time it is saved.
    QString loadedPhoto_;
    // The files this window has written, by fileIdentity: a save over any
    // other file that exists asks first.
    std::set<QByteArray> writtenFiles_;
    // The loaded photograph's samples in their own depth and channels, which
    // the fits read, and the map developed from them, which save writes: the
    // surfaces hold only what the screen shows. When the clean copy holds the
    // photograph's own pixels (cleanCopyIsPhoto_, and then photo_ shares them),
    // the result view's map is the map to save.
    Picture photo_;
    Picture map_;
    bool cleanCopyIsPhoto_ = false;
    // Where the developed map lies on the Moon, for the coordinate system of its TIFF.
    MapLayout developedLayout_;
    // The registration of the loaded photograph the readout names features
    // by: the last develop's or an accepted refinement's, until the clicks or
    // the photograph change.
    std::optional<RegisteredPhoto> registeredPhoto_;
    // What the user last gave for a close-up, offered the next time.
    CloseUpTexts closeUpTexts_;
};

}  // namespace moon
