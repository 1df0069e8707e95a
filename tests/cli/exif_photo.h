// A rendered photograph saved as a JPEG that records when it was taken, as a
// camera's EXIF does: the local time and its offset from UTC.
#pragma once

#include <QImage>
#include <QString>

#include <exiv2/exiv2.hpp>

namespace moon::test {

// `taken` as EXIF writes it ("2026:12:20 04:00:00"), `offset` as "+09:00".
inline bool saveWithExifTime(const QImage& photo, const QString& path, const char* taken, const char* offset)
{
    if (!photo.save(path, "JPEG", 95))
        return false;
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    image->exifData()["Exif.Photo.DateTimeOriginal"] = taken;
    image->exifData()["Exif.Photo.OffsetTimeOriginal"] = offset;
    image->writeMetadata();
    return true;
}

}  // namespace moon::test
