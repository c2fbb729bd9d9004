#pragma once

#include "core/ticks.h"
#include "ui/commands.h"
#include "ui/doc_view.h"

#include <cstdint>
#include <optional>
#include <span>

namespace rlx {
class CLgvLogfile;
}

namespace rlx::ui {

// How the time graph's view window and data cursor move: every navigation goes through
// SetViewAndCursor, which keeps view and cursor inside the data and snaps the cursor to a sample.

// The stretch of time the shown logfiles cover; never shorter than one second, because it starts as
// the first second and each logfile only widens it.
struct SDataRange {
    std::int64_t earliest = 0;
    std::int64_t latest = kTicksPerSecond;

    [[nodiscard]] std::int64_t Span() const { return latest - earliest; }
    bool operator==(const SDataRange&) const = default;
};

// The result of a navigation: the new view and cursor, and the update the views need; no hint when
// nothing changed.
struct SViewChange {
    STimeView view;
    std::optional<EUpdateHint> hint;
};

// Cursor steps of the arrow keys.
inline constexpr std::int64_t kCursorStep = 120'000;          // 10 ms
inline constexpr std::int64_t kCursorShiftStep = 1'200'000;   // 100 ms
inline constexpr std::int64_t kCursorFineStep = 1;            // one tick
inline constexpr std::int64_t kCursorCoarseStep = 12'000'000; // 1 s
// The narrowest view zooming in reaches, and where the cursor then stands in it.
inline constexpr std::int64_t kMinZoomWidth = 10;
inline constexpr std::int64_t kMinZoomOffset = 5;

// Moves view and cursor to the requested ones, kept inside the data. A requested start and width of
// both 0 keep the view, which then follows the cursor when it leaves. The cursor snaps to the nearest
// sample time of the shown logfiles in the direction it moved.
[[nodiscard]] SViewChange SetViewAndCursor(const STimeView& current, const SDataRange& range,
                                           std::span<const CLgvLogfile* const> logfiles, const STimeView& requested);

// The view each zoom asks for; the cursor stays where it is.
[[nodiscard]] STimeView ZoomIn(const STimeView& view);
[[nodiscard]] STimeView ZoomOut(const STimeView& view, const SDataRange& range);
[[nodiscard]] STimeView ZoomWholeRun(const STimeView& view, const SDataRange& range);
// From a sixth of the way before the zero point to a sixth past the peak driveshaft time of the
// front logfile (sixths of the stretch between them), with the cursor at time 0.
[[nodiscard]] STimeView AutoZoom(const CLgvLogfile& front, const SDataRange& range);
// Halves (or doubles) the width so that the time under the mouse stays where it is.
[[nodiscard]] STimeView ZoomAbout(const STimeView& view, const SDataRange& range, std::int64_t anchor, bool zoomIn);
// Moves the view by a tenth of its width per wheel notch (negative: towards earlier times).
[[nodiscard]] STimeView ScrollByNotches(const STimeView& view, int notches);

// ---- Keys ----------------------------------------------------------------------------------------

enum class EGraphKey { Other, Left, Right, PageUp, PageDown, Home, End, I, O, W, A, R, Z, S, H };

// What a released key asks for: one of the time pane's commands, or a cursor move.
struct SKeyAction {
    enum class EKind { None, Command, CursorBy, CursorTo };
    EKind kind = EKind::None;
    ECommand command = ECommand::Refresh;
    std::int64_t ticks = 0; // the step of CursorBy, the target of CursorTo

    bool operator==(const SKeyAction&) const = default;
};

// The time pane's keys, on release. Letters act without Ctrl and Alt, so that shortcuts such as
// Ctrl+R do not also act here.
[[nodiscard]] SKeyAction KeyAction(EGraphKey key, bool shift, bool ctrl, bool alt, const STimeView& view,
                                   const SDataRange& range);

// ---- Mouse and scroll bar ------------------------------------------------------------------------

// The plot area's columns left .. right (inclusive) show the view. Columns lie on a grid counted from
// time 0, width / (right - left) ticks each: the view start lies in the left column and the view end
// in the right one, and a scroll with unchanged width moves everything by whole columns.
struct SPlotSpan {
    int left = 0;
    int right = 0;
};

// The time a click in column x stands for: the first time of that column.
[[nodiscard]] std::int64_t TimeAtColumn(const STimeView& view, SPlotSpan plot, int x);
// The column of time t, clamped into the plot area.
[[nodiscard]] int ColumnOfTime(const STimeView& view, SPlotSpan plot, std::int64_t t);
// The column of time t as if the plot area went on for ever either side (within a million columns),
// so that lines to samples outside the view leave it at the right angle.
[[nodiscard]] int UnclampedColumnOfTime(const STimeView& view, SPlotSpan plot, std::int64_t t);
// The earliest time in column x (or in a column right of it).
[[nodiscard]] std::int64_t FirstTimeOfColumn(const STimeView& view, SPlotSpan plot, int x);
// How many columns the picture moved from one view to the next of the same width (positive: the
// view moved to later times).
[[nodiscard]] int ScrolledColumns(const STimeView& from, const STimeView& to, SPlotSpan plot);

// A release more than this many columns from the press zooms to the dragged stretch.
inline constexpr int kDragZoomColumns = 8;
// A drag from x0 to x1: the zoomed view with the cursor at the later end, or only the cursor at x1.
[[nodiscard]] STimeView DragResult(const STimeView& view, SPlotSpan plot, int x0, int x1);

inline constexpr int kScrollBarMaximum = 1000;
// The thumb shows the cursor's place in the data.
[[nodiscard]] int ScrollBarPosition(std::int64_t cursor, const SDataRange& range);
// Dragging the thumb to a position moves the cursor there.
[[nodiscard]] std::int64_t CursorAtScrollBarPosition(int position, const SDataRange& range);

} // namespace rlx::ui
