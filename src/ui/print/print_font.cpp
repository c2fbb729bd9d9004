/*
 * FindPrintFont picks a character height and a width percentage for the device by measuring
 * candidate fonts through the measure callback; the same fixed-pitch font is then built from the
 * chosen numbers, so the font returned matches what was measured.
 */
#include "ui/print/print_font.h"

#include "export/printout_layout.h"

#include <QFontMetrics>
#include <QPaintDevice>

namespace rlx::ui {

namespace {

QFont FixedPitchFont(int characterHeight, int widthPercent)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(characterHeight);
    // Stretch is a percentage of the normal width: 100 is normal, 80 is narrower.
    font.setStretch(widthPercent);
    return font;
}

} // namespace

std::optional<QFont> ChoosePrintFont(QPaintDevice& device, int characters, CPrompter& prompter)
{
    const FontMeasure measure = [&device](int characterHeight, int widthPercent) {
        const QFontMetrics metrics(FixedPitchFont(characterHeight, widthPercent), &device);
        return SFontMetrics{metrics.lineSpacing(), metrics.averageCharWidth()};
    };
    // A page wider than tall counts as landscape; a square one does not.
    const bool landscape = device.width() > device.height();
    const std::optional<SPrintFont> font = FindPrintFont(device.width(), landscape, characters, measure, prompter);
    // When FindPrintFont finds no font, no font is returned.
    if (!font)
        return std::nullopt;
    return FixedPitchFont(font->characterHeight, font->widthPercent);
}

} // namespace rlx::ui
