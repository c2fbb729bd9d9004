/*
 * Turns stored graph settings into Qt drawing objects: 0xRRGGBB colours, size-preset fonts, the
 * palette both graphs share and trace pens. Sizes and widths are clamped to fixed bounds before
 * they are scaled.
 */
#include "ui/graph/graph_style.h"

#include "core/ini_file.h"

#include <cmath>
#include <cstdlib>

namespace rlx::ui {

namespace {

constexpr int kMaxFontPixels = 200;
constexpr int kMaxPenWidth = 50;

// Record styles 1 to 5 map to Qt styles; 0 and any other number draw solid.
Qt::PenStyle ToQtPenStyle(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

QColor ToQColor(std::uint32_t rgb)
{
    // For example, 0x80C0FF gives red 128, green 192 and blue 255.
    return QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
}

QFont PresetFont(const CIniFile& ini, ESizePreset preset, double pixelScale)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // The sign is dropped and the height is capped at 200 pixels. A height of 0 is raised to 1
    // before scaling; for example, -13 at scale 2.0 gives 26 pixels.
    const int height = std::min(std::abs(ReadSizePreset(ini, preset)), kMaxFontPixels);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(height, 1) * pixelScale))));
    return font;
}

SGraphPalette MakeGraphPalette(bool blackBackground)
{
    SGraphPalette palette;
    // Only the background and grid colours depend on the choice; the other colours keep their
    // fixed values.
    palette.background = ToQColor(BackgroundColor(blackBackground));
    palette.grid = ToQColor(GridColor(blackBackground));
    return palette;
}

QPen TracePen(const QColor& color, int style, int width, double pixelScale)
{
    QPen pen(color);
    pen.setStyle(ToQtPenStyle(style));
    // A width of 1 or less becomes Qt's cosmetic width 0, one device pixel at any scale. Other
    // widths are capped at 50 and then scaled; for example, 3 at scale 1.5 gives lround(4.5) = 5.
    const int pixels = std::clamp(width, 1, kMaxPenWidth);
    pen.setWidth(pixels == 1 ? 0 : static_cast<int>(std::lround(pixels * pixelScale)));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace rlx::ui
