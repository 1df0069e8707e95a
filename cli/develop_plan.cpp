/*
 * Makes a develop plan for a photo in one of three ways: from a saved registration file, from a
 * fit over points, the edge or the albedo map, or from the two clicks alone. planPhoto chooses the
 * way, then puts the command's projection and scale on the plan's map and has the registration
 * checked against the photo's pixels. Each way hands back either a plan or an error text and
 * leaves the image empty. The photo is moved into the result last, because both the planning and
 * the check still read it.
 */
#include "develop_plan.h"

#include "alignment_plan.h"
#include "close_up_registration.h"
#include "degree.h"
#include "grey_levels.h"
#include "messages.h"
#include "plausibility.h"
#include "raster.h"
#include "registration_file.h"
#include "translations.h"

#include <type_traits>

namespace moon {

CommandMapLayout commandMapLayout(const DevelopCommand& command, double photoScale)
{
    // The window takes -3 to -1 as well, for an empty result view; a file
    // needs a pixel at least.
    const DevelopTexts& texts = command.texts;
    // photoScale counts only when the command has no --map-scale of its own.
    MapLayoutResult map = readMapLayout(texts, radPerDeg, command.mapScale.value_or(photoScale));
    if (!map.layout || map.layout->columns() == 0 || map.layout->rows() == 0)
        return {std::nullopt, tr("--map-size %1,%2: the width and the height must each lie between 0 and 32764 (a map of "
                                 "W+1 x H+1 pixels)")
                                  .arg(texts.mapWidth, texts.mapHeight)};
    map.layout->projection = command.projection;
    return {map.layout, {}};
}

namespace {

// Why a click or point lies outside the photo, edges included, as the
// window's clicks cannot; empty when none does.
QString clickOutside(const DevelopCommand& command, const Picture& image)
{
    // Gathers the clicks in use and the points under the names the message will show, both counted
    // from 1. The bounds are compared strictly, so on a photo 4000 pixels wide column 4000 passes
    // and 4001 is refused.
    std::vector<std::pair<QString, Click>> clicks;
    for (int n = 1; n <= command.clicks; ++n)
        clicks.emplace_back(tr("click %1").arg(n), n == 1 ? command.click1 : command.click2);
    for (std::size_t n = 0; n < command.points.size(); ++n)
        clicks.emplace_back(tr("point %1").arg(n + 1), command.points[n].click);
    for (const auto& [name, click] : clicks)
        if (click.column > image.width() || click.row < 0 || click.row > image.height())
            return tr("%1 at %2,%3 lies outside the photo of %4 x %5 pixels")
                .arg(name).arg(click.column).arg(click.row).arg(image.width()).arg(image.height());
    return {};
}

// The plan of a registration fitted to points, the edge or the match; the
// photo itself is the caller's to add.
PlannedPhoto alignAndPlan(const DevelopCommand& command, const Picture& image)
{
    // Needed before any click can be turned into a photo y. A photo too tall to have a 16-bit flip
    // height is refused here.
    const std::optional<std::int16_t> flipHeight = flipHeightFor(image.height());
    if (!flipHeight)
        return {{}, std::nullopt, describe(ClickFailure::photoTooTall, command.photo, image.height()), {}, {}};
    if (const QString outside = clickOutside(command, image); !outside.isEmpty())
        return {{}, std::nullopt, outside, {}, {}};
    const DevelopTexts& t = command.texts;
    // Keeps the column, turns the row into the photo's y, and passes the longitude and latitude on
    // as text for planAlignment to read.
    const auto seen = [&](Click click, const QString& lon, const QString& lat) {
        return ReferenceTexts{{click.column, photoYOfRow(double(click.row), *flipHeight)}, lon, lat};
    };
    std::vector<ReferenceTexts> points;
    if (command.clicks > 0)
        points.push_back(seen(command.click1, t.ref1Lon, t.ref1Lat));
    if (command.clicks > 1)
        points.push_back(seen(command.click2, t.ref2Lon, t.ref2Lat));
    for (const ReferenceClick& point : command.points)
        points.push_back(seen(point.click, point.lon, point.lat));
    // Not const, since takeFittedCamera updates it after the fit, and the plan then reports the
    // camera that was really used.
    CameraChoice camera = chooseCamera(command.camera, command.moon, command.site.has_value());
    // The first member stays empty here; the fit below works from the request that planAlignment
    // returns, not from these options.
    AlignRequest options{{}, command.mirrored, command.limb, command.refine, command.sun};
    options.threads = fitThreads(command.threads);
    const AlignmentPlan aligning = planAlignment(t, points, options, camera, radPerDeg);
    const ViewCentre& view = aligning.view;
    const AlignRequest& request = aligning.request;

    // The map's size is told before the fit; its scale is the fit's.
    if (const MapLayoutResult map = readMapLayout(t, radPerDeg, 0.0); !map.layout)
        return {{}, std::nullopt, describe(map.failure), {}, {}};

    // Loaded only for --refine and --auto. A fit on points or the edge alone leaves it empty, and
    // align is then given an empty raster.
    std::optional<GreyLevels> albedo;
    if (command.refine || command.automatic) {
        const QString file = command.albedo.isEmpty() ? albedoMapFile() : command.albedo;
        const LoadedPicture picture = loadPicture(file);
        if (picture.error)
            return {{}, std::nullopt,
                    tr("%1 needs the albedo map: %2")
                        .arg(QLatin1String(command.automatic ? "--auto" : "--refine"), describe(*picture.error)),
                    {}, {}};
        albedo = greyLevels(picture.image);
    }
    const GreyLevels photo = greyLevels(image);
    // This path reads albedo without testing it, so it relies on the command having refine or
    // automatic set whenever nearLon is given.
    if (!command.nearLon.isEmpty())
        return planCloseUp(command, photo.raster(), *flipHeight, view, albedo->raster());
    // --mirrored with --auto searches the mirrored handedness only.
    const AlignResult aligned =
        command.automatic
            ? alignWithoutPoints(photo.raster(), *flipHeight, view,
                                 {command.sun, command.mirrored ? std::optional(true) : std::nullopt,
                                  command.rotationPrior, request.camera, camera.discSqueeze, camera.squeezing,
                                  fitThreads(command.threads)},
                                 albedo->raster())
            : align(photo.raster(), *flipHeight, view, request, albedo ? albedo->raster() : GreyRaster{});
    // The message opens with the option whose step failed: --auto for the search, otherwise --limb
    // or --refine by the kind of failure held, and nothing for the rest.
    if (!aligned.alignment)
        return {{}, std::nullopt,
                QLatin1String(command.automatic                                        ? "--auto: "
                              : std::holds_alternative<LimbFailure>(aligned.failure)   ? "--limb: "
                              : std::holds_alternative<RefineFailure>(aligned.failure) ? "--refine: "
                                                                                       : "")
                    + describe(aligned, command.mirrored),
                {}, {}};
    // The camera the fit ended with, its squeeze turned onto the photo.
    takeFittedCamera(camera, aligned.alignment->camera, aligned.alignment->squeezeFit,
                     aligned.alignment->refine.has_value());
    // The result's own failure is not looked at here; the map texts have already passed
    // readMapLayout above.
    return {{},
            planDevelop(t, {aligned.alignment->registration, view, *flipHeight, aligned.alignment->camera}, radPerDeg)
                .plan,
            QString(),
            aligned.alignment,
            camera,
            {}};
}

// The plan of the registration from the two clicks, as the window fits it.
PlannedPhoto planFromClicks(const DevelopCommand& command, const Picture& image)
{
    // Planning comes before the bounds check, so when both would fail, the planning failure is the
    // one reported.
    const DevelopPlanResult planned =
        planDevelop(command.texts, command.click1, command.click2, image.height());
    if (!planned.plan)
        return {{}, std::nullopt,
                std::visit(
                    [&](auto failure) {
                        // A click failure's text names the photo and its height, so it takes more
                        // arguments than a map setup failure. The choice is made at compile time
                        // because the visitor is instantiated for each alternative.
                        if constexpr (std::is_same_v<decltype(failure), ClickFailure>)
                            return describe(failure, command.photo, image.height());
                        else
                            return describe(failure);
                    },
                    planned.failure),
            {}, {}};
    if (const QString outside = clickOutside(command, image); !outside.isEmpty())
        return {{}, std::nullopt, outside, {}, {}};
    // With no alignment set, planPhoto also runs its plausibility check on this plan.
    return {{}, planned.plan, QString(), {}, {}};
}

// The plan of a registration read from a file, for a photo of the size it
// was saved for.
PlannedPhoto planFromFile(const DevelopCommand& command, const Picture& image)
{
    const std::variant<SavedRegistration, QString> read = readRegistrationFile(command.registrationFile);
    if (const QString* error = std::get_if<QString>(&read))
        return {{}, std::nullopt, *error, {}, {}};
    const SavedRegistration& saved = std::get<SavedRegistration>(read);
    // A registration is in the pixels of its photo, so the size must match exactly: one saved at
    // 4000 x 3000 is refused for the same picture reduced to 2000 x 1500.
    if (saved.photoWidth != image.width() || saved.photoHeight != image.height())
        return {{}, std::nullopt,
                tr("--registration %1 was saved for a photo of %2 x %3 pixels; %4 is %5 x %6")
                    .arg(command.registrationFile)
                    .arg(saved.photoWidth)
                    .arg(saved.photoHeight)
                    .arg(command.photo)
                    .arg(image.width())
                    .arg(image.height()),
                {}, {}};
    const std::optional<std::int16_t> flipHeight = flipHeightFor(image.height());
    if (!flipHeight)
        return {{}, std::nullopt, describe(ClickFailure::photoTooTall, command.photo, image.height()), {}, {}};
    // Registration, view centre and camera all come from the file.
    const DevelopPlanResult planned =
        planDevelop(command.texts, {saved.registration, saved.view, *flipHeight, saved.camera.camera}, radPerDeg);
    // std::get throws if another alternative is held, so this relies on planDevelop, given a
    // finished registration, failing only over the map setup.
    if (!planned.plan)
        return {{}, std::nullopt, describe(std::get<MapSetupFailure>(planned.failure)), {}, {}};
    // The camera is set although there is no alignment, so code that reads the plan must test the
    // two separately.
    return {{},
            planned.plan,
            QString(),
            std::nullopt,
            saved.camera,
            {}};
}

}  // namespace

PlannedPhoto loadAndPlan(const DevelopCommand& command, PictureDepth depth)
{
    // A failed load is not handled here; planPhoto turns it into the error text.
    return planPhoto(command, loadPicture(command.photo, depth));
}

PlannedPhoto planPhoto(const DevelopCommand& given, LoadedPicture photo)
{
    if (photo.error)
        return {{}, std::nullopt, describe(*photo.error), {}, {}};
    // The window's X,Y as the surface rows the photo view reports.
    DevelopCommand command = given;
    // Converts the two clicks in the local copy only; the caller's command and the extra points
    // keep their rows. Without a flip height the rows stay as given, and alignAndPlan and
    // planFromFile refuse such a photo themselves.
    if (command.windowXY)
        if (const std::optional<std::int16_t> flipHeight = flipHeightFor(photo.height()))
            for (Click* click : {&command.click1, &command.click2})
                click->row = surfaceRow(click->row, *flipHeight);
    // A registration file wins over any fit, and a fit over the plain clicks.
    PlannedPhoto planned = !command.registrationFile.isEmpty() ? planFromFile(command, photo)
                           : command.fitsRegistration()        ? alignAndPlan(command, photo)
                                                               : planFromClicks(command, photo);
    if (planned.plan) {
        // The map on the command's projection, at its scale or the photo's.
        MapLayout& map = planned.plan->map;
        map.projection = command.projection;
        map.scale = command.mapScale.value_or(map.scale);
    }
    // Keeps just the clicks really given: with clicks at 1, click2 is dropped. The clamp also
    // stops a negative count from becoming a huge size.
    std::vector<Click> clicks{command.click1, command.click2};
    clicks.resize(std::size_t(std::clamp(command.clicks, 0, 2)));
    // Follows the same precedence as the choice of plan above, so the check is told where the
    // registration really came from; keep the two in step.
    const RegistrationSource source = !command.registrationFile.isEmpty() ? RegistrationSource::file
                                      : command.automatic                 ? RegistrationSource::search
                                      : !command.points.empty() || command.limb || command.refine
                                          ? RegistrationSource::fit
                                          : RegistrationSource::clicks;
    // A close-up shows no limb for the disc to be checked against.
    if (planned.plan && !(planned.alignment && planned.alignment->closeUp))
        planned.warnings = withPixelKind(photo, [&](auto pixel) {
            // The value passed as pixel is never read; its type alone selects how the photo's
            // pixels are viewed.
            return implausibleRegistration(pixelsOf<decltype(pixel)>(std::as_const(photo)),
                                           planned.plan->photo.registration, planned.plan->photo.flipHeight, clicks,
                                           command.threads, source);
        });
    // Done even when planning failed, so the caller gets the image along with the error. Nothing
    // may read photo after this.
    planned.image = std::move(photo);
    return planned;
}

}  // namespace moon
