#include "fits_keywords.h"

#include "degree.h"

#include <QFileInfo>

namespace moon {

std::vector<FitsKeyword> fitsKeywords(const DevelopCommand& command, const DevelopPlan& plan, const MapLayout& layout)
{
    std::vector<FitsKeyword> keywords = mapKeywords(layout);
    const Registration& r = plan.photo.registration;
    const std::vector<FitsKeyword> more = {
        {"REGSCALE", r.scale, "photo pixels per Moon radius"},
        {"REGROT", r.rotation / radPerDeg, "[deg] rotation of the disc axes onto the photo's"},
        {"REGCENX", r.centreX, "photo x of the disc centre, right from the left column"},
        {"REGCENY", r.centreY, "photo y of the disc centre, up from the bottom row"},
        {"REGMIRR", r.mirrored, "photo mirror-reversed"},
        {"VIEWLON", plan.photo.view.lon / radPerDeg, "[deg] L0, selenographic longitude of the disc centre"},
        {"VIEWLAT", plan.photo.view.lat / radPerDeg, "[deg] B0, selenographic latitude of the disc centre"},
        {"PHOTO", QFileInfo(command.photo).fileName(), "the photograph"},
    };
    keywords.insert(keywords.end(), more.begin(), more.end());
    // The camera beyond the parallel model's: its distance and the squeeze.
    const Camera& camera = plan.photo.camera;
    if (camera.distance)
        keywords.push_back({"CAMDIST", *camera.distance, "camera to the Moon's centre, Moon radii (perspective)"});
    if (camera.squeeze.fraction > 0) {
        keywords.push_back({"SQUEEZE", camera.squeeze.fraction, "refraction's shortening of the photo along SQZDIR"});
        keywords.push_back({"SQZDIR", camera.squeeze.direction / radPerDeg, "[deg] the squeeze's direction, from x"});
    }
    if (const std::optional<UtcTime>& t = command.time)
        keywords.push_back({"DATE-OBS", isoText(*t), "UTC of the photograph"});
    return keywords;
}

}  // namespace moon
