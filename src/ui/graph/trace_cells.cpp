#include "ui/graph/trace_cells.h"

#include "channels/channel_bool.h"
#include "channels/channel_continuous.h"
#include "channels/channel_time.h"
#include "channels/run.h"
#include "core/sample.h"
#include "ui/qt_text.h"

#include <QPainter>

#include <algorithm>

namespace rlx::ui {

namespace {

constexpr std::string_view kNoSample = "-";
constexpr int kTextMargin = 2;

// True when the channel stores the sample a read of baseIndex (inside the run) lands on.
bool HoldsSampleAt(const CLgvChannelContinuous& channel, int baseIndex)
{
    const std::int64_t shifted =
        std::clamp<std::int64_t>(std::int64_t{baseIndex} + channel.GetShift(), 0, channel.GetLogfile().GetRunLength());
    const int storageIndex = channel.ToStorageIndex(static_cast<int>(shifted));
    return storageIndex >= 0 && storageIndex < channel.GetStoredCount(false);
}

std::string SampleText(CLgvChannelContinuous& channel, int baseIndex)
{
    if (!HoldsSampleAt(channel, baseIndex))
        return std::string(kNoSample);
    const std::int32_t value = channel.PeekSample(baseIndex, channel.UsesFiltered());
    if (channel.GetSampleType() == SAMP_BOOL)
        return CLgvChannelBool::FormatCompact(0, value);
    return channel.FormatInt(0, value);
}

} // namespace

std::string ReadoutText(CLgvChannel& channel, std::int64_t ticks)
{
    const CLgvRun& logfile = channel.GetLogfile();
    const std::int64_t index = logfile.TicksToUnits(ticks);
    if (index < 0 || index > logfile.GetRunLength())
        return std::string(kNoSample);
    const int baseIndex = static_cast<int>(index);
    if (auto* time = dynamic_cast<CLgvChannelTime*>(&channel)) {
        bool valid = false;
        const std::int64_t at = time->TimeAt(baseIndex, valid);
        return valid ? time->FormatTime(0, at) : std::string(kNoSample);
    }
    if (auto* continuous = dynamic_cast<CLgvChannelContinuous*>(&channel))
        return SampleText(*continuous, baseIndex);
    return std::string(kNoSample);
}

CTraceButton::CTraceButton(CLgvChannel& channel, const QColor& traceColor)
    : CTableBut(channel.GetName()), m_channel(channel), m_traceColor(traceColor)
{
    SetTextColor(traceColor);
}

CTableBut::SLook CTraceButton::Look(const SCellPaint& paint) const
{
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

CGraphTraceWnd::CGraphTraceWnd(CLgvChannel& channel, const QColor& traceColor, const QColor& ghostColor)
    : CTableCel(EKind::Value), m_channel(channel), m_traceColor(traceColor), m_ghostColor(ghostColor)
{
}

QColor CGraphTraceWnd::TextColor(const SCellPaint& paint) const
{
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
    painter.drawText(rect.adjusted(0, 0, -kTextMargin, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     FromFileText(ReadoutText(m_channel, paint.cursor)));
    painter.restore();
}

} // namespace rlx::ui
