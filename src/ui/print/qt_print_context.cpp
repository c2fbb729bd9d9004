/*
 * Lays out printout pages on a QPrinter through a painter the caller has already begun, keeping a
 * page counter, the current font and a sheet-used flag. Every page start, including the first from
 * the constructor, checks the printer's chosen page ranges and either paints the page or clips it
 * away. Each banner moves the line position two lines down.
 */
#include "ui/print/qt_print_context.h"

#include "ui/qt_text.h"

#include <QFontMetrics>
#include <QObject>
#include <QPainter>
#include <QPrinter>

namespace rlx::ui {

namespace {

// The banner line and a free line below it.
constexpr int kBannerLines = 2;

} // namespace

CQtPrintContext::CQtPrintContext(QPainter& painter, QPrinter& printer, QString banner)
    : m_painter(painter), m_printer(printer), m_banner(std::move(banner))
{
    ShowOrSkipPage();
}

void CQtPrintContext::SetFont(const QFont& font)
{
    m_font = font;
    m_painter.setFont(font);
    const QFontMetrics metrics(font, &m_printer);
    // The base context's page is set again with every font, its last value being the font's widest
    // character.
    SetPage(PageHeight(), PageWidth(), metrics.maxWidth());
}

int CQtPrintContext::PageWidth() const
{
    return m_printer.width();
}

int CQtPrintContext::PageHeight() const
{
    return m_printer.height();
}

int CQtPrintContext::LinesBelowBanner() const
{
    // Example: a page 6600 units tall with 100-unit lines holds 66 lines, 64 of them below the
    // banner.
    return PageHeight() / GetLineHeight() - kBannerLines;
}

void CQtPrintContext::NextPage()
{
    StartPage();
    SetLinePosition(0);
    PrintPageHeader();
}

int CQtPrintContext::GetLineHeight() const
{
    return QFontMetrics(m_font, &m_printer).lineSpacing();
}

void CQtPrintContext::StartPage()
{
    ++m_pageNumber;
    ShowOrSkipPage();
}

void CQtPrintContext::ShowOrSkipPage()
{
    const QPageRanges chosen = m_printer.pageRanges();
    const bool shown = chosen.isEmpty() || chosen.contains(m_pageNumber);
    // A new sheet only for a page that is printed, so that skipped pages leave no blank sheets.
    if (shown && std::exchange(m_sheetUsed, true))
        m_printer.newPage();
    // An empty clip makes the painter draw nothing, so a skipped page is still laid out and
    // numbered.
    m_painter.setClipRect(shown ? QRect(0, 0, PageWidth(), PageHeight()) : QRect());
}

void CQtPrintContext::PrintPageHeader()
{
    const QFontMetrics metrics(m_font, &m_printer);
    const QRect line(0, GetLinePosition(), PageWidth(), metrics.lineSpacing());
    m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_banner);
    m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                       QObject::tr("Page %1").arg(m_pageNumber));
    SetLinePosition(GetLinePosition() + kBannerLines * metrics.lineSpacing());
}

void CQtPrintContext::DrawText(int x, int y, std::string_view text)
{
    // Notes, channel names and switch labels: the logfile's text.
    m_painter.drawText(x, y + QFontMetrics(m_font, &m_printer).ascent(), FromFileText(text));
}

} // namespace rlx::ui
