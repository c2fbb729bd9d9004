/*
 * Implements the zone machinery shared by the time graph and the cursor readout graph. Zones are
 * reached by list position 1 .. ZoneCount() through the derived graph, and their weights are read
 * afresh from the settings records on each call. LayOutZones turns those weights into boxes kept
 * in m_boxes and gives each zone its rectangle; separator hits, boundary drags and both paint
 * methods work from the boxes of that last layout, so it has to run again after the client
 * rectangle or the zones change. DragBoundary writes changed weights back to the records and lays
 * out again, and PlaceChannel adds zones on demand.
 */
#include "ui/graph/graph.h"

#include "channels/display_props.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/text.h"

#include <QPainter>

namespace rlx::ui {

// The maximum zone count is read from the settings once; a later change to the settings does not
// reach a graph that already exists.
CLgvGraph::CLgvGraph(EGraphKind kind, CLgvEnvironment& env)
    : m_kind(kind), m_env(env), m_maxZones(ReadMaxZones(env.settings))
{
}

std::string_view CLgvGraph::Name() const
{
    return m_kind == EGraphKind::Time ? "Time Graph" : "Cursor Graph";
}

void CLgvGraph::RemoveLogfile(const CLgvLogfile& logfile)
{
    for (int position = 1; position <= ZoneCount(); ++position)
        ZoneAt(position).RemoveLogfile(logfile);
}

// The weight set (time or cursor) comes from the graph kind. Whether the zone holds traces is
// passed so that an empty zone reads 0, and the start weight is used while the record holds none.
int CLgvGraph::ZoneWeight(const CZone& zone) const
{
    return ReadZoneWeight(m_env.settings, WeightGraph(), zone.Number(), zone.HoldsTraces(), zone.StartWeight());
}

// This answers the zone's number, not its list position, and the first zone that holds the channel
// wins.
int CLgvGraph::ZoneOfChannel(const CLgvChannel& channel) const
{
    for (int position = 1; position <= ZoneCount(); ++position) {
        if (ZoneAt(position).HoldsChannel(channel))
            return ZoneAt(position).Number();
    }
    return 0;
}

std::vector<int> CLgvGraph::ZoneWeights() const
{
    std::vector<int> weights;
    weights.reserve(static_cast<std::size_t>(ZoneCount()));
    for (int position = 1; position <= ZoneCount(); ++position)
        weights.push_back(ZoneWeight(ZoneAt(position)));
    return weights;
}

std::vector<SZoneBox> CLgvGraph::ComputeZoneBoxes() const
{
    // The base layout only divides the client height by the weights.
    return LayoutZones(ZoneWeights(), m_clientRect.height());
}

void CLgvGraph::LayOutZones()
{
    // The boxes are kept before the rectangles are set, because separator hits, drags and painting
    // all read them. Box rows count from the client top and are shifted by its top. A box whose
    // bottom is not below its top gives the zone an empty rectangle, meaning it is not shown.
    m_boxes = ComputeZoneBoxes();
    for (int position = 1; position <= ZoneCount(); ++position) {
        const SZoneBox& box = m_boxes[static_cast<std::size_t>(position - 1)];
        ZoneAt(position).SetRect(box.bottom > box.top ? QRect(m_clientRect.left(), m_clientRect.top() + box.top,
                                                              m_clientRect.width(), box.bottom - box.top)
                                                      : QRect());
    }
}

bool CLgvGraph::IsOnSeparator(int y) const
{
    return ui::IsOnSeparator(m_boxes, y);
}

bool CLgvGraph::DragBoundary(int x0, int y0, int y1)
{
    // When zones were added since the last layout, boxes and zones no longer pair up, so the drag
    // is refused.
    if (m_boxes.size() != static_cast<std::size_t>(ZoneCount()))
        return false;
    std::vector<SZoneDragState> zones;
    for (int position = 1; position <= ZoneCount(); ++position) {
        const CZone& zone = ZoneAt(position);
        // Each zone gives its shown weight, the weight its record would give if it held traces (so
        // a collapsed zone has a size to open to), and whether it holds traces.
        zones.push_back({ZoneWeight(zone),
                         ReadZoneWeight(m_env.settings, WeightGraph(), zone.Number(), true, zone.StartWeight()),
                         zone.HoldsTraces()});
    }
    // One entry comes back per zone; only the entries that hold a value are new weights.
    const std::vector<std::optional<int>> writes =
        DragZoneBoundary(zones, m_boxes, {x0, y0, y1, m_clientRect.width(), m_clientRect.height()});
    bool changed = false;
    for (int position = 1; position <= ZoneCount(); ++position) {
        const std::optional<int>& weight = writes[static_cast<std::size_t>(position - 1)];
        if (!weight)
            continue;
        // A settings file that can not be written leaves a debug line and the graph as it was.
        const int number = ZoneAt(position).Number();
        // The time graph and the readout write to their own weight records.
        static_cast<void>(m_kind == EGraphKind::Time ? WriteTimeWeight(m_env, number, *weight)
                                                     : WriteCursorWeight(m_env, number, *weight));
        changed = true;
    }
    // The layout is redone even when nothing was written, so the boxes match the records again.
    LayOutZones();
    return changed;
}

void CLgvGraph::PaintSeparators(QPainter& painter, const SGraphPalette& palette) const
{
    const int left = m_clientRect.left();
    const int right = m_clientRect.right();
    for (const SZoneBox& box : m_boxes) {
        if (box.separator) {
            // Each separator is three one-pixel rows below the zone; for example, with a client
            // top of 20 and a box bottom of 100, the rows are 120, 121 and 122.
            const int y = m_clientRect.top() + box.bottom;
            painter.setPen(palette.silver);
            painter.drawLine(left, y, right, y);
            painter.setPen(palette.grey);
            painter.drawLine(left, y + 1, right, y + 1);
            painter.setPen(palette.darkGrey);
            painter.drawLine(left, y + 2, right, y + 2);
        }
        if (box.handle) {
            // With a width of 300, the handle starts 100 pixels in and is 100 wide. The outline is
            // drawn one pixel smaller, so it stays inside the filled box.
            const int third = m_clientRect.width() / 3;
            const QRect handle(left + third, m_clientRect.top() + box.handleTop, third, kSeparatorHeight);
            painter.fillRect(handle, palette.silver);
            painter.setPen(palette.black);
            painter.drawRect(handle.adjusted(0, 0, -1, -1));
        }
    }
}

void CLgvGraph::PaintZoneNames(QPainter& painter, const QColor& color, const QFont& font) const
{
    painter.setFont(font);
    painter.setPen(color);
    // Both counts bound the loop, so zones added since the last layout are skipped.
    for (int position = 1; position <= ZoneCount() && position <= static_cast<int>(m_boxes.size()); ++position) {
        const SZoneBox& box = m_boxes[static_cast<std::size_t>(position - 1)];
        const CZone& zone = ZoneAt(position);
        if (box.separator && !zone.Rect().isEmpty())
            painter.drawText(zone.Rect().adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                             QString::fromStdString(Sprintf("Zone %d", zone.Number())));
    }
}

CZone* CLgvGraph::PlaceChannel(const CChannelDisplayProps& record, bool isTimeChannel, std::string_view typeKey)
{
    // The callback lets the placement rule ask which zone already holds a time trace.
    const SZonePlacement placement = PlaceTrace(record.zone, m_maxZones, ZoneCount(), isTimeChannel,
                                                [this](int zone) { return ZoneAt(zone).HoldsTimeTrace(); });
    if (!placement.drawn)
        return nullptr;
    // Zones are appended in number order; for example, with 2 zones and a placement that needs 4,
    // zones 3 and 4 are made, each with the start weight read for the channel's type key.
    while (ZoneCount() < placement.zoneCount) {
        const int number = ZoneCount() + 1;
        AppendZone(number, ReadStartWeight(m_env.settings, typeKey, WeightGraph(), number));
    }
    return &ZoneAt(placement.zone);
}

EZoneGraph CLgvGraph::WeightGraph() const
{
    return m_kind == EGraphKind::Time ? EZoneGraph::Time : EZoneGraph::Cursor;
}

} // namespace rlx::ui
