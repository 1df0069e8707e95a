#include "burnt_labels.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace moon {

QImage withBurntLabels(QImage map, std::vector<MapLabel> labels, double pixelsPerKm)
{
    std::stable_sort(labels.begin(), labels.end(),
                     [](const MapLabel& a, const MapLabel& b) { return a.diameterKm > b.diameterKm; });
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QRectF> taken;
    for (const MapLabel& label : labels) {
        const QPointF centre(label.column + 0.5, label.row + 0.5);
        const double radius = std::max(1.5, 0.5 * label.diameterKm * pixelsPerKm);
        const QPointF baseline = centre + QPointF(radius * 0.71 + 3.0, metrics.ascent() / 2.0 - 1.0);
        const QRectF text = metrics.boundingRect(label.name).translated(baseline).adjusted(-2, -2, 2, 2);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(text); }))
            continue;
        taken.push_back(text);
        painter.setPen(QPen(QColor(255, 220, 0), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
        QPainterPath path;
        path.addText(baseline, font, label.name);
        painter.strokePath(path, QPen(QColor(0, 0, 0, 200), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, QColor(255, 255, 255));
    }
    painter.end();
    return map;
}

}  // namespace moon
