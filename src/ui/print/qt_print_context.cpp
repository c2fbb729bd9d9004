#include "ui/print/qt_print_context.h"

#include "ui/qt_text.h"

#include <QFontMetrics>
#include <QObject>
#include <QPagedPaintDevice>
#include <QPainter>

namespace rlx::ui {

namespace {

// The banner line and a free line below it.
constexpr int kBannerLines = 2;

} // namespace

CQtPrintContext::CQtPrintContext(QPainter& painter, QPagedPaintDevice& device, QString banner)
    : m_painter(painter), m_device(device), m_banner(std::move(banner))
{
}

void CQtPrintContext::SetFont(const QFont& font)
{
    m_font = font;
    m_painter.setFont(font);
    const QFontMetrics metrics(font, &m_device);
    SetPage(PageHeight(), PageWidth(), metrics.maxWidth());
}

int CQtPrintContext::PageWidth() const
{
    return m_device.width();
}

int CQtPrintContext::PageHeight() const
{
    return m_device.height();
}

void CQtPrintContext::NextPage()
{
    StartPage();
    SetLinePosition(0);
    PrintPageHeader();
}

int CQtPrintContext::GetLineHeight() const
{
    return QFontMetrics(m_font, &m_device).lineSpacing();
}

void CQtPrintContext::StartPage()
{
    m_device.newPage();
    ++m_pageNumber;
}

void CQtPrintContext::PrintPageHeader()
{
    const QFontMetrics metrics(m_font, &m_device);
    const QRect line(0, GetLinePosition(), PageWidth(), metrics.lineSpacing());
    m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_banner);
    m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                       QObject::tr("Page %1").arg(m_pageNumber));
    SetLinePosition(GetLinePosition() + kBannerLines * metrics.lineSpacing());
}

void CQtPrintContext::DrawText(int x, int y, std::string_view text)
{
    m_painter.drawText(x, y + QFontMetrics(m_font, &m_device).ascent(), ToQString(text));
}

} // namespace rlx::ui
