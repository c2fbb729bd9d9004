/*
 * Provides the cells of the trace table: a button per channel, titles, and value cells. Each value
 * cell reads its channel at the cursor, at the reference marker, or as the change between the two.
 * The button and the value cells reread the channel's properties on each query to pick their
 * colours, so an undrawn channel looks different in both.
 */
#include "ui/graph/trace_cells.h"

#include "channels/channel.h"
#include "channels/run.h"
#include "channels/sample_text.h"
#include "ui/qt_text.h"

#include <QPainter>

namespace rlx::ui {

namespace {

constexpr int kTextMargin = 2;

} // namespace

std::string ReadoutText(CLgvChannel& channel, std::int64_t ticks)
{
    return SampleTextAt(channel, ticks, 0, ESwitchText::Compact);
}

CTraceButton::CTraceButton(CLgvChannel& channel, const QColor& traceColor)
    : CTableBut(channel.GetName()), m_channel(channel), m_traceColor(traceColor)
{
    SetTextColor(traceColor);
}

CTableBut::SLook CTraceButton::Look(const SCellPaint& paint) const
{
    // ReloadProperties tells whether the channel is drawn. A filtered channel gets a light-blue
    // fill; a drawn channel gets a marker in its trace colour, and an undrawn one white text.
    const bool drawn = m_channel.ReloadProperties();
    SLook look = CTableBut::Look(paint);
    if (m_channel.UsesFiltered())
        look.fill = paint.palette.lightBlue;
    if (drawn)
        look.marker = m_traceColor;
    else
        look.text = paint.palette.white;
    return look;
}

CTraceTitle::CTraceTitle(std::string_view title, CLgvLogfile* logfile)
    : CTableTit(title, logfile == nullptr), m_logfile(logfile)
{
}

// The change reading is titled "Δ Ref" and both other readings "@ Ref".
CReferenceTitle::CReferenceTitle(EReading reading, CLgvLogfile* logfile)
    : CTraceTitle(reading == EReading::Change ? "\u0394 Ref" : "@ Ref", logfile)
{
}

CGraphTraceWnd::CGraphTraceWnd(CLgvChannel& channel, const QColor& traceColor, const QColor& ghostColor,
                               EReading reading)
    : CTableCel(EKind::Value), m_channel(channel), m_traceColor(traceColor), m_ghostColor(ghostColor),
      m_reading(reading)
{
}

std::string CGraphTraceWnd::Text(const SCellPaint& paint) const
{
    // Without a reference marker, both reference readings give empty text, while the cursor
    // reading always has a value.
    switch (m_reading) {
    case EReading::AtCursor:
        return ReadoutText(m_channel, paint.cursor);
    case EReading::AtReference:
        return paint.reference ? ReadoutText(m_channel, *paint.reference) : std::string();
    case EReading::Change:
        return paint.reference ? SampleChangeText(m_channel, paint.cursor, *paint.reference) : std::string();
    }
    return {};
}

QColor CGraphTraceWnd::TextColor(const SCellPaint& paint) const
{
    // An undrawn channel is grey; a channel of a background logfile takes the ghost colour.
    if (!m_channel.ReloadProperties())
        return paint.palette.grey;
    return m_channel.GetLogfile().IsBackground() ? m_ghostColor : m_traceColor;
}

void CGraphTraceWnd::Paint(QPainter& painter, const SCellPaint& paint)
{
    const QRect& rect = Rect();
    if (rect.isEmpty())
        return;
    if (paint.blackBackground)
        painter.fillRect(rect, paint.palette.black);
    painter.save();
    painter.setFont(paint.font);
    painter.setPen(TextColor(paint));
    // Right-aligned on one line, 2 pixels in from the right edge. The black fill happens only when
    // asked for, and the save and restore keep the font and pen from leaking.
    painter.drawText(rect.adjusted(0, 0, -kTextMargin, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     FromFileText(Text(paint)));
    painter.restore();
}

} // namespace rlx::ui
