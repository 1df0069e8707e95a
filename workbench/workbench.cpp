#include "workbench.h"

#include "align.h"
#include "alignment_plan.h"
#include "camera_choice.h"
#include "close_up.h"
#include "crater_names.h"
#include "degree.h"
#include "messages.h"
#include "grey_levels.h"
#include "numbers.h"
#include "picture_files.h"
#include "plausibility.h"
#include "translations.h"

#include "file_access.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <initializer_list>
#include <thread>

#include <unistd.h>

namespace moon {

namespace {

// The threads the work of one event runs on: every core.
int everyCore()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// `name` from the root, taken against the current folder now.
QString fromRoot(const QString& name)
{
    char folder[PATH_MAX];
    if (name.startsWith(u'/') || !getcwd(folder, sizeof folder))
        return name;
    return fileNameFromBytes(folder) + u'/' + name;
}

QString text(double value)
{
    return QString::fromStdString(numberText(value));
}

// The map's file name: the prefix before the photograph's own file name, in the
// photograph's folder when its name has one. The map is written in the format
// its name ends with, so a photograph whose extension names no format the maps
// are written in (a FITS or JPEG file) gives a BMP named with ".bmp" in its
// place, or a TIFF (".tif") when `map` has samples a BMP cannot hold.
QString mapFileName(const QString& prefix, const QString& photoName, const Picture& map)
{
    const qsizetype fileStart = photoName.lastIndexOf(u'/') + 1;
    QString file = photoName.mid(fileStart);
    const QString suffix = QFileInfo(file).suffix();
    if (!isMapFormatName(file)) {
        if (!suffix.isEmpty())
            file.chop(suffix.size() + 1);
        // A BMP holds 8 bits a channel: deeper samples (16-bit or float FITS) go into a TIFF.
        file += mapHoldsPixels(QStringLiteral("map.bmp"), map) ? QStringLiteral(".bmp") : QStringLiteral(".tif");
    }
    return photoName.left(fileStart) + prefix + file;
}

// Before and after, side by side, and what the fits found.
QString refinementReport(const Registration& clicks, const Alignment& refined, std::optional<double> axisAngleDeg)
{
    const Registration& after = refined.registration;
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    QString report = tr("Registration from the disc's edge and the match against the albedo map "
                        "(clicks -> refined)\nScale: %1 -> %2 pixels per Moon radius\nRotation: %3 -> %4 degrees\n"
                        "Disc centre: (%5, %6) -> (%7, %8)\n")
                         .arg(fixed(clicks.scale, 3), fixed(after.scale, 3))
                         .arg(fixed(clicks.rotation / radPerDeg, 3), fixed(after.rotation / radPerDeg, 3))
                         .arg(fixed(clicks.centreX, 2), fixed(clicks.centreY, 2))
                         .arg(fixed(after.centreX, 2), fixed(after.centreY, 2));
    QStringList residuals;
    for (const PointResidual& r : refined.points.residuals)
        residuals << fixed(r.residual, 2);
    report += tr("Reference points' residuals: %1 pixels\n").arg(residuals.join(QStringLiteral(", ")));
    if (refined.limb)
        report += tr("Edge residual: %1 pixels (%2 % of the circumference)\n")
                      .arg(fixed(refined.limb->rms, 2))
                      .arg(qRound(100 * refined.limb->coverage));
    if (refined.refine)
        report += tr("Match: %1; the disc moved %2 pixels (RMS); its error about %3 pixels\n")
                      .arg(fixed(refined.refine->match, 3), fixed(refined.refine->change, 2),
                           fixed(refined.refine->error, 2));
    if (axisAngleDeg)
        report += tr("Position angle P of the Moon's axis at the time of the photo: %1 degrees\n")
                      .arg(fixed(*axisAngleDeg, 2));
    return report + tr("Develop with this registration?");
}

// What the search with no clicks found, for the user to accept.
QString searchReport(const Alignment& found, std::optional<double> axisAngleDeg)
{
    const AutoSearch& search = *found.search;
    const Registration& r = found.registration;
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    QString report = tr("Registration without clicks\nDisc from the lit limb: centre (%1, %2), radius %3 pixels, "
                        "edge residual %4 pixels\n")
                         .arg(fixed(search.limb.centreX, 2), fixed(search.limb.centreY, 2))
                         .arg(fixed(search.limb.radius, 2), fixed(search.limb.rms, 2));
    report += search.sun.directionKnown ? tr("Sun: toward %1 degrees on the photo, phase angle %2 degrees\n")
                                              .arg(fixed(search.sun.direction / radPerDeg, 1),
                                                   fixed(search.sun.phaseAngle / radPerDeg, 1))
                                        : tr("Sun: the disc is lit all round\n");
    report += (r.mirrored ? tr("Rotation: %1 degrees, mirror-reversed; match %2\n")
                          : tr("Rotation: %1 degrees, not mirror-reversed; match %2\n"))
                  .arg(fixed(r.rotation / radPerDeg, 3), fixed(found.refine->match, 3));
    if (search.runnerUp)
        report += tr("Next best rotation: %1 degrees, match %2\n")
                      .arg(fixed(search.runnerUp->rotation / radPerDeg, 1), fixed(search.runnerUp->match, 3));
    report += tr("Scale: %1 pixels per Moon radius; disc centre (%2, %3); error estimate %4 pixels\n")
                  .arg(fixed(r.scale, 3), fixed(r.centreX, 2), fixed(r.centreY, 2), fixed(found.errorEstimate, 2));
    if (axisAngleDeg)
        report += tr("Position angle P of the Moon's axis at the time of the photo: %1 degrees\n")
                      .arg(fixed(*axisAngleDeg, 2));
    return report + tr("The reference points are placed where this registration puts them.\n")
           + tr("Develop with this registration?");
}

}  // namespace

Workbench::Workbench(WorkbenchView& view) : view_(view) {}

void Workbench::dropRefinedRegistration()
{
    if (!state_.refinedPhoto)
        return;
    state_.refinedPhoto.reset();
    view_.showRefinedRegistration(false);
}

void Workbench::forgetRegistration()
{
    registeredPhoto_.reset();
    view_.showNearestCrater({});
}

void Workbench::refineRegistration(const std::optional<MoonAtCapture>& atCapture)
{
    if (state_.step != 3 || !requiredBoxesFilled())
        return;
    const DevelopTexts texts = developTexts();
    const DevelopPlanResult planned =
        planDevelop(texts, state_.refPixel1, state_.refPixel2, state_.flipHeight, state_.degToRad);
    if (!planned.plan)
        return;
    const LoadedPicture albedo = loadPicture(albedoMapFile());
    if (albedo.error) {
        view_.showMessage(describe(*albedo.error));
        return;
    }
    const auto at = [](PhotoPixel pixel) { return PhotoPosition{double(pixel.x), double(pixel.y)}; };
    const std::array<ReferenceTexts, 2> points{{{at(state_.refPixel1), texts.ref1Lon, texts.ref1Lat},
                                                {at(state_.refPixel2), texts.ref2Lon, texts.ref2Lat}}};
    const CameraChoice camera = chooseCamera(std::nullopt, atCapture ? atCapture->moon : std::nullopt, false);
    AlignRequest options{{}, false, true, true, atCapture ? std::optional(atCapture->sun) : std::nullopt};
    options.threads = fitThreads(everyCore());
    const AlignmentPlan aligning = planAlignment(texts, points, options, camera, state_.degToRad);
    const std::optional<AlignResult> aligned = whileMemoryLasts(loadedPhoto_, [&] {
        return align(greyLevels(photo_).raster(), state_.flipHeight, aligning.view, aligning.request,
                     greyLevels(albedo.image).raster());
    });
    if (!aligned)
        return;
    const AlignResult& result = *aligned;
    if (!result.alignment) {
        view_.showMessage(tr("Cannot refine: %1 The clicks' registration is kept.").arg(describe(result, false)));
        return;
    }
    if (!view_.askYesNo(refinementReport(planned.plan->photo.registration, *result.alignment,
                                                   atCapture ? std::optional(atCapture->axisAngleDeg) : std::nullopt)))
        return;
    state_.refinedPhoto = RegisteredPhoto{result.alignment->registration, aligning.view, state_.flipHeight,
                                          result.alignment->camera};
    registeredPhoto_ = state_.refinedPhoto;
    view_.showRefinedRegistration(true);
}

void Workbench::registerWithoutClicks(const std::optional<MoonAtCapture>& atCapture)
{
    if (state_.step < 1 || state_.step > 3)
        return;
    const LoadedPicture albedo = loadPicture(albedoMapFile());
    if (albedo.error) {
        view_.showMessage(describe(*albedo.error));
        return;
    }
    const auto degrees = [this](Box box) { return readBox(view_.text(box)) * state_.degToRad; };
    const ViewCentre viewCentre{degrees(Box::viewCentreLon), degrees(Box::viewCentreLat)};
    // moon-develop --auto's camera: perspective from the distance of the
    // photo's time or else the mean distance, the squeeze fitted.
    const CameraChoice camera = chooseCamera(std::nullopt, atCapture ? atCapture->moon : std::nullopt, false);
    const AutoSearchRequest request{atCapture ? std::optional(atCapture->sun) : std::nullopt,
                                    std::nullopt,
                                    std::nullopt,
                                    camera.camera,
                                    camera.discSqueeze,
                                    camera.squeezing,
                                    fitThreads(everyCore())};
    const std::optional<AlignResult> aligned = whileMemoryLasts(loadedPhoto_, [&] {
        return alignWithoutPoints(greyLevels(photo_).raster(), state_.flipHeight, viewCentre, request,
                                  greyLevels(albedo.image).raster());
    });
    if (!aligned)
        return;
    const AlignResult& result = *aligned;
    if (!result.alignment) {
        // A close-up shows no limb: the entry that registers one is named.
        const bool noLimb = !result.search.search && result.search.failure == AutoFailure::noDisc;
        view_.showMessage(tr("Cannot register without clicks: %1").arg(describe(result, false))
                          + (noLimb
                                 ? tr("\nIf the photograph is a close-up that shows no limb, the step box's menu "
                                      "entry \"Close-up registration...\" matches it about a rough centre at its "
                                      "scale.")
                                 : QString()));
        return;
    }
    if (!view_.askYesNo(searchReport(*result.alignment,
                                     atCapture ? std::optional(atCapture->axisAngleDeg) : std::nullopt)))
        return;
    const RegisteredPhoto found{result.alignment->registration, viewCentre, state_.flipHeight,
                                result.alignment->camera};
    const auto at = [&](Box lon, Box lat) { return photoPosition(found, {degrees(lon), degrees(lat)}); };
    reloadPhotoView();
    placePoint(true, at(Box::point1Lon, Box::point1Lat));
    placePoint(false, at(Box::point2Lon, Box::point2Lat));
    useRegistration(found);
}

void Workbench::registerCloseUp(const QString& takenTime)
{
    if (state_.step < 1 || state_.step > 3)
        return;
    CloseUpTexts start = closeUpTexts_;
    if (!takenTime.isEmpty())
        start.time = takenTime;
    const std::optional<CloseUpTexts> texts = view_.askCloseUp(start);
    if (!texts)
        return;
    closeUpTexts_ = *texts;
    const ViewCentre viewCentre{readBox(view_.text(Box::viewCentreLon)) * state_.degToRad,
                                readBox(view_.text(Box::viewCentreLat)) * state_.degToRad};
    const CloseUpHint hint = readCloseUpHint(*texts, viewCentre);
    if (!hint.request) {
        view_.showMessage(hint.error);
        return;
    }
    const LoadedPicture albedo = loadPicture(albedoMapFile());
    if (albedo.error) {
        view_.showMessage(describe(*albedo.error));
        return;
    }
    const std::optional<CloseUpResult> found = whileMemoryLasts(loadedPhoto_, [&] {
        return findCloseUp(greyLevels(photo_).raster(), state_.flipHeight, greyLevels(albedo.image).raster(),
                           *hint.request);
    });
    if (!found)
        return;
    if (!found->fit) {
        view_.showMessage(tr("Cannot register the close-up: %1").arg(describe(*found)));
        return;
    }
    if (!view_.askYesNo(closeUpQuestion(*found->fit)))
        return;
    const RegisteredPhoto registered{found->fit->best.registration, viewCentre, state_.flipHeight};
    reloadPhotoView();
    // A close-up seldom shows the places the reference boxes name: the points
    // go a quarter of the way in from two opposite corners, with the places
    // the registration puts there.
    for (const bool first : {true, false}) {
        const double part = first ? 0.25 : 0.75;
        const PhotoPosition at{std::round(part * (photo_.width() - 1)), std::round(part * (photo_.height() - 1))};
        if (const std::optional<SelenoPosition> place = selenoPosition(registered, at)) {
            view_.setText(first ? Box::point1Lon : Box::point2Lon, QString::number(place->lon / radPerDeg, 'f', 3));
            view_.setText(first ? Box::point1Lat : Box::point2Lat, QString::number(place->lat / radPerDeg, 'f', 3));
        }
        placePoint(first, at);
    }
    useRegistration(registered);
}

void Workbench::useRegistration(const RegisteredPhoto& registered)
{
    setStep(3);
    view_.repaintBox(Box::step);
    state_.refinedPhoto = registered;
    view_.showRefinedRegistration(true);
}

void Workbench::placePoint(bool first, PhotoPosition at)
{
    const Box xBox = first ? Box::point1X : Box::point2X;
    const Box yBox = first ? Box::point1Y : Box::point2Y;
    const double column = std::round(at.x), y = std::round(at.y);
    view_.setText(xBox, text(column));
    view_.repaintBox(xBox);
    view_.setText(yBox, text(y));
    view_.repaintBox(yBox);
    const float row = static_cast<float>(surfaceRow(y, state_.flipHeight));
    (first ? state_.refPixel1 : state_.refPixel2) =
        photoPixelAt({static_cast<float>(column), row}, state_.flipHeight).value_or(PhotoPixel{});
    markPoint(static_cast<float>(column), row);
}

void Workbench::setStep(std::int16_t step)
{
    state_.step = step;
    view_.setText(Box::step, text(step));
}

void Workbench::windowStart()
{
    state_.step = 0;
    state_.degToRad = radPerDeg;
    view_.surface(SurfaceName::resultView).setShown(false);
    view_.surface(SurfaceName::photoView).setCrossCursor();
}

void Workbench::quit()
{
    view_.closeWindow();
}

// Both pictures are read before anything changes, so a failed load leaves the
// views, the pictures and the step as they were. One read serves both surfaces:
// each keeps a picture of its own, and drawings on the photo view never reach
// the clean copy.
void Workbench::load()
{
    const QString name = view_.text(Box::fileName);
    std::optional<LoadedPhotograph> loaded = whileMemoryLasts(name, [&] { return loadPhotograph(name); });
    if (!loaded)
        return;
    LoadedPhotograph& photo = *loaded;
    if (photo.error) {
        view_.showMessage(describe(*photo.error));
        return;
    }
    const auto flipHeight = flipHeightFor(photo.shown.height());
    if (!flipHeight) {
        view_.showMessage(tr("%1 is too tall to load (32768 pixels at most).").arg(name));
        return;
    }

    Surface& photoView = view_.surface(SurfaceName::photoView);
    Surface& cleanCopy = view_.surface(SurfaceName::cleanCopy);
    view_.surface(SurfaceName::resultView).setShown(false);
    cleanCopy.setShown(false);
    photoView.setShown(true);
    photoView.clearDrawings();
    if (!photoView.assignPicture(photo.shown) || !cleanCopy.assignPicture(photo.shown)) {
        view_.showMessage(tr("Not enough memory to show %1.").arg(name));
        return;
    }
    // A new photograph, and the maps made from it, are shown from their top-left corner.
    photoView.scrollToOrigin();
    view_.surface(SurfaceName::resultView).scrollToOrigin();
    state_.flipHeight = *flipHeight;
    cleanCopyIsPhoto_ = photo.shownIsOwn;
    photo_ = std::move(photo.own);
    map_ = Picture();
    loadedPhoto_ = fromRoot(name);
    dropRefinedRegistration();
    forgetRegistration();
    setStep(1);
}

void Workbench::save()
{
    if (state_.step != 4)
        return;
    const QString saveName = mapFileName(view_.text(Box::savePrefix), loadedPhoto_, map_);
    if (const QString refusal = mapDepthRefusal(saveName, loadedPhoto_, map_); !refusal.isEmpty()) {
        view_.showMessage(refusal);
        return;
    }
    if (!mayReplace(saveName))
        return;
    // A TIFF map is a GeoTIFF with the registration in its metadata, as
    // moon-develop writes the same map.
    if (const std::optional<FileError> error = saveMap(map_, saveName, mapCrs(developedLayout_), {}, registeredPhoto_)) {
        view_.showMessage(describe(*error));
        return;
    }
    writtenFiles_.insert(fileIdentity(saveName));
    Surface& photoView = view_.surface(SurfaceName::photoView);
    photoView.setShown(true);
    photoView.clearDrawings();
    view_.surface(SurfaceName::cleanCopy).setShown(false);
    view_.surface(SurfaceName::resultView).setShown(false);
    setStep(0);
    view_.refreshFileList();
}

bool Workbench::mayReplace(const QString& saveName)
{
    const QByteArray target = fileIdentity(saveName);
    if (!fileExists(saveName) || writtenFiles_.count(target))
        return true;
    if (target == fileIdentity(loadedPhoto_))
        return view_.askYesNo(tr("%1 is the photo loaded. Replace it with the map?").arg(saveName));
    if (isWriteProtected(saveName))
        return view_.askYesNo(tr("%1 is write-protected. Replace it with the map?").arg(saveName));
    return view_.askYesNo(tr("%1 exists already. Replace it with the map?").arg(saveName));
}

QString Workbench::photoFile() const
{
    return loadedPhoto_.isEmpty() ? view_.text(Box::fileName) : loadedPhoto_;
}

DevelopTexts Workbench::developTexts() const
{
    return {view_.text(Box::viewCentreLon), view_.text(Box::viewCentreLat), view_.text(Box::point1Lon),
            view_.text(Box::point1Lat),  view_.text(Box::point2Lon),  view_.text(Box::point2Lat),
            view_.text(Box::mapWidth), view_.text(Box::mapHeight), view_.text(Box::mapCentreLon),
            view_.text(Box::mapCentreLat)};
}

bool Workbench::requiredBoxesFilled() const
{
    for (Box box : {Box::point1Lon, Box::point1Lat, Box::point2X, Box::point2Y, Box::point2Lon, Box::mapCentreLon,
                    Box::mapCentreLat, Box::point2Lat})
        if (view_.text(box).isEmpty())
            return false;
    return true;
}

void Workbench::develop()
{
    if (state_.step != 3 || !requiredBoxesFilled())
        return;
    // A refined registration, or one found with no clicks, stands in place of the clicks'.
    const DevelopTexts texts = developTexts();
    const DevelopPlanResult planned =
        state_.refinedPhoto
            ? planDevelop(texts, *state_.refinedPhoto, state_.degToRad)
            : planDevelop(texts, state_.refPixel1, state_.refPixel2, state_.flipHeight, state_.degToRad);
    if (!planned.plan) {
        // Coinciding reference points stop develop without a word; a disc centre
        // beyond 16 bits, angles too large to compute with and a map size the
        // result view cannot take are worth telling.
        if (const auto* map = std::get_if<MapSetupFailure>(&planned.failure))
            view_.showMessage(describe(*map));
        else if (const auto* fit = std::get_if<RegistrationFailure>(&planned.failure);
                 fit && (*fit == RegistrationFailure::centreOutOfRange || *fit == RegistrationFailure::notFinite))
            view_.showMessage(describe(*fit));
        return;
    }
    const DevelopPlan& plan = *planned.plan;

    Surface& photoView = view_.surface(SurfaceName::photoView);
    Surface& resultView = view_.surface(SurfaceName::resultView);
    const bool photoViewWasShown = photoView.isShown();
    const bool resultViewWasShown = resultView.isShown();
    photoView.setShown(false);
    resultView.setShown(true);
    const QSize viewSize = resultViewSize(plan.map);
    // The map to save, in the photograph's own depth, and the result view,
    // which shows it as the screen shows the photograph: when the clean copy
    // holds the photograph's own pixels, each row of the map is drawn from
    // it and shown as it is done, else both are drawn, each from its own.
    const bool empty = plan.map.columns() <= 0 || plan.map.rows() <= 0;
    map_ = Picture();  // the last map's memory, for the new one
    Picture map = empty ? Picture() : photo_.blank(plan.map.columns(), plan.map.rows());
    if ((!empty && map.isNull()) || !resultView.setOuterSize(viewSize.width(), viewSize.height())) {
        view_.showMessage(tr("Not enough memory for the map (%1 x %2 pixels).")
                              .arg(plan.map.columns())
                              .arg(plan.map.rows()));
        resultView.setShown(resultViewWasShown);
        photoView.setShown(photoViewWasShown);
        return;
    }

    const std::optional<UnfoldJob> job = whileMemoryLasts(loadedPhoto_, [&] {
        const ConstRaster cleanCopy = view_.surface(SurfaceName::cleanCopy).constRaster();
        const Raster shown = resultView.raster();
        if (empty || !cleanCopyIsPhoto_) {
            const UnfoldJob drawn = plan.job(cleanCopy, shown);
            unfold(drawn, [&](int row) { resultView.repaintRows(row, row); });
            if (!empty)
                unfoldPicture(plan, photo_, map, {}, everyCore());
            return drawn;
        }
        const Raster own = pixelsOf<std::uint32_t>(map);
        const UnfoldJob drawn = plan.job(cleanCopy, own);
        unfold(drawn, [&](int row) {
            std::copy_n(own.pixels + row * own.stride, own.width, shown.pixels + row * shown.stride);
            resultView.repaintRows(row, row);
        });
        return drawn;
    });
    if (!job) {
        resultView.setShown(resultViewWasShown);
        photoView.setShown(photoViewWasShown);
        return;
    }
    map_ = std::move(map);
    developedLayout_ = plan.map;
    registeredPhoto_ = plan.photo;
    setStep(4);
}

void Workbench::readout(float column, float row)
{
    view_.setText(Box::mouseX, text(column));
    view_.setText(Box::mouseY, text(photoYOfRow(row, state_.flipHeight)));
    if (registeredPhoto_)
        showNearestCrater(selenoPosition(*registeredPhoto_, {column, photoYOfRow(double(row), state_.flipHeight)}));
}

void Workbench::mapReadout(float column, float row)
{
    const SelenoPosition position = mapPosition(developedLayout_, {column, row});
    showNearestCrater(std::isfinite(position.lon) && std::isfinite(position.lat) ? std::optional(position)
                                                                                  : std::nullopt);
}

// A catalogue that cannot be read names nothing here; the picker says why.
void Workbench::showNearestCrater(const std::optional<SelenoPosition>& position)
{
    const CraterCatalogue* catalogue = position ? craterCatalogue().catalogue : nullptr;
    const NearestCrater nearest =
        catalogue ? catalogue->nearest(position->lon / radPerDeg, position->lat / radPerDeg) : NearestCrater();
    view_.showNearestCrater(nearest.crater ? QString::fromStdString(nearest.crater->name) : QString());
}

void Workbench::markPoint(float column, float row)
{
    Surface& photoView = view_.surface(SurfaceName::photoView);
    photoView.setPenWidth(3);
    photoView.setPixel(column, row, markColour);
    photoView.repaintNow();
    photoView.setPenWidth(1);
}

void Workbench::capture(float column, float row)
{
    if (state_.step != 1 && state_.step != 2)
        return;
    const auto pixel = photoPixelAt({column, row}, state_.flipHeight);
    if (!pixel)
        return;
    const bool first = state_.step == 1;
    const Box xBox = first ? Box::point1X : Box::point2X;
    const Box yBox = first ? Box::point1Y : Box::point2Y;
    view_.setText(xBox, text(column));
    view_.repaintBox(xBox);
    view_.setText(yBox, text(photoYOfRow(row, state_.flipHeight)));
    view_.repaintBox(yBox);
    (first ? state_.refPixel1 : state_.refPixel2) = *pixel;
    dropRefinedRegistration();
    forgetRegistration();
    markPoint(column, row);
    setStep(first ? 2 : 3);
    view_.repaintBox(Box::step);
    // A click on the dark sky is told beside the pointer, as moon-develop
    // warns of it; the point stands and the steps go on.
    const bool dark = withPixelKind(photo_, [&](auto pixel) {
        return !clicksOnDarkPixels(pixelsOf<decltype(pixel)>(std::as_const(photo_)), {{column, row}}, everyCore())
                    .empty();
    });
    if (dark)
        view_.showWarning(describeDarkClick(first ? 1 : 2, column, photoYOfRow(row, state_.flipHeight)));
}

void Workbench::tellOutOfMemory(const QString& name)
{
    view_.showMessage(describe(FileError{FileFailure::outOfMemory, name}));
}

// Clears the photo view's drawings and puts the clean copy, the photograph the
// develop uses, back into it; flipHeight stays as the last load left it.
void Workbench::reloadPhotoView()
{
    Surface& photoView = view_.surface(SurfaceName::photoView);
    photoView.clearDrawings();
    if (!photoView.assignPicture(view_.surface(SurfaceName::cleanCopy).image()))
        view_.showMessage(tr("Not enough memory to show %1.").arg(loadedPhoto_));
}

void Workbench::undo()
{
    dropRefinedRegistration();
    // Taking a click back unmakes the registration; from step 4 the clicks stay.
    if (state_.step == 2 || state_.step == 3)
        forgetRegistration();
    if (state_.step == 2) {
        view_.setText(Box::point1X, {});
        view_.setText(Box::point1Y, {});
        reloadPhotoView();
    } else if (state_.step == 3) {
        view_.setText(Box::point2X, {});
        view_.setText(Box::point2Y, {});
        reloadPhotoView();
        // Mark 1 comes back where the point-1 boxes say, not from refPixel1.
        markPoint(static_cast<float>(readBox(view_.text(Box::point1X))),
                  static_cast<float>(surfaceRow(readBox(view_.text(Box::point1Y)), state_.flipHeight)));
    }
    // Below -32768 there is nothing lower to go to.
    setStep(subtract16(state_.step, 1).value_or(state_.step));
}

void Workbench::driveChange()
{
    if (!view_.selectedDriveReady()) {
        view_.showMessage(tr("The drive of %1 is not ready.").arg(view_.selectedDriveDirectory()));
        view_.restoreDriveSelection();
        return;
    }
    if (!view_.setDirectoryListPath(view_.selectedDriveDirectory())) {
        view_.showMessage(tr("Cannot open %1.").arg(view_.selectedDriveDirectory()));
        view_.restoreDriveSelection();
    }
}

void Workbench::directoryChange()
{
    const QString path = view_.directoryListPath();
    if (!QDir::setCurrent(path)) {
        view_.showMessage(tr("Cannot change to %1.").arg(path));
        return;
    }
    view_.rememberDriveDirectory(path);
    view_.setFileListPath(path);
}

void Workbench::filePick()
{
    const int index = view_.fileListSelectedIndex();
    if (index >= 0)
        view_.setText(Box::fileName, view_.fileListEntry(index));
}

void Workbench::backgroundMouseMove()
{
    view_.setWindowPointer(0);
}

}  // namespace moon
