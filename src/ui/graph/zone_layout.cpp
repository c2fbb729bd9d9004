/*
 * Lays zones out as row ranges from cumulative weights, and turns a dragged separator into the
 * weights the zones should store. LayoutZones walks the zones from top to bottom: each shown zone
 * gets rows down to its weight's share of the height, and the next zone starts one gap below.
 * DragZoneBoundary loads the zones into a CDragWeights and uses the boxes from LayoutZones to find
 * the zone above the pressed separator. It converts the release row into a weight, then runs the
 * move and the clean-up for the drag's direction. Every change goes through CDragWeights::Set,
 * which records the write but keeps zones without traces at an effective weight of 0.
 */
#include "ui/graph/zone_layout.h"

#include <algorithm>
#include <cstdint>

namespace rlx::ui {

namespace {

// Weights outside 0..kFullWeight count as the nearer end, so -5 counts as 0 and 12000 as 10000.
int ClampWeight(int weight)
{
    return std::clamp(weight, 0, kFullWeight);
}

// Returns the index of the last zone whose clamped weight is above 0, or -1 when every weight is 0
// or there are no zones; LayoutZones stretches that zone down to the bottom.
int LastWeightedZone(std::span<const int> weights)
{
    for (int zone = static_cast<int>(weights.size()) - 1; zone >= 0; --zone) {
        if (ClampWeight(weights[static_cast<std::size_t>(zone)]) > 0)
            return zone;
    }
    return -1;
}

// The weights a drag works on and the records it writes: a zone without traces keeps showing
// nothing whatever its record says.
class CDragWeights {
public:
    // m_writes starts with one empty entry per zone, so a zone that no step sets reports nothing;
    // m_weights holds the effective weights that the drag steps compare.
    explicit CDragWeights(std::span<const SZoneDragState> zones) : m_zones(zones), m_writes(zones.size())
    {
        for (const SZoneDragState& zone : zones)
            m_weights.push_back(zone.holdsTraces ? ClampWeight(zone.weight) : 0);
    }

    int Count() const { return static_cast<int>(m_weights.size()); }
    int Weight(int zone) const { return m_weights[Index(zone)]; }
    bool Visible(int zone) const { return Weight(zone) > 0; }
    bool CollapsedWithTraces(int zone) const { return !Visible(zone) && m_zones[Index(zone)].holdsTraces; }
    int StoredWeight(int zone) const { return m_zones[Index(zone)].storedWeight; }
    void Set(int zone, int weight)
    {
        // A zone without traces keeps an effective weight of 0, so it never counts as visible, but
        // its record still gets the written value.
        m_weights[Index(zone)] = m_zones[Index(zone)].holdsTraces ? weight : 0;
        m_writes[Index(zone)] = weight;
    }
    // Returns the first visible zone after the given one, or -1 when there is none.
    int NextVisible(int zone) const
    {
        for (int next = zone + 1; next < Count(); ++next) {
            if (Visible(next))
                return next;
        }
        return -1;
    }
    // Moves the writes out, so a later call would get the emptied vector; it is taken once, at the
    // end of the drag.
    std::vector<std::optional<int>> TakeWrites() { return std::move(m_writes); }

private:
    static std::size_t Index(int zone) { return static_cast<std::size_t>(zone); }

    std::span<const SZoneDragState> m_zones;
    std::vector<int> m_weights;
    std::vector<std::optional<int>> m_writes;
};

// The zone just above the pressed separator: the last one with a weight whose top lies above the
// press; the first zone when none does.
int GrabbedZone(const CDragWeights& weights, std::span<const SZoneBox> boxes, int y0)
{
    // A press within the top gap rows still compares against kZoneGap, so zone 0 (top 0) matches;
    // the scan runs from the bottom, so the lowest shown zone whose top lies above the press wins.
    const int limit = std::max(y0, kZoneGap);
    for (int zone = weights.Count() - 1; zone >= 0; --zone) {
        if (weights.Visible(zone) && boxes[static_cast<std::size_t>(zone)].top < limit)
            return zone;
    }
    return 0;
}

int BoundaryAt(const SBoundaryDrag& drag)
{
    // Converts the release row into ten-thousandths of the height; int64 keeps y1 * 10000 from
    // overflowing, and the clamp keeps releases far outside the graph within int. With height 500,
    // y1 260 gives 5200, y1 5 gives 100 (snaps to 0) and y1 495 gives 9900 (snaps to 10000).
    const auto boundary = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{drag.y1} * kFullWeight / drag.height, -kFullWeight, 2 * kFullWeight));
    if (boundary <= kBoundarySnap)
        return 0;
    if (boundary >= kFullWeight - kBoundarySnap)
        return kFullWeight;
    return boundary;
}

void MoveDown(CDragWeights& weights, int grabbed, int boundary)
{
    // The scan goes backwards from the zone just above the next visible one; when no visible zone
    // follows, NextVisible gives -1 and the loop does not run.
    const int visible = weights.NextVisible(grabbed);
    for (int zone = visible - 1; zone > grabbed; --zone) {
        if (weights.CollapsedWithTraces(zone)) {
            weights.Set(zone, boundary); // the last collapsed zone before the next visible one opens
            return;
        }
    }
    // No collapsed zone with traces lies in between, so the grabbed zone's own boundary moves.
    weights.Set(grabbed, boundary);
}

void MoveUp(CDragWeights& weights, int grabbed, int boundary, int oldBoundary)
{
    // The first collapsed zone with traces, in the run of hidden zones right after the grabbed
    // one, takes the pre-drag boundary as its lower edge.
    weights.Set(grabbed, boundary);
    for (int zone = grabbed + 1; zone < weights.Count() && !weights.Visible(zone); ++zone) {
        if (weights.CollapsedWithTraces(zone)) {
            weights.Set(zone, oldBoundary); // opens in the room the grabbed zone gave up
            return;
        }
    }
}

// Zones below that the moved boundary now overlaps, or leaves less than the snap distance, collapse.
void CleanUpBelow(CDragWeights& weights, int grabbed)
{
    // With the grabbed boundary at 6000, any later zone ending before 6200 collapses; zones
    // already at 0 are left alone and get no write.
    const int limit = weights.Weight(grabbed) + kBoundarySnap;
    for (int zone = grabbed + 1; zone < weights.Count(); ++zone) {
        const int weight = weights.Weight(zone);
        if (weight != 0 && weight < limit)
            weights.Set(zone, 0);
    }
}

// A boundary moved up over zones above: the first of them ends where the boundary now lies and the
// others collapse, as does the grabbed zone when it lost its room that way.
void CleanUpAbove(CDragWeights& weights, int grabbed)
{
    const int boundary = weights.Weight(grabbed);
    // If the boundary is dragged up to 2900, the limit is 2700. The first shown zone above that
    // ends at 2700 or later is moved to end at 2900, any further such zone collapses, and the
    // grabbed zone collapses. Zones ending before 2700 keep their place.
    const int limit = boundary - kBoundarySnap;
    bool movedVisible = false;
    for (int zone = 0; zone < grabbed; ++zone) {
        if (weights.Visible(zone)) {
            if (weights.Weight(zone) < limit)
                continue;
            weights.Set(zone, movedVisible ? 0 : boundary);
            movedVisible = true;
        } else if (weights.StoredWeight(zone) != 0 && weights.StoredWeight(zone) >= limit) {
            weights.Set(zone, 0);
        }
    }
    if (movedVisible)
        weights.Set(grabbed, 0);
}

} // namespace

std::vector<SZoneBox> LayoutZones(std::span<const int> weights, int height)
{
    // A negative height counts as 0.
    height = std::max(height, 0);
    const int count = static_cast<int>(weights.size());
    const int lastWeighted = LastWeightedZone(weights);
    std::vector<SZoneBox> boxes(weights.size());
    int zoneTop = 0;
    int previousBottom = 0;
    bool reachedBottom = false;
    for (int zone = 0; zone < count; ++zone) {
        SZoneBox& box = boxes[static_cast<std::size_t>(zone)];
        // Every box starts empty at the current top; the zones after the one that reaches the
        // bottom stay that way.
        box.top = box.bottom = zoneTop;
        if (reachedBottom)
            continue;
        const int weight = ClampWeight(weights[static_cast<std::size_t>(zone)]);
        // int64 keeps weight * height in range. A collapsed zone takes the previous bottom, and
        // the clamp below raises it to the current top.
        int bottom = weight > 0 ? static_cast<int>(std::int64_t{weight} * height / kFullWeight) : previousBottom;
        if (zone == lastWeighted)
            bottom = height - (zone + 1 < count ? kZoneGap : 0);
        bottom = std::clamp(bottom, zoneTop, height);
        previousBottom = bottom;
        // Zone 0 is shown even with weight 0, so at least one zone has a rectangle.
        box.shown = weight > 0 || zone == 0;
        if (!box.shown) {
            // zone is at least 1 here, because zone 0 is always shown.
            const SZoneBox& above = boxes[static_cast<std::size_t>(zone - 1)];
            box.handle = ClampWeight(weights[static_cast<std::size_t>(zone - 1)]) > 0 && above.separator;
            box.handleTop = box.handle ? above.bottom : 0;
            continue;
        }
        box.bottom = bottom;
        // A separator needs kSeparatorHeight rows below the bottom within the height, and the last
        // zone never gets one.
        box.separator = zone + 1 < count && bottom + kSeparatorHeight <= height;
        // The next zone begins one gap lower: a bottom of 200 puts the next top at 204.
        zoneTop = std::min(bottom + kZoneGap, height);
        reachedBottom = bottom >= height;
    }
    return boxes;
}

bool IsOnSeparator(std::span<const SZoneBox> boxes, int y)
{
    // Matches the separator's three rows and the blank row after them, bottom .. bottom + 3.
    return std::any_of(boxes.begin(), boxes.end(), [y](const SZoneBox& box) {
        return box.shown && box.separator && y >= box.bottom && y < box.bottom + kZoneGap;
    });
}

std::vector<std::optional<int>> DragZoneBoundary(std::span<const SZoneDragState> zones, std::span<const SZoneBox> boxes,
                                                 const SBoundaryDrag& drag)
{
    // Built before the checks, so that an early return still yields one empty entry per zone.
    CDragWeights weights(zones);
    // A height of 0 would divide by zero in BoundaryAt, and a release on the press row changes
    // nothing.
    if (zones.empty() || boxes.size() != zones.size() || drag.height <= 0 || drag.y1 == drag.y0)
        return weights.TakeWrites();

    const int grabbed = GrabbedZone(weights, boxes, drag.y0);
    const bool inMiddleThird = drag.x0 >= drag.width / 3 && drag.x0 < drag.width * 2 / 3;
    // A collapsed zone right after the grabbed one means its separator carries a handle, which
    // only a press in the middle third of the width can hit.
    const bool onHandle = inMiddleThird && grabbed + 1 < weights.Count() && !weights.Visible(grabbed + 1);
    const int boundary = BoundaryAt(drag);
    // Read before any Set, because MoveUp gives this pre-drag boundary to a zone it opens.
    const int oldBoundary = weights.Weight(grabbed);

    // Dragging a handle moves the grabbed zone's boundary at once. If no visible zone follows it
    // then, the last zone is written the full weight so the zones still end at the bottom. The
    // direction steps below still run afterwards.
    if (onHandle) {
        weights.Set(grabbed, boundary);
        if (weights.NextVisible(grabbed) < 0)
            weights.Set(weights.Count() - 1, kFullWeight);
    }
    // The direction comes from the release row against the press row, not from the new boundary
    // against the old weight.
    if (drag.y1 > drag.y0) {
        MoveDown(weights, grabbed, boundary);
        CleanUpBelow(weights, grabbed);
    } else {
        MoveUp(weights, grabbed, boundary, oldBoundary);
        CleanUpAbove(weights, grabbed);
    }
    return weights.TakeWrites();
}

} // namespace rlx::ui
