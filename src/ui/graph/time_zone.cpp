/*
 * Lays out and paints one zone of the time graph, which owns its traces. PrepareScale computes the
 * zone's scale and builds one mapping per integer trace. LayOutContent then splits the zone into
 * time rows, switch strips, the analog area, the scale column and the plot area, and gives each
 * mapping its rows, so it must follow PrepareScale. Paint, PaintTimeRows, PaintHighlight and
 * TipLines read that layout and the mappings. RemoveLogfile drops both, so until the next layout
 * the zone paints only its background.
 */
#include "ui/graph/time_zone.h"

#include "channels/channel.h"
#include "core/sample.h"
#include "ui/qt_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace rlx::ui {

namespace {

// Added to the widest label or title that ScaleColumnWidth measures.
constexpr int kScaleColumnPadding = 8;
// Horizontal inset on both sides of the text drawn in the scale column.
constexpr int kLabelInset = 3;
// The scale column of a zone whose traces have scales of their own.
constexpr std::array<const char*, 8> kMultiScaleLines{"Multi-",  "scale!", "",       "Click",
                                                      "channel", "name",   "to see", "scale."};
// A zone shorter than eight label lines shows only the first two lines, "Multi-" and "scale!".
constexpr int kShortMultiScaleLines = 2;

// Keeps rect's vertical extent and cuts it to the inclusive column range; the result is empty when
// the range misses rect.
QRect ColumnsOf(const QRect& rect, int firstColumn, int lastColumn)
{
    return rect.intersected(QRect(QPoint(firstColumn, rect.top()), QPoint(lastColumn, rect.bottom())));
}

// Fills rect and draws its top and left edges white and its bottom and right edges grey.
void PaintRaisedPanel(QPainter& painter, const QRect& rect, const SGraphPalette& palette)
{
    painter.fillRect(rect, palette.silver);
    painter.setPen(palette.white);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette.grey);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

bool CTimeZone::HoldsTimeTrace() const
{
    return std::any_of(m_traces.begin(), m_traces.end(),
                       [](const auto& trace) { return trace->SampleType() == SAMP_TIME; });
}

bool CTimeZone::HoldsChannel(const CLgvChannel& channel) const
{
    return FindTrace(channel) != nullptr;
}

// Matches by the channel's address, not by equality, and returns the first trace that matches.
CGraphTrace* CTimeZone::FindTrace(const CLgvChannel& channel) const
{
    const auto found = std::find_if(m_traces.begin(), m_traces.end(),
                                    [&channel](const auto& trace) { return &trace->Channel() == &channel; });
    return found == m_traces.end() ? nullptr : found->get();
}

void CTimeZone::RemoveLogfile(const CLgvLogfile& logfile)
{
    // The mappings point at traces; they are made again at the next paint.
    m_mappings.clear();
    // Resetting the content clears drawsContent, so Paint draws only the background until
    // LayOutContent runs again.
    m_content = {};
    // Cleared before the erase, since the pointer would otherwise outlive its trace.
    if (m_shownScaleTrace && &m_shownScaleTrace->Logfile() == &logfile)
        m_shownScaleTrace = nullptr;
    std::erase_if(m_traces, [&logfile](const auto& trace) { return &trace->Logfile() == &logfile; });
}

void CTimeZone::AddTrace(std::unique_ptr<CGraphTrace> trace)
{
    m_traces.push_back(std::move(trace));
}

// Only the first trace counts, so a zone that starts with a switch or time trace offers no scale
// commands even if it holds integer traces further on.
bool CTimeZone::OffersScaleCommands() const
{
    return !m_traces.empty() && m_traces.front()->SampleType() == SAMP_INT;
}

CGraphTrace* CTimeZone::FirstIntegerTrace() const
{
    const auto found = std::find_if(m_traces.begin(), m_traces.end(),
                                    [](const auto& trace) { return trace->SampleType() == SAMP_INT; });
    return found == m_traces.end() ? nullptr : found->get();
}

void CTimeZone::PrepareScale(const SZoneRecord& record, int maxZones)
{
    m_automatic = record.automatic != 0;
    // One zone allows own scales but no bands; exactly two zones allow both; three or more allow
    // neither.
    m_ownScalesAllowed = maxZones <= 2;
    m_bandsAllowed = maxZones == 2;
    std::vector<SValueSpan> spans;
    for (const auto& trace : m_traces) {
        if (trace->RefreshDrawn() && trace->SampleType() == SAMP_INT)
            spans.push_back(trace->ValueSpan());
    }
    // The zone scale follows the record's automatic flag and is rounded. The same spans are then
    // measured again with automatic forced on, which gives the span the scale dialog shows
    // whatever the record's setting.
    SScaleSettings settings{m_automatic, record.minscale, record.maxscale, record.autohighmin, record.autolowmax};
    m_scale = RoundScale(ZoneValueSpan(settings, spans), m_automatic);
    settings.automatic = true;
    m_automaticSpan = ZoneValueSpan(settings, spans);

    // Every integer trace gets a mapping, drawn or not. Its rows and value mapping stay unset
    // until MapTraces runs from LayOutContent.
    m_mappings.clear();
    for (const auto& trace : m_traces) {
        if (trace->SampleType() != SAMP_INT)
            continue;
        STraceMapping mapping;
        mapping.trace = trace.get();
        if (m_ownScalesAllowed && m_automatic && trace->IsDrawn())
            mapping.ownScale = OwnTraceScale(m_scale, trace->ValueSpan());
        m_mappings.push_back(mapping);
    }
}

int CTimeZone::ScaleColumnWidth(const QFontMetrics& metrics) const
{
    // Starts from the width of one digit, so the column is never narrower than that plus the
    // padding.
    int width = metrics.horizontalAdvance(QLatin1Char('0'));
    for (const auto& trace : m_traces) {
        if (trace->SampleType() == SAMP_TIME)
            width = std::max(width, metrics.horizontalAdvance(FromFileText(trace->Channel().GetHorizontalTitle())));
    }
    if (const CGraphTrace* first = FirstIntegerTrace()) {
        const CLgvChannel& channel = first->Channel();
        for (const std::int64_t value : {m_scale.base, m_scale.Top()}) {
            // The scale ends are 64-bit but FormatInt takes a 32-bit sample, so they are clamped
            // first. With labels "-100" and "2500", the wider one plus 8 pixels is returned.
            const auto sample = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kSampIntMin, kSampIntMax));
            width = std::max(width, metrics.horizontalAdvance(FromFileText(channel.FormatInt(0, sample))));
        }
    }
    return width + kScaleColumnPadding;
}

void CTimeZone::LayOutContent(int scaleColumnWidth, int letterHeight)
{
    m_content = {};
    const QRect zone = Rect();
    // Too small a zone, or one without traces, keeps the empty content. MapTraces is not run then,
    // so the mappings keep their previous rows.
    if (zone.height() < kMinZoneExtent || zone.width() < kMinZoneExtent || m_traces.empty())
        return;
    int times = 0;
    int switches = 0;
    int integers = 0;
    for (const auto& trace : m_traces) {
        const std::int32_t type = trace->SampleType();
        times += type == SAMP_TIME ? 1 : 0;
        switches += type == SAMP_BOOL ? 1 : 0;
        integers += type == SAMP_INT ? 1 : 0;
    }
    // With a letter height of 12, each time row is 18 pixels high and each switch strip 12.
    const int rowHeight = std::max(letterHeight * 3 / 2, 1);
    const int stripHeight = std::max(letterHeight, 1);
    // One past the zone's last row, since QRect::bottom is inclusive.
    const int bottom = zone.bottom() + 1;
    int y = zone.top();
    for (int row = 0; row < times; ++row, y += rowHeight)
        m_content.timeRows.push_back(QRect(zone.left(), y, zone.width(), rowHeight).intersected(zone));
    // A one-pixel gap separates the time rows from the switch strips, with or without integer
    // traces.
    if (times > 0 && switches > 0)
        ++y;
    if (integers > 0) {
        for (int strip = 0; strip < switches; ++strip, y += stripHeight)
            m_content.switchStrips.push_back(QRect(zone.left(), y, zone.width(), stripHeight).intersected(zone));
        if (times > 0 || switches > 0)
            ++y;
        // The analog area takes whatever height is left, down to zero, and rows pushed past the
        // zone are cut off by the intersection.
        m_content.analog = QRect(zone.left(), y, zone.width(), std::max(bottom - y, 0)).intersected(zone);
    } else if (switches > 0) {
        // Without integer traces the switches share the room.
        const int shared = std::max((bottom - y) / switches, 1);
        for (int strip = 0; strip < switches; ++strip)
            m_content.switchStrips.push_back(
                QRect(zone.left(), y + strip * shared, zone.width(), shared).intersected(zone));
    }
    // The clamp leaves the plot area at least two columns, and the zone is at least 20 pixels
    // wide, so the range is valid.
    m_content.scaleColumn =
        QRect(zone.left(), zone.top(), std::clamp(scaleColumnWidth, 1, zone.width() - 2), zone.height());
    // An inclusive column span from just right of the scale column to the zone's right edge.
    m_content.plot = {m_content.scaleColumn.right() + 1, zone.right()};
    m_content.drawsContent = true;
    MapTraces(letterHeight);
}

void CTimeZone::MapTraces(int letterHeight)
{
    const QRect& analog = m_content.analog;
    const int areaTop = analog.top();
    const int areaBottom = analog.top() + analog.height();
    for (STraceMapping& mapping : m_mappings) {
        mapping.top = areaTop;
        mapping.bottom = areaBottom;
        const CChannelDisplayProps& record = mapping.trace->Record();
        // A band is used only when subzonetop exceeds subzonebottom. Both are percentages measured
        // up from the bottom of the analog area.
        if (m_bandsAllowed && record.subzonetop > record.subzonebottom) {
            const int height = analog.height();
            // For example, an analog area at top 50 with height 200 and a band of 75..25 gives top
            // = 50 + 25*200/100 = 100 and bottom = 250 - 200*25/100 = 200, the middle half.
            mapping.top = areaTop + (100 - std::clamp(record.subzonetop, 0, 100)) * height / 100;
            mapping.bottom = areaBottom - height * std::clamp(record.subzonebottom, 0, 100) / 100;
        }
        const SScale& scale = mapping.ownScale ? *mapping.ownScale : m_scale;
        mapping.mapping = {scale, UnitsPerPixel(scale, mapping.bottom - mapping.top)};
    }
    // The grid's tick step follows the first mapping's band, or the whole analog area when there
    // are no integer traces. Ticks are spaced at least a letter height plus 2 pixels apart.
    const int labelHeight = m_mappings.empty() ? analog.height() : m_mappings.front().bottom - m_mappings.front().top;
    m_tickStep = SpacedTickStep(m_scale, labelHeight, letterHeight + 2);
}

bool CTimeZone::UsesOwnScales() const
{
    return std::any_of(m_mappings.begin(), m_mappings.end(),
                       [](const STraceMapping& mapping) { return mapping.ownScale.has_value(); });
}

// Linear search by pointer. It returns null for non-integer traces, which get no mapping, and
// after RemoveLogfile has cleared the mappings.
const CTimeZone::STraceMapping* CTimeZone::MappingOf(const CGraphTrace& trace) const
{
    const auto found = std::find_if(m_mappings.begin(), m_mappings.end(),
                                    [&trace](const STraceMapping& mapping) { return mapping.trace == &trace; });
    return found == m_mappings.end() ? nullptr : &*found;
}

STracePlot CTimeZone::PlotFor(const STimeView& view, int top, int bottom, int firstColumn, int lastColumn) const
{
    return {view, m_content.plot, top, bottom, firstColumn, lastColumn};
}

void CTimeZone::Paint(QPainter& painter, const SZonePaint& context, int firstColumn, int lastColumn)
{
    // The background is always filled inside the requested columns; the content is drawn only
    // after a successful layout.
    const QRect clip = ColumnsOf(Rect(), firstColumn, lastColumn);
    if (clip.isEmpty())
        return;
    painter.save();
    painter.setClipRect(clip);
    painter.fillRect(clip, context.palette.background);
    if (m_content.drawsContent) {
        // The scale column is repainted only when the requested columns reach into it.
        if (firstColumn <= m_content.scaleColumn.right())
            PaintScaleColumn(painter, context);
        const QRect plotClip = ColumnsOf(clip, m_content.plot.left, m_content.plot.right);
        if (!plotClip.isEmpty()) {
            // Narrowing the clip to the plot area keeps grid lines and traces off the scale
            // column. The save and restore keep both clips from reaching later painting.
            painter.setClipRect(plotClip);
            PaintGrid(painter, context);
            PaintTraces(painter, context, plotClip.left(), plotClip.right());
        }
    }
    painter.restore();
}

void CTimeZone::PaintScaleColumn(QPainter& painter, const SZonePaint& context) const
{
    const QRect& column = m_content.scaleColumn;
    PaintRaisedPanel(painter, column, context.palette);
    painter.setFont(context.scaleFont);
    painter.setPen(context.palette.black);
    const QRect inside = column.adjusted(kLabelInset, 0, -kLabelInset, 0);
    std::size_t row = 0;
    for (const auto& trace : m_traces) {
        // Titles fill the time rows in trace order; time traces beyond the rows that were laid out
        // get no title.
        if (trace->SampleType() != SAMP_TIME || row >= m_content.timeRows.size())
            continue;
        const QRect& timeRow = m_content.timeRows[row++];
        painter.drawText(QRect(inside.left(), timeRow.top(), inside.width(), timeRow.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, FromFileText(trace->Channel().GetHorizontalTitle()));
    }
    if (!m_content.analog.isEmpty() && FirstIntegerTrace())
        PaintScaleLabels(painter, context);
}

void CTimeZone::PaintScaleLabels(QPainter& painter, const SZonePaint& context) const
{
    const QRect& column = m_content.scaleColumn;
    const QRect inside = column.adjusted(kLabelInset, 0, -kLabelInset, 0);
    const STraceMapping* shown = m_shownScaleTrace ? MappingOf(*m_shownScaleTrace) : nullptr;
    // When some trace has its own scale, one set of numbers cannot label all traces, so a notice
    // is shown. The numbers appear only for a shown trace that has its own scale.
    if (UsesOwnScales() && !(shown && shown->ownScale)) {
        const int lineHeight = context.letterHeight + 1;
        // With a letter height of 12, lines are 13 pixels high, and a zone under 104 pixels shows
        // two lines.
        const int lines =
            Rect().height() < 8 * lineHeight ? kShortMultiScaleLines : static_cast<int>(kMultiScaleLines.size());
        for (int line = 0; line < lines; ++line) {
            painter.drawText(
                QRect(inside.left(), m_content.analog.top() + line * lineHeight, inside.width(), lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromLatin1(kMultiScaleLines[static_cast<std::size_t>(line)]));
        }
        return;
    }
    // The shown trace's mapping, else the first mapping. Its tick step is recomputed because its
    // band or scale may differ from the zone's. The values are always formatted through the first
    // integer trace's channel.
    const STraceMapping& labelled = shown ? *shown : m_mappings.front();
    const SScale& scale = labelled.mapping.scale;
    const std::int64_t tickStep = SpacedTickStep(scale, labelled.bottom - labelled.top, context.letterHeight + 2);
    const QFontMetrics metrics(context.scaleFont);
    const CLgvChannel& formatter = FirstIntegerTrace()->Channel();
    const QRect zone = Rect();
    for (const std::int64_t value : GridValues(scale, tickStep)) {
        const int y = RowOfValue(scale, labelled.mapping.unitsPerPixel, labelled.top, labelled.bottom, value);
        // Centres the label on the value's row but keeps it inside the zone, so a value at the
        // zone's top is pushed down by half a label.
        const int top = std::clamp(y - metrics.height() / 2, zone.top(), zone.bottom() + 1 - metrics.height());
        const QRect label(inside.left(), top, inside.width(), metrics.height());
        // The silver fill hides the panel behind the text.
        painter.fillRect(label, context.palette.silver);
        const auto sample = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kSampIntMin, kSampIntMax));
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, FromFileText(formatter.FormatInt(0, sample)));
    }
}

void CTimeZone::PaintGrid(QPainter& painter, const SZonePaint& context) const
{
    if (m_mappings.empty() || m_content.analog.isEmpty())
        return;
    const STraceMapping& first = m_mappings.front();
    // The grid always uses the zone scale over the first mapping's band, even when that trace has
    // its own scale. The zero line is solid and the others dotted.
    const std::int64_t unitsPerPixel = UnitsPerPixel(m_scale, first.bottom - first.top);
    for (const std::int64_t value : GridValues(m_scale, m_tickStep)) {
        const int y = RowOfValue(m_scale, unitsPerPixel, first.top, first.bottom, value);
        painter.setPen(value == 0 ? context.solidGrid : context.dottedGrid);
        painter.drawLine(m_content.plot.left, y, m_content.plot.right, y);
    }
}

void CTimeZone::PaintTraces(QPainter& painter, const SZonePaint& context, int firstColumn, int lastColumn)
{
    std::size_t timeRow = 0;
    std::size_t strip = 0;
    std::vector<CGraphTrace*> frontIntegers;
    // First pass: the time axis, switches and the traces of overlaid logfiles.
    for (const auto& trace : m_traces) {
        const std::int32_t type = trace->SampleType();
        if (type == SAMP_TIME && timeRow < m_content.timeRows.size()) {
            PaintTimeAxis(painter, context, *trace, m_content.timeRows[timeRow++], firstColumn, lastColumn);
        } else if (type == SAMP_BOOL && strip < m_content.switchStrips.size()) {
            const QRect& row = m_content.switchStrips[strip++];
            if (trace->IsDrawn())
                trace->DrawSwitch(painter, PlotFor(context.view, row.top(), row.bottom() + 1, firstColumn, lastColumn));
        } else if (type == SAMP_INT && trace->IsDrawn()) {
            // Integer traces that are not ghosts are held back for the second pass, so they end up
            // over the overlaid logfiles' traces.
            if (!trace->IsGhost()) {
                frontIntegers.push_back(trace.get());
                continue;
            }
            if (const STraceMapping* mapping = MappingOf(*trace))
                trace->DrawInteger(painter,
                                   PlotFor(context.view, mapping->top, mapping->bottom, firstColumn, lastColumn),
                                   mapping->mapping, context.lineStamps);
        }
    }
    // Second pass: the front logfile's integer traces on top.
    for (CGraphTrace* trace : frontIntegers) {
        if (const STraceMapping* mapping = MappingOf(*trace))
            trace->DrawInteger(painter, PlotFor(context.view, mapping->top, mapping->bottom, firstColumn, lastColumn),
                               mapping->mapping, context.lineStamps);
    }
}

void CTimeZone::PaintTimeAxis(QPainter& painter, const SZonePaint& context, CGraphTrace& trace, const QRect& row,
                              int firstColumn, int lastColumn) const
{
    // The zone's bottom is passed so that the axis's grid lines run down through the rows below.
    if (trace.IsDrawn())
        trace.DrawTimeAxis(painter, PlotFor(context.view, row.top(), row.bottom() + 1, firstColumn, lastColumn),
                           Rect().bottom() + 1, context.scaleFont, context.axisText, context.solidGrid,
                           context.dottedGrid);
}

void CTimeZone::PaintTimeRows(QPainter& painter, const SZonePaint& context)
{
    // Only the band of time rows is cleared and redrawn, across the full plot width; the clip
    // keeps the axes' grid lines inside that band.
    if (!m_content.drawsContent || m_content.timeRows.empty())
        return;
    // The rows lie one below the other; the grid lines of a row's axis cross the rows below it.
    const QRect band = ColumnsOf(m_content.timeRows.front().united(m_content.timeRows.back()), m_content.plot.left,
                                 m_content.plot.right);
    painter.save();
    painter.setClipRect(band);
    painter.fillRect(band, context.palette.background);
    std::size_t row = 0;
    for (const auto& trace : m_traces) {
        if (trace->SampleType() == SAMP_TIME && row < m_content.timeRows.size())
            PaintTimeAxis(painter, context, *trace, m_content.timeRows[row++], m_content.plot.left,
                          m_content.plot.right);
    }
    painter.restore();
}

void CTimeZone::PaintHighlight(QPainter& painter, const SZonePaint& context, CGraphTrace& trace, SHighlightPhase phase)
{
    const STraceMapping* mapping = MappingOf(trace);
    // Nothing is drawn for a trace without a mapping, or before the zone has been laid out.
    if (!mapping || !m_content.drawsContent)
        return;
    painter.save();
    // Clipped to the plot columns over the whole zone height, so a highlight never covers the
    // scale column.
    painter.setClipRect(ColumnsOf(Rect(), m_content.plot.left, m_content.plot.right));
    trace.DrawHighlighted(
        painter, PlotFor(context.view, mapping->top, mapping->bottom, m_content.plot.left, m_content.plot.right),
        mapping->mapping, phase, context.lineStamps);
    painter.restore();
}

std::vector<std::string> CTimeZone::TipLines(const STimeView& view, QPoint point, std::int64_t t)
{
    std::vector<std::string> lines;
    if (!m_content.drawsContent)
        return lines;
    for (const auto& trace : m_traces) {
        const STraceMapping* mapping = MappingOf(*trace);
        // Only traces with a mapping, which means integer traces, can contribute. The lines follow
        // trace order, and a trace without a value at t adds no line.
        if (!mapping || !trace->IsDrawn())
            continue;
        const STracePlot plot = PlotFor(view, mapping->top, mapping->bottom, m_content.plot.left, m_content.plot.right);
        if (!trace->PassesNear(plot, mapping->mapping, point, t))
            continue;
        if (const std::optional<std::string> value = trace->FormattedValueAt(t))
            lines.push_back(trace->Channel().GetName() + "= " + *value);
    }
    return lines;
}

} // namespace rlx::ui
