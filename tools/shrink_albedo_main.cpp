// moon-shrink-albedo: derives the small grey albedo map the repository carries
// from a full-size global albedo map (equirectangular, any size).
// Usage: moon-shrink-albedo IN OUT.jpg WIDTH
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: moon-shrink-albedo IN OUT.jpg WIDTH\n");
        return 2;
    }
    const QImage full(QString::fromLocal8Bit(argv[1]));
    const int width = QString::fromLocal8Bit(argv[3]).toInt();
    if (full.isNull() || width < 2) {
        std::fprintf(stderr, "moon-shrink-albedo: cannot read %s or bad width %s\n", argv[1], argv[3]);
        return 1;
    }
    // Grey, area-averaged to half the width in height, as the full map is laid out.
    const QImage small = full.convertToFormat(QImage::Format_Grayscale8)
                             .scaled(width, width / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!small.save(QString::fromLocal8Bit(argv[2]), "JPG", 92)) {
        std::fprintf(stderr, "moon-shrink-albedo: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
