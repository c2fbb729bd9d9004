#pragma once

#include <optional>
#include <span>
#include <vector>

namespace rlx::ui {

// Zone weights are cumulative lower boundaries in ten-thousandths of the graph height, measured
// from the top; 0 collapses a zone. Both graphs lay their zones out and move their boundaries by
// the rules here, over plain numbers, in graph coordinates (the graph's top is row 0).

inline constexpr int kFullWeight = 10000;
inline constexpr int kSeparatorHeight = 3;
// A separator and one blank row: the next zone starts this far below the bottom of the one above.
inline constexpr int kZoneGap = 4;
// A boundary dragged this close to the top or the bottom snaps to it.
inline constexpr int kBoundarySnap = 200;

// Where one zone lies. Rows top .. bottom - 1 belong to it; top == bottom is an empty zone.
struct SZoneBox {
    int top = 0;
    int bottom = 0;
    // The zone has its rectangle: its weight is above 0, or it is the first zone.
    bool shown = false;
    // A separator lies on rows bottom .. bottom + 2, with the zone's name at its lower right.
    bool separator = false;
    // A collapsed zone directly after a shown one is drawn as a handle on that zone's separator.
    bool handle = false;
    int handleTop = 0;

    bool operator==(const SZoneBox&) const = default;
};

// Divides a graph of the given height among zones of the given weights (weights outside 0..10000
// count as the nearer end). The last zone with a weight reaches the bottom, less kZoneGap rows when
// collapsed zones follow it, so that their handles have a separator to sit on.
[[nodiscard]] std::vector<SZoneBox> LayoutZones(std::span<const int> weights, int height);

// True when y lies on the separator below a shown zone (or the blank row after it).
[[nodiscard]] bool IsOnSeparator(std::span<const SZoneBox> boxes, int y);

// What a boundary drag needs to know of each zone.
struct SZoneDragState {
    int weight = 0;       // the weight the zone shows now; 0 when collapsed or empty
    int storedWeight = 0; // the weight its record holds, also while it holds nothing
    bool holdsTraces = false;
};

// A press at (x0, y0) on a separator or handle and the release at y1, in a graph of width x height.
struct SBoundaryDrag {
    int x0 = 0;
    int y0 = 0;
    int y1 = 0;
    int width = 0;
    int height = 0;
};

// The weights a boundary drag stores, per zone; nothing for a zone it leaves alone. A zone that is
// collapsed by the drag gets 0; a collapsed zone that holds traces may open where the drag leaves room.
[[nodiscard]] std::vector<std::optional<int>>
DragZoneBoundary(std::span<const SZoneDragState> zones, std::span<const SZoneBox> boxes, const SBoundaryDrag& drag);

} // namespace rlx::ui
