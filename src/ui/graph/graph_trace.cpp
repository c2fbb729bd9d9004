#include "ui/graph/graph_trace.h"

#include "channels/channel_continuous.h"
#include "channels/channel_time.h"
#include "core/graph_settings.h"
#include "logfile/logfile.h"
#include "ui/graph/graph_style.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace rlx::ui {

namespace {

constexpr int kTipNeighbours = 10;   // strides either side of the mouse time that the tip tests
constexpr double kTipDetour = 5.0;   // pixels a point may lie off a segment and still hit it
constexpr int kMaxAxisLabels = 2000; // a guard; a sensible axis has a few dozen
constexpr int kSamplesPerColumnForWalk = 2;

// The stride-aligned base indexes of a run and where they stand in a plot: the samples a trace
// draws are those at multiples of the channel's stride, so that each stored sample is drawn once.
class CTraceGeometry {
public:
    CTraceGeometry(const CLgvLogfile& logfile, int stride, const STracePlot& plot = {})
        : m_logfile(logfile), m_stride(std::max(stride, 1)), m_plot(plot),
          // Kept one stride below the largest index, so that End() stays a number.
          m_lastAligned(std::clamp(logfile.GetRunLength(), 0, std::numeric_limits<int>::max() - m_stride) / m_stride *
                        m_stride),
          m_firstTime(logfile.UnitsToTicks(0)), m_lastTime(logfile.UnitsToTicks(std::max(logfile.GetRunLength(), 0)))
    {
    }

    int Stride() const { return m_stride; }
    // One stride past the last sample: where a search that finds none ends.
    int End() const { return m_lastAligned + m_stride; }
    bool Holds(int index) const { return index >= 0 && index <= m_lastAligned; }
    std::int64_t TimeOf(int index) const { return m_logfile.UnitsToTicks(index); }
    int ColumnOf(int index) const { return UnclampedColumnOfTime(m_plot.view, m_plot.plot, TimeOf(index)); }

    // The first sample at time t or later; End() when there is none.
    int FirstIndexFrom(std::int64_t t) const
    {
        if (t > m_lastTime)
            return End();
        const int index = t <= m_firstTime ? 0 : m_logfile.TicksToUnits(t);
        return std::min((std::max(index, 0) + m_stride - 1) / m_stride * m_stride, End());
    }
    // The last sample at time t or earlier; -stride when there is none.
    int LastIndexUpTo(std::int64_t t) const
    {
        const int index = FirstIndexFrom(t);
        return Holds(index) && TimeOf(index) == t ? index : index - m_stride;
    }
    // Times in column c run from ColumnStart(c) up to ColumnStart(c + 1).
    std::int64_t ColumnStart(int column) const { return FirstTimeOfColumn(m_plot.view, m_plot.plot, column); }
    // Samples in the whole view per column, to choose between walking samples and reading extremes.
    bool IsSparse() const
    {
        const std::int64_t samples =
            (FirstIndexFrom(ColumnStart(m_plot.plot.right + 1)) - FirstIndexFrom(ColumnStart(m_plot.plot.left))) /
            m_stride;
        return samples <= std::int64_t{kSamplesPerColumnForWalk} * (m_plot.plot.right - m_plot.plot.left + 1);
    }
    int FirstColumn() const { return std::max(m_plot.firstColumn, m_plot.plot.left); }
    int LastColumn() const { return std::min(m_plot.lastColumn, m_plot.plot.right); }

private:
    const CLgvLogfile& m_logfile;
    int m_stride;
    STracePlot m_plot;
    int m_lastAligned;
    std::int64_t m_firstTime;
    std::int64_t m_lastTime;
};

// Fetches the memory around the first sample of the column a fixed number of columns ahead of the one
// being read: the fetches of several columns wait for the memory together, and what they bring is still
// in the nearest cache when its column is read.
class CColumnFetcher {
public:
    static constexpr std::size_t kColumnsAhead = 48;

    CColumnFetcher(const CTracePyramid& pyramid, std::span<const int> firstIndexes)
        : m_pyramid(pyramid), m_firstIndexes(firstIndexes)
    {
        for (std::size_t n = 0; n < std::min(kColumnsAhead, firstIndexes.size()); ++n)
            m_pyramid.Prefetch(firstIndexes[n]);
    }

    // Column n of the first indexes is about to be read.
    void Reading(std::size_t n) const
    {
        if (n + kColumnsAhead < m_firstIndexes.size())
            m_pyramid.Prefetch(m_firstIndexes[n + kColumnsAhead]);
    }

private:
    const CTracePyramid& m_pyramid;
    std::span<const int> m_firstIndexes;
};

// A line of an integer trace and the first sample it draws, for the highlight's pen choice.
struct SIndexedLine {
    QLine line;
    int index = 0;
};

// The first sample of each of the columns to draw and of the column after them; at least the first
// column's, where the trace's last join starts when there are no columns to draw.
std::vector<int> ColumnFirstIndexes(const CTraceGeometry& geometry)
{
    const int end = std::max(geometry.LastColumn() + 1, geometry.FirstColumn());
    std::vector<int> indexes;
    indexes.reserve(static_cast<std::size_t>(end - geometry.FirstColumn() + 1));
    for (int column = geometry.FirstColumn(); column <= end; ++column)
        indexes.push_back(geometry.FirstIndexFrom(geometry.ColumnStart(column)));
    return indexes;
}

// The lines of an integer trace over the plot's columns: per column with samples, a join from the
// sample before and a vertical segment between the extremes; then the join to the next sample.
std::vector<SIndexedLine> IntegerLines(const CTracePyramid& pyramid, const CTraceGeometry& geometry,
                                       const STracePlot& plot, const SValueMapping& mapping)
{
    const auto rowOf = [&](std::int32_t value) {
        return RowOfValue(mapping.scale, mapping.unitsPerPixel, plot.top, plot.bottom, value);
    };
    const auto pointOf = [&](int index) { return QPoint(geometry.ColumnOf(index), rowOf(pyramid.ValueAt(index))); };
    const int stride = geometry.Stride();
    const std::vector<int> firstIndexes = ColumnFirstIndexes(geometry);
    const CColumnFetcher fetcher(pyramid, firstIndexes);
    std::vector<SIndexedLine> lines;
    int index = firstIndexes.front();
    std::optional<QPoint> previous;
    if (geometry.Holds(index - stride))
        previous = pointOf(index - stride);
    for (std::size_t n = 1; n < firstIndexes.size(); ++n) {
        const int column = geometry.FirstColumn() + static_cast<int>(n) - 1;
        const int next = firstIndexes[n];
        fetcher.Reading(n);
        if (next <= index)
            continue;
        const STraceStretch stretch = pyramid.Stretch(index, next - stride);
        const QPoint first(column, rowOf(stretch.first));
        if (previous)
            lines.push_back({QLine(*previous, first), index});
        lines.push_back({QLine(column, rowOf(stretch.extremes.max), column, rowOf(stretch.extremes.min)), index});
        previous = QPoint(column, rowOf(stretch.last));
        index = next;
    }
    if (previous && geometry.Holds(index))
        lines.push_back({QLine(*previous, pointOf(index)), index});
    return lines;
}

std::vector<QLine> PlainLines(const std::vector<SIndexedLine>& indexed)
{
    std::vector<QLine> lines;
    lines.reserve(indexed.size());
    for (const SIndexedLine& line : indexed)
        lines.push_back(line.line);
    return lines;
}

void DrawLines(QPainter& painter, std::span<const QLine> lines, CLineStamps* stamps)
{
    if (stamps)
        stamps->Draw(painter, lines);
    else
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// How far a detour through point p is from the straight way from a to b.
double Detour(QPoint a, QPoint b, QPoint p)
{
    const auto length = [](QPoint from, QPoint to) { return std::hypot(to.x() - from.x(), to.y() - from.y()); };
    return length(a, p) + length(p, b) - length(a, b);
}

std::int64_t CeilToMultiple(std::int64_t value, std::int64_t step)
{
    const std::int64_t quotient = value / step + (value % step != 0 && value > 0 ? 1 : 0);
    return quotient * step;
}

} // namespace

CGraphTrace::CGraphTrace(CLgvLogfile& logfile, CLgvChannel& channel, const CChannelDisplayProps& record,
                         const STraceStyle& style)
    : m_logfile(logfile), m_channel(channel), m_continuous(dynamic_cast<CLgvChannelContinuous*>(&channel)),
      m_time(dynamic_cast<CLgvChannelTime*>(&channel))
{
    Restyle(record, style);
}

void CGraphTrace::Restyle(const CChannelDisplayProps& record, const STraceStyle& style)
{
    m_record = record;
    const std::uint32_t color = TraceColor(record, style.blackBackground);
    m_color = ToQColor(color);
    m_ghostColor = ToQColor(GhostColor(color, style.ghostPercent));
    m_normalPen = TracePen(m_color, record.style, record.width, style.pixelScale);
    m_ghostPen = TracePen(m_ghostColor, record.style, record.width, style.pixelScale);
    m_inversePen = TracePen(ToQColor(InverseColor(color)), record.style, record.width, style.pixelScale);
    InvalidatePyramid();
}

std::int32_t CGraphTrace::SampleType() const
{
    return m_channel.GetSampleType();
}

bool CGraphTrace::IsGhost() const
{
    return m_logfile.IsBackground();
}

bool CGraphTrace::RefreshDrawn()
{
    m_channel.Refresh();
    m_drawn = m_channel.IsDrawEnabled();
    return m_drawn;
}

SValueSpan CGraphTrace::ValueSpan() const
{
    return {m_channel.GetDisplayMin(), m_channel.GetDisplayMax()};
}

const CTracePyramid& CGraphTrace::Pyramid()
{
    const bool filtered = m_channel.UsesFiltered();
    if (!m_pyramid || !m_pyramid->IsFor(filtered))
        m_pyramid = std::make_shared<const CTracePyramid>(*m_continuous, filtered);
    return *m_pyramid;
}

void CGraphTrace::AdoptPyramid(std::shared_ptr<const CTracePyramid> pyramid)
{
    if (pyramid)
        m_pyramid = std::move(pyramid);
}

const QPen& CGraphTrace::PenFor(bool inverse) const
{
    if (inverse)
        return m_inversePen;
    return IsGhost() ? m_ghostPen : m_normalPen;
}

void CGraphTrace::DrawInteger(QPainter& painter, const STracePlot& plot, const SValueMapping& mapping,
                              CLineStamps* stamps)
{
    if (!m_continuous || m_continuous->GetStoredCount(false) == 0)
        return;
    const CTraceGeometry geometry(m_logfile, m_continuous->GetStride(), plot);
    painter.setPen(PenFor(false));
    DrawLines(painter, PlainLines(IntegerLines(Pyramid(), geometry, plot, mapping)), stamps);
}

void CGraphTrace::DrawHighlighted(QPainter& painter, const STracePlot& plot, const SValueMapping& mapping,
                                  SHighlightPhase phase, CLineStamps* stamps)
{
    if (!m_continuous || m_continuous->GetStoredCount(false) == 0)
        return;
    const CTraceGeometry geometry(m_logfile, m_continuous->GetStride(), plot);
    const std::vector<SIndexedLine> lines = IntegerLines(Pyramid(), geometry, plot, mapping);
    if (lines.empty())
        return;
    const std::int64_t firstIndex = lines.front().index;
    const std::int64_t span = std::max<std::int64_t>(lines.back().index - firstIndex, 1);
    std::vector<QLine> normal;
    std::vector<QLine> inverse;
    for (const SIndexedLine& line : lines) {
        const std::int64_t percent = (line.index - firstIndex) * 100 / span;
        const bool odd = (percent + phase.countdown) / 10 % 2 == 1;
        (odd != phase.reversed ? inverse : normal).push_back(line.line);
    }
    painter.setPen(PenFor(false));
    DrawLines(painter, normal, stamps);
    painter.setPen(PenFor(true));
    DrawLines(painter, inverse, stamps);
}

void CGraphTrace::DrawSwitch(QPainter& painter, const STracePlot& plot)
{
    if (!m_continuous || m_continuous->GetStoredCount(false) == 0)
        return;
    const CTraceGeometry geometry(m_logfile, m_continuous->GetStride(), plot);
    const CTracePyramid& pyramid = Pyramid();
    const QColor& color = IsGhost() ? m_ghostColor : m_color;
    const auto fillColumns = [&](int from, int to) {
        painter.fillRect(QRect(from, plot.top, std::max(to - from, 1), plot.bottom - plot.top), color);
    };
    const int first = geometry.FirstIndexFrom(geometry.ColumnStart(geometry.FirstColumn()));
    const int end = geometry.FirstIndexFrom(geometry.ColumnStart(geometry.LastColumn() + 1));
    if (geometry.IsSparse()) {
        // Few samples: each edge lies halfway between the two samples around it. The walk starts one
        // sample before the columns and ends one after them, so that blocks reaching past them are cut.
        const int stride = geometry.Stride();
        const int from = std::max(first - stride, 0);
        const int to = std::min(end, geometry.End() - stride);
        const auto columnOf = [&plot](std::int64_t t) { return UnclampedColumnOfTime(plot.view, plot.plot, t); };
        std::optional<std::int64_t> onSince;
        for (int index = from; index <= to; index += stride) {
            const bool on = pyramid.ValueAt(index) != 0;
            if (on == onSince.has_value())
                continue;
            const std::int64_t edge =
                index == from ? geometry.TimeOf(index) : (geometry.TimeOf(index - stride) + geometry.TimeOf(index)) / 2;
            if (on) {
                onSince = edge;
            } else if (onSince) {
                fillColumns(columnOf(*onSince), columnOf(edge));
                onSince.reset();
            }
        }
        if (onSince)
            fillColumns(columnOf(*onSince), geometry.ColumnOf(to) + 1);
        return;
    }
    // Many samples per column: a column is on when any of its samples is.
    const std::vector<int> firstIndexes = ColumnFirstIndexes(geometry);
    const CColumnFetcher fetcher(pyramid, firstIndexes);
    std::optional<int> onSince;
    int index = first;
    for (std::size_t n = 1; n < firstIndexes.size(); ++n) {
        const int column = geometry.FirstColumn() + static_cast<int>(n) - 1;
        const int next = firstIndexes[n];
        fetcher.Reading(n);
        if (next <= index)
            continue;
        const bool on = pyramid.RangeOfBaseIndexes(index, next - geometry.Stride()).max > 0;
        if (on && !onSince)
            onSince = column;
        if (!on && onSince) {
            fillColumns(*onSince, column);
            onSince.reset();
        }
        index = next;
    }
    if (onSince)
        fillColumns(*onSince, geometry.LastColumn() + 1);
}

void CGraphTrace::DrawTimeAxis(QPainter& painter, const STracePlot& plot, int gridBottom, const QFont& font,
                               const QColor& textColor, const QPen& solidGrid, const QPen& dottedGrid)
{
    if (!m_time || plot.view.width <= 0)
        return;
    const QFontMetrics metrics(font);
    const STimeAxis& axis =
        m_time->ChooseTimeAxisStep(plot.view.start, plot.view.width, plot.plot.right - plot.plot.left + 1,
                                   metrics.horizontalAdvance(QLatin1Char('0')));
    if (axis.step <= 0)
        return;
    painter.setFont(font);
    const std::int64_t end = plot.view.start + plot.view.width;
    int labels = 0;
    for (std::int64_t t = CeilToMultiple(plot.view.start, axis.step); t <= end && labels < kMaxAxisLabels;
         t += axis.step, ++labels) {
        const int x = UnclampedColumnOfTime(plot.view, plot.plot, t);
        painter.setPen(t == 0 ? solidGrid : dottedGrid);
        painter.drawLine(x, plot.bottom, x, gridBottom - 1);
        const QString text = QString::fromStdString(m_time->FormatTime(0, t, axis.labelPattern));
        const int width = metrics.horizontalAdvance(text);
        painter.setPen(textColor);
        painter.drawText(QRect(x - width, plot.top, width, plot.bottom - plot.top), Qt::AlignRight | Qt::AlignVCenter,
                         text);
    }
}

std::optional<std::string> CGraphTrace::FormattedValueAt(std::int64_t t)
{
    if (!m_continuous)
        return std::nullopt;
    const CTraceGeometry geometry(m_logfile, m_continuous->GetStride());
    const int index = geometry.LastIndexUpTo(t);
    if (!geometry.Holds(index))
        return std::nullopt;
    const std::int32_t value = m_continuous->PeekSample(index, m_channel.UsesFiltered());
    return SampleType() == SAMP_BOOL ? m_channel.FormatBool(0, value) : m_channel.FormatInt(0, value);
}

bool CGraphTrace::PassesNear(const STracePlot& plot, const SValueMapping& mapping, QPoint point, std::int64_t t)
{
    if (!m_continuous || m_continuous->GetStoredCount(false) == 0)
        return false;
    const CTraceGeometry geometry(m_logfile, m_continuous->GetStride(), plot);
    const CTracePyramid& pyramid = Pyramid();
    const int middle = geometry.LastIndexUpTo(t);
    const int stride = geometry.Stride();
    std::optional<QPoint> previous;
    for (int index = middle - kTipNeighbours * stride; index <= middle + kTipNeighbours * stride; index += stride) {
        if (!geometry.Holds(index))
            continue;
        const QPoint here(geometry.ColumnOf(index), RowOfValue(mapping.scale, mapping.unitsPerPixel, plot.top,
                                                               plot.bottom, pyramid.ValueAt(index)));
        if (previous && Detour(*previous, here, point) <= kTipDetour)
            return true;
        previous = here;
    }
    return false;
}

} // namespace rlx::ui
