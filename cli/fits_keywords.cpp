/*
 * Lists the map's own keywords first, then the photograph's file name without its folder and, if
 * the command has one, its UTC time.
 */
#include "fits_keywords.h"


#include <QFileInfo>

namespace moon {

std::vector<FitsKeyword> fitsKeywords(const DevelopCommand& command, const MapLayout& layout)
{
    std::vector<FitsKeyword> keywords = mapKeywords(layout);
    keywords.push_back({"PHOTO", QFileInfo(command.photo).fileName(), "the photograph"});
    if (const std::optional<UtcTime>& t = command.time)
        keywords.push_back({"DATE-OBS", isoText(*t), "UTC of the photograph"});
    return keywords;
}

}  // namespace moon
