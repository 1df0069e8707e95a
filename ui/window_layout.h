// The window's fixed layout: every control's kind, place, size (pixels of the
// client area, outer size), text at start and alignment. Nothing is laid out
// again at run time; only the picture surfaces change size.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>

#include <span>

namespace moon {

enum class ControlKind { box, button, driveList, directoryList, fileList, surface, label };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    QRect geometry;
    const char* text;  // UTF-8; the box's text or the caption at start
    Qt::Alignment alignment;
};

// Controls other than labels, then the labels, each group from top to bottom.
std::span<const ControlSpec> windowControls();
std::span<const ControlSpec> windowLabels();

// The keyboard focus order, by control name.
std::span<const char* const> focusOrder();

// The window's place on the screen and its size, in pixels.
inline constexpr QRect windowGeometry{47, 32, 970, 967};

}  // namespace moon
