/*
 * Builds the image a screenshot is saved as. The logo is loaded from a resource at the window's
 * pixel ratio. ComposeScreenshot stacks a logo-and-caption band, the captured window and the
 * wrapped notes on white. StretchScreenshot scales that composition to the fixed file width.
 * Margins follow the given dots per inch, and the layout works in device-independent units while
 * keeping the window's pixel ratio.
 */
#include "ui/print/screenshot_picture.h"

#include "export/screenshot_file.h"
#include "platform/prompter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace rlx::ui {

namespace {

constexpr const char* kLogoResource = ":/kestronix_logo.svg";
constexpr int kCaptionFontPixels = 46;
constexpr int kNotesFontPixels = 34;
constexpr double kMarginAt96Dpi = 20.0;

QFont CaptionFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Bold);
    return font;
}

// The notes broken into lines that fit the width, at words where they can be and anywhere in a word
// longer than the line; the layout is as tall as its lines.
struct SNotesLayout {
    // The layout holds the notes with their line breaks already turned into line separators, set
    // in the notes font.
    explicit SNotesLayout(const QString& notes, qreal width) : layout(Lines(notes), CaptionFont(kNotesFontPixels))
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const qreal lineHeight = QFontMetricsF(layout.font()).lineSpacing();
        layout.beginLayout();
        // An empty text would still get one empty line.
        for (QTextLine line = notes.isEmpty() ? QTextLine() : layout.createLine(); line.isValid();
             line = layout.createLine()) {
            line.setLineWidth(width);
            // Each line sits one fixed line spacing below the last, so height ends as lines times
            // spacing; for example, three lines at 40 units make 120.
            line.setPosition(QPointF(0, height));
            height += lineHeight;
        }
        layout.endLayout();
    }

    static QString Lines(QString notes)
    {
        // Carriage returns are dropped and newlines become Unicode line separators, which
        // QTextLayout breaks at.
        notes.remove(QLatin1Char('\r'));
        return notes.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }

    QTextLayout layout;
    qreal height = 0;
};

} // namespace

std::optional<QImage> LoadLogo(qreal devicePixelRatio, CPrompter& prompter)
{
    QImageReader reader(QString::fromLatin1(kLogoResource));
    const QSize size = reader.size();
    // When the reader cannot report a size, the logo is read at its natural size; otherwise it is
    // rendered at the pixel ratio.
    if (size.isValid())
        reader.setScaledSize((QSizeF(size) * devicePixelRatio).toSize());
    QImage logo = reader.read();
    if (logo.isNull()) {
        prompter.Message("Error loading buitmap", "Screenshot", EIcon::Error);
        return std::nullopt;
    }
    logo.setDevicePixelRatio(devicePixelRatio);
    return logo;
}

QImage ComposeScreenshot(const SScreenshotParts& parts)
{
    const QSizeF window = parts.window.deviceIndependentSize();
    // Example: at 144 dpi the 20-unit margin becomes round(20 × 144 / 96) = 30.
    const qreal marginX = std::round(kMarginAt96Dpi * parts.dotsPerInch.width() / 96.0);
    const qreal marginY = std::round(kMarginAt96Dpi * parts.dotsPerInch.height() / 96.0);
    const qreal logoBand = parts.logo.deviceIndependentSize().height() + marginY;
    // The notes width is kept at least 1, so a window narrower than both margins still gives a
    // valid line width.
    SNotesLayout notes(parts.notes, std::max(window.width() - 2 * marginX, 1.0));
    // From the top: the logo band (logo height plus one margin), the window, a margin, the notes
    // and a bottom margin.
    const qreal height = logoBand + window.height() + marginY + notes.height + marginY;

    const qreal ratio = parts.window.devicePixelRatio();
    // The pixel size is the device-independent size times the window's ratio, so the window is
    // copied pixel for pixel. A null image is handed back for the caller to report.
    QImage composition((QSizeF(window.width(), height) * ratio).toSize(), QImage::Format_RGB32);
    if (composition.isNull())
        return composition;
    composition.setDevicePixelRatio(ratio);
    composition.fill(Qt::white);
    QPainter painter(&composition);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawImage(QPointF(marginX, marginY), parts.logo);
    painter.setPen(Qt::black);
    painter.setFont(CaptionFont(kCaptionFontPixels));
    painter.drawText(QRectF(0, 0, window.width(), logoBand), Qt::AlignCenter | Qt::TextSingleLine, parts.caption);
    painter.drawImage(QPointF(0, logoBand), parts.window);
    notes.layout.draw(&painter, QPointF(marginX, logoBand + window.height() + marginY));
    return composition;
}

QImage StretchScreenshot(const QImage& composition)
{
    // The stretch scales both ways to the fixed width, with the height taken from ScreenshotHeight
    // on the composition's pixel size.
    QImage stretched(kScreenshotWidth, ScreenshotHeight(composition.width(), composition.height()),
                     QImage::Format_RGB32);
    if (stretched.isNull())
        return stretched;
    stretched.fill(Qt::white);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage source = composition;
    source.setDevicePixelRatio(1);
    painter.drawImage(stretched.rect(), source);
    return stretched;
}

} // namespace rlx::ui
