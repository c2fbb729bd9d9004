#include "ui/print/printout.h"

#include "export/printout_layout.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"
#include "ui/print/print_font.h"
#include "ui/print/qt_print_context.h"
#include "ui/qt_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace rlx::ui {

namespace {

constexpr const char* kCaption = "Print";

// Everything a printout needs, made before its first page so that a failure prints nothing.
struct SPreparedPrintout {
    QFont notesFont;
    // Graphics: the picture in 8 bits per pixel with its own palette.
    QImage picture;
    // Numeric: the table and the font that sets its rows across the page.
    std::optional<CSampleTable> table;
    QFont rowFont;
};

std::optional<QImage> ToPalettePicture(const QImage& picture, CPrompter& prompter)
{
    const QImage converted = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (converted.isNull()) {
        prompter.Message("Unable to allocate global bitmap buffer", kCaption, EIcon::Error);
        return std::nullopt;
    }
    if (converted.colorCount() == 0) {
        prompter.Message("Unable to allocate DIB palette", kCaption, EIcon::Error);
        return std::nullopt;
    }
    return converted;
}

bool PrepareGraphics(const SPrintSource& source, CPrompter& prompter, SPreparedPrintout& prepared)
{
    const std::optional<QImage> picture = ToPalettePicture(source.picture, prompter);
    if (!picture)
        return false;
    prepared.picture = *picture;
    return true;
}

bool PrepareNumeric(QPrinter& printer, const SPrintSource& source, CPrompter& prompter, SPreparedPrintout& prepared)
{
    if (source.front == nullptr) {
        prompter.Message("There is no time graph to print samples from.", kCaption, EIcon::Error);
        return false;
    }
    const CSampleTable& table = prepared.table.emplace(*source.front, source.channels, source.view.start,
                                                       source.view.start + source.view.width);
    if (table.Characters() == 0) {
        prompter.Message("No channel is drawn, so there are no samples to print.", kCaption, EIcon::Error);
        return false;
    }
    const std::optional<QFont> rowFont = ChoosePrintFont(printer, table.Characters(), prompter);
    if (!rowFont)
        return false;
    prepared.rowFont = *rowFont;
    return true;
}

std::optional<SPreparedPrintout> Prepare(QPrinter& printer, const SPrintSource& source, EPrintout type,
                                         CPrompter& prompter)
{
    SPreparedPrintout prepared;
    const std::optional<QFont> notesFont = ChoosePrintFont(printer, kNotesCharacters, prompter);
    if (!notesFont)
        return std::nullopt;
    prepared.notesFont = *notesFont;
    const bool ready = type == EPrintout::Graphics ? PrepareGraphics(source, prompter, prepared)
                                                   : PrepareNumeric(printer, source, prompter, prepared);
    return ready ? std::optional(std::move(prepared)) : std::nullopt;
}

// The first page: the banner, the logfile notes and the run notes, which break onto further pages
// themselves.
void PrintNotes(CQtPrintContext& context, const QFont& font, CLgvLogfile& logfile)
{
    context.SetFont(font);
    context.SetLinePosition(0);
    context.PrintPageHeader();
    logfile.PrintLogfileNotes(context);
    logfile.PrintRunNotes(context);
}

// The picture across the printable width at its proportions, below the banner of a page of its own;
// a picture taller than the room left is made smaller until it fits.
void PrintPicture(CQtPrintContext& context, QPrinter& printer, const QImage& picture)
{
    context.NextPage();
    const int top = context.GetLinePosition();
    const int room = context.PageHeight() - top;
    QRect target(0, top, context.PageWidth(),
                 PrintedPictureHeight(picture.width(), picture.height(), context.PageWidth(), printer.logicalDpiX(),
                                      printer.logicalDpiY()));
    if (target.height() > room && room > 0)
        target.setSize(QSize(static_cast<int>(std::int64_t{target.width()} * room / target.height()), room));
    // The thin lines and small figures of a graph would blur in a photo's compression.
    context.Painter().setRenderHint(QPainter::LosslessImageRendering);
    context.Painter().drawImage(target, picture);
}

// A heading line right-aligned over its column; one wider than the column is set smaller to fit, so
// that names over narrow switch columns do not run into each other.
void DrawHeadingLine(QPainter& painter, const QRect& column, const QString& text)
{
    const QFont font = painter.font();
    const int width = QFontMetrics(font, painter.device()).horizontalAdvance(text);
    if (width > column.width() && width > 0) {
        QFont smaller = font;
        smaller.setPixelSize(std::max(font.pixelSize() * column.width() / width, 1));
        painter.setFont(smaller);
    }
    painter.drawText(column, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, text);
    painter.setFont(font);
}

// The two heading lines over the columns and a free line below them.
void PrintHeading(CQtPrintContext& context, const CSampleTable& table, int characterWidth)
{
    const int lineHeight = context.GetLineHeight();
    for (const SPrintColumn& column : table.Columns()) {
        const QRect first(column.firstCharacter * characterWidth, context.GetLinePosition(),
                          column.width * characterWidth, lineHeight);
        DrawHeadingLine(context.Painter(), first, FromFileText(column.heading.first));
        DrawHeadingLine(context.Painter(), first.translated(0, lineHeight), FromFileText(column.heading.second));
    }
    context.SetLinePosition(context.GetLinePosition() + (kHeadingLines * lineHeight));
}

bool PrintSampleRows(CQtPrintContext& context, const CSampleTable& table, const QFont& font,
                     const PrintProgress& progress)
{
    context.SetFont(font);
    const int lineHeight = context.GetLineHeight();
    const QFontMetrics metrics(font, context.Painter().device());
    const int characterWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const int rowsPerPage = SampleRowsPerPage(context.LinesBelowBanner());
    const int pages = SamplePageCount(table.RowCount(), rowsPerPage);
    for (int page = 0; page < pages; ++page) {
        if (progress && !progress(page + 1, pages))
            return false;
        context.NextPage();
        PrintHeading(context, table, characterWidth);
        const int lastRow = std::min(table.RowCount(), (page + 1) * rowsPerPage);
        for (int row = page * rowsPerPage; row < lastRow; ++row) {
            context.DrawText(0, context.GetLinePosition(), table.RowText(row));
            context.SetLinePosition(context.GetLinePosition() + lineHeight);
        }
    }
    return true;
}

} // namespace

bool PrintPrintout(QPrinter& printer, const SPrintSource& source, EPrintout type, CPrompter& prompter,
                   const PrintProgress& progress)
{
    const std::optional<SPreparedPrintout> prepared = Prepare(printer, source, type, prompter);
    if (!prepared)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter.Message("The printout could not be started: the printer is not ready or its file cannot be "
                         "written.",
                         kCaption, EIcon::Error);
        return false;
    }
    CQtPrintContext context(painter, printer, source.banner);
    PrintNotes(context, prepared->notesFont, *source.logfile);
    bool finished = true;
    if (type == EPrintout::Graphics)
        PrintPicture(context, printer, prepared->picture);
    else
        finished = PrintSampleRows(context, *prepared->table, prepared->rowFont, progress);
    if (!finished)
        printer.abort();
    painter.end();
    return finished;
}

} // namespace rlx::ui
