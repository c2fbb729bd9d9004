/*
 * Holds the time-axis rules of the graph view. SetViewAndCursor fits a requested view and cursor
 * into the data and snaps the cursor to samples. The zoom, scroll, drag and key helpers produce
 * new views or requests. Other functions map between times, pixel columns and scroll bar
 * positions. Everything is stateless and works on STimeView values (start, width, cursor) and the
 * data's SDataRange. Columns lie on a grid counted from time 0, not from the view start, and this
 * lets a scroll of equal width report a whole-column shift.
 */
#include "ui/graph/view_rules.h"

#include "logfile/logfile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace rlx::ui {

namespace {

__extension__ using Int128 = __int128;

constexpr std::int64_t kTimeMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kTimeMax = std::numeric_limits<std::int64_t>::max();

std::int64_t Saturate(Int128 value)
{
    return static_cast<std::int64_t>(std::clamp<Int128>(value, kTimeMin, kTimeMax));
}

// a x b / c without overflow in between; the result saturates. c must not be 0.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return Saturate(Int128{a} * b / c);
}

Int128 FloorDiv(Int128 value, Int128 divisor)
{
    const Int128 quotient = value / divisor;
    // These work for either sign of divisor: FloorDiv(-7, 2) is -4 and CeilDiv(-7, 2) is -3, where
    // plain division gives -3 for both.
    return value % divisor != 0 && (value < 0) != (divisor < 0) ? quotient - 1 : quotient;
}

Int128 CeilDiv(Int128 value, Int128 divisor)
{
    const Int128 quotient = value / divisor;
    return value % divisor != 0 && (value < 0) == (divisor < 0) ? quotient + 1 : quotient;
}

// Columns are counted from time 0 in steps of width / columns, so that a view scrolled with its width
// unchanged moves every time by a whole number of columns and what was drawn can be copied.
Int128 GlobalColumn(const STimeView& view, int columns, std::int64_t t)
{
    // Example: width 1000 over 100 columns puts time 25 in global column 2 and time -5 in column
    // -1.
    return FloorDiv(Int128{t} * columns, view.width);
}

// A width of 0 or less reaches to the latest time, or shows everything; then the view is kept inside
// the data.
void FitViewIntoRange(std::int64_t& start, std::int64_t& width, const SDataRange& range)
{
    if (width <= 0) {
        width = range.latest - start;
        if (width <= 0) {
            start = range.earliest;
            width = range.Span();
        }
    }
    // The width is capped first so that earliest <= latest - width holds for the two start clamps.
    // With range 0 .. 1000, start 900 and width 300 become start 700.
    width = std::min(width, range.Span());
    start = std::max(start, range.earliest);
    start = std::min(start, range.latest - width);
}

// The latest sample time not after the cursor when it moved back (or stayed), else the earliest one
// not before it, over every shown logfile; never outside the data.
std::int64_t SnapToSample(std::int64_t previous, std::int64_t cursor, const SDataRange& range,
                          std::span<const CLgvLogfile* const> logfiles)
{
    const bool forward = cursor > previous;
    std::optional<std::int64_t> best;
    for (const CLgvLogfile* logfile : logfiles) {
        const std::int64_t snapped = logfile->SnapToUnit(previous, cursor);
        // Forward moves take the lowest of the logfiles' snapped times and backward moves the
        // highest, so the cursor goes no further than the closest of them. With no logfiles the
        // cursor stays as it is.
        best = !best ? snapped : forward ? std::min(*best, snapped) : std::max(*best, snapped);
    }
    if (!best)
        return cursor;
    return forward ? std::min(*best, range.latest) : std::max(*best, range.earliest);
}

std::int32_t ClampToUnits(std::int64_t units)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(units, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int64_t CursorStep(bool shift, bool ctrl)
{
    if (ctrl)
        return shift ? kCursorCoarseStep : kCursorFineStep;
    return shift ? kCursorShiftStep : kCursorStep;
}

std::optional<ECommand> LetterCommand(EGraphKey key)
{
    switch (key) {
    case EGraphKey::I:
        return ECommand::ZoomIn;
    case EGraphKey::O:
        return ECommand::ZoomOut;
    case EGraphKey::W:
        return ECommand::ZoomWholeRun;
    case EGraphKey::A:
        return ECommand::AutoZoom;
    case EGraphKey::R:
        return ECommand::Refresh;
    case EGraphKey::Z:
        return ECommand::SetZeroTime;
    case EGraphKey::S:
        return ECommand::TemporaryShift;
    case EGraphKey::H:
        return ECommand::HighlightTick;
    default:
        return std::nullopt;
    }
}

} // namespace

SViewChange SetViewAndCursor(const STimeView& current, const SDataRange& range,
                             std::span<const CLgvLogfile* const> logfiles, const STimeView& requested)
{
    std::int64_t start = requested.start;
    std::int64_t width = requested.width;
    std::int64_t cursor = requested.cursor;
    // A request with start and width both 0 keeps the current view and only moves the cursor;
    // DragResult returns such a request for a click. The view scrolls only when the cursor leaves
    // it.
    if (start == 0 && width == 0) {
        start = current.start;
        width = current.width;
        if (cursor < start || cursor > start + width) {
            const bool cursorAtAnEnd = current.cursor == range.earliest || current.cursor == range.latest;
            // The scrolled view keeps the cursor's offset from the view start, or centres the
            // cursor when the old one sat at an end of the data. Start 100, width 200 and cursor
            // 150, moved to 400, give start 350.
            start = cursor - (cursorAtAnEnd ? width / 2 : current.cursor - current.start);
        }
    }
    FitViewIntoRange(start, width, range);
    cursor = std::clamp(cursor, range.earliest, range.latest);
    cursor = std::clamp(cursor, start, start + width);
    cursor = SnapToSample(current.cursor, cursor, range, logfiles);
    // Snapping can land outside the view; the view then moves to start at the cursor or widens to
    // reach it.
    if (cursor < start)
        start = cursor;
    else if (cursor > start + width)
        width = cursor - start;

    const STimeView next{start, width, cursor};
    if (start == current.start && width == current.width) {
        if (cursor == current.cursor)
            return {current, std::nullopt};
        return {next, EUpdateHint::CursorMoved};
    }
    // A view of the same width that overlaps the old one counts as scrolled, so what was drawn can
    // be shifted. Any other change needs a full redraw.
    const bool overlaps = start < current.start + current.width && current.start < start + width;
    return {next, width == current.width && overlaps ? EUpdateHint::Scrolled : EUpdateHint::FullRedraw};
}

STimeView ZoomIn(const STimeView& view)
{
    // Example, with kMinZoomWidth at most 500: start 0, width 1000 and cursor 600 give width 500
    // and start 300. The cursor keeps its fraction of the view.
    std::int64_t width = view.width / 2;
    std::int64_t offset = (view.cursor - view.start) / 2;
    // Below the minimum, the fixed width and offset are used. Neither zoom fits its result into
    // the data.
    if (width <= kMinZoomWidth - 1) {
        width = kMinZoomWidth;
        offset = kMinZoomOffset;
    }
    return {view.cursor - offset, width, view.cursor};
}

STimeView ZoomOut(const STimeView& view, const SDataRange& range)
{
    std::int64_t width = 2 * view.width;
    std::int64_t offset = 2 * (view.cursor - view.start);
    // The width stops at the data's span and the cursor then keeps its offset. With a span of at
    // least 1000, start 300, width 500 and cursor 600 give width 1000 and start 0.
    if (width > range.Span()) {
        width = range.Span();
        offset = view.cursor - view.start;
    }
    return {view.cursor - offset, width, view.cursor};
}

STimeView ZoomWholeRun(const STimeView& view, const SDataRange& range)
{
    return {range.earliest, range.Span(), view.cursor};
}

STimeView AutoZoom(const CLgvLogfile& front, const SDataRange& range)
{
    const std::int64_t zero = std::int64_t{front.GetZeroOffset()} + front.GetAlignmentOffset();
    const std::int64_t peak = front.GetPeakDriveshaftTime();
    // A sixth of the stretch from the zero point to the peak is added on both sides, in the front
    // logfile's units: zero 0 and peak 600 show -100 .. 700.
    const std::int64_t sixth = (peak - zero) / 6;
    const std::int64_t start = std::clamp(front.UnitsToTicks(ClampToUnits(zero - sixth)), range.earliest, range.latest);
    const std::int64_t end = std::clamp(front.UnitsToTicks(ClampToUnits(peak + sixth)), range.earliest, range.latest);
    // A peak at or before the zero point leaves no stretch to show: the whole run then.
    if (end <= start)
        return {range.earliest, range.Span(), std::clamp<std::int64_t>(0, range.earliest, range.latest)};
    return {start, end - start, std::clamp<std::int64_t>(0, start, end)};
}

STimeView ZoomAbout(const STimeView& view, const SDataRange& range, std::int64_t anchor, bool zoomIn)
{
    if (view.width <= 0)
        return view;
    const std::int64_t width =
        zoomIn ? std::max(view.width / 2, kMinZoomWidth) : std::min(2 * view.width, range.Span());
    // The anchor keeps its place. With kMinZoomWidth at most 500, zooming in on start 0, width
    // 1000 and anchor 400 gives width 500 and start 200.
    return {anchor - MulDiv(anchor - view.start, width, view.width), width, view.cursor};
}

STimeView ScrollByNotches(const STimeView& view, int notches)
{
    // Each notch moves a tenth of the width, at least 1; negative notches go back, and nothing is
    // clamped here.
    const std::int64_t step = std::max<std::int64_t>(view.width / 10, 1);
    return {view.start + step * notches, view.width, view.cursor};
}

SKeyAction KeyAction(EGraphKey key, bool shift, bool ctrl, bool alt, const STimeView& view, const SDataRange& range)
{
    using EKind = SKeyAction::EKind;
    if (alt)
        return {};
    switch (key) {
    case EGraphKey::Left:
        return {EKind::CursorBy, ECommand::Refresh, -CursorStep(shift, ctrl)};
    case EGraphKey::Right:
        return {EKind::CursorBy, ECommand::Refresh, CursorStep(shift, ctrl)};
    case EGraphKey::PageUp:
        return {EKind::CursorBy, ECommand::Refresh, -view.width};
    case EGraphKey::PageDown:
        return {EKind::CursorBy, ECommand::Refresh, view.width};
    case EGraphKey::Home:
        return {EKind::CursorTo, ECommand::Refresh, shift || ctrl ? range.earliest : 0};
    case EGraphKey::End:
        return {EKind::CursorTo, ECommand::Refresh, range.latest};
    default:
        break;
    }
    // Ctrl with any other key, and Alt with any key, gives the default action. Home goes to time
    // 0, or to the earliest time with Shift or Ctrl.
    if (ctrl)
        return {};
    if (const std::optional<ECommand> command = LetterCommand(key))
        return {EKind::Command, *command, 0};
    return {};
}

std::int64_t TimeAtColumn(const STimeView& view, SPlotSpan plot, int x)
{
    // With a plot and a width, this is the first time of the column, which at plot.left can lie
    // before view.start. Width 1000, 100 columns and start 25 give 20 there.
    if (plot.right <= plot.left || view.width <= 0)
        return view.start;
    return FirstTimeOfColumn(view, plot, x);
}

int ColumnOfTime(const STimeView& view, SPlotSpan plot, std::int64_t t)
{
    return std::clamp(UnclampedColumnOfTime(view, plot, t), plot.left, std::max(plot.right, plot.left));
}

int UnclampedColumnOfTime(const STimeView& view, SPlotSpan plot, std::int64_t t)
{
    constexpr Int128 kReach = 1'000'000;
    const int columns = plot.right - plot.left;
    if (columns <= 0 || view.width <= 0)
        return plot.left;
    // Example: with width 1000 and 100 columns, start 25 is column 2 and t = 100 is column 10,
    // giving plot.left + 8. The clamp keeps the offset within an int.
    const Int128 offset = GlobalColumn(view, columns, t) - GlobalColumn(view, columns, view.start);
    return static_cast<int>(plot.left + std::clamp<Int128>(offset, -kReach, columns + kReach));
}

std::int64_t FirstTimeOfColumn(const STimeView& view, SPlotSpan plot, int x)
{
    const int columns = plot.right - plot.left;
    if (columns <= 0 || view.width <= 0)
        return x <= plot.left ? kTimeMin : kTimeMax;
    const Int128 column = GlobalColumn(view, columns, view.start) + (x - plot.left);
    // The ceiling gives the first time whose global column is this one: column 3 with width 1000
    // over 100 columns starts at 30.
    return Saturate(CeilDiv(column * view.width, columns));
}

int ScrolledColumns(const STimeView& from, const STimeView& to, SPlotSpan plot)
{
    const int columns = plot.right - plot.left;
    if (columns <= 0 || from.width <= 0 || to.width != from.width)
        return 0;
    // Only views of equal width share a grid. Example: width 1000 and 100 columns moved from start
    // 25 to start 130 go from column 2 to column 13, a shift of 11.
    const Int128 shift = GlobalColumn(to, columns, to.start) - GlobalColumn(from, columns, from.start);
    return static_cast<int>(
        std::clamp<Int128>(shift, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

STimeView DragResult(const STimeView& view, SPlotSpan plot, int x0, int x1)
{
    // A drag of at most kDragZoomColumns columns is a click: the view is kept and the cursor is
    // put at the release column.
    if (std::abs(x1 - x0) <= kDragZoomColumns)
        return {0, 0, TimeAtColumn(view, plot, x1)};
    const std::int64_t from = TimeAtColumn(view, plot, std::min(x0, x1));
    const std::int64_t to = TimeAtColumn(view, plot, std::max(x0, x1));
    // A longer drag shows the dragged stretch, at least kMinZoomWidth wide, with the cursor at its
    // right end.
    return {from, std::max(to - from, kMinZoomWidth), to};
}

int ScrollBarPosition(std::int64_t cursor, const SDataRange& range)
{
    if (range.Span() <= 0)
        return 0;
    const std::int64_t position = MulDiv(cursor - range.earliest, kScrollBarMaximum, range.Span());
    return static_cast<int>(std::clamp<std::int64_t>(position, 0, kScrollBarMaximum));
}

std::int64_t CursorAtScrollBarPosition(int position, const SDataRange& range)
{
    // Both directions truncate, so a position read back lands the cursor at or before the time it
    // came from.
    return range.earliest + MulDiv(range.Span(), std::clamp(position, 0, kScrollBarMaximum), kScrollBarMaximum);
}

} // namespace rlx::ui
