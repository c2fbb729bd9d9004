#pragma once

#include "core/graph_settings.h"

#include <QColor>
#include <QFont>
#include <QPen>

#include <cstdint>

namespace rlx {
class CIniFile;
}

namespace rlx::ui {

// 0xRRGGBB as the graphs keep colours.
[[nodiscard]] QColor ToQColor(std::uint32_t rgb);

// The font of a size preset (channel font or scale font). The preset's number is the character
// height in pixels; its sign only told the old platform how to measure it. pixelScale is the
// device pixel ratio of the surface drawn on.
[[nodiscard]] QFont PresetFont(const CIniFile& ini, ESizePreset preset, double pixelScale = 1.0);

// The colours both graphs share, for the background chosen at start-up.
struct SGraphPalette {
    QColor background;
    QColor grid;
    QColor black{0, 0, 0};
    QColor white{255, 255, 255};
    QColor silver{192, 192, 192};
    QColor grey{128, 128, 128};
    QColor darkGrey{96, 96, 96};
    QColor lightBlue{192, 192, 255};
    QColor darkRed{128, 0, 0};
    QColor olive{191, 191, 0};
    // The reference marker's line, which reads on either background.
    QColor referenceMarker{255, 140, 0};
};
[[nodiscard]] SGraphPalette MakeGraphPalette(bool blackBackground);

// A trace pen from the record's style and the line-width preset. Widths of 0 or below (a missing
// preset reads -9) draw the thinnest line; styles the old platform did not have draw solid.
[[nodiscard]] QPen TracePen(const QColor& color, int style, int width, double pixelScale = 1.0);

} // namespace rlx::ui
