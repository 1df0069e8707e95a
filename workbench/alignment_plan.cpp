#include "alignment_plan.h"

#include "file_access.h"

namespace moon {

AlignmentPlan planAlignment(const DevelopTexts& texts, std::span<const ReferenceTexts> points, AlignRequest options,
                            const CameraChoice& camera, double degToRad)
{
    const auto degrees = [degToRad](const QString& text) { return readBox(text) * degToRad; };
    options.points.clear();
    for (const ReferenceTexts& point : points)
        options.points.push_back({point.photo, {degrees(point.lon), degrees(point.lat)}});
    options.camera = camera.camera;
    options.discSqueeze = camera.discSqueeze;
    options.squeezing = camera.squeezing;
    return {{degrees(texts.viewLon), degrees(texts.viewLat)}, std::move(options)};
}

int fitThreads(int wanted)
{
    return memoryIsLimited() ? 1 : wanted;
}

}  // namespace moon
