#pragma once

#include <optional>

namespace rlx {

// A table that shows a fixed number of its rows at a time, scrolled by the number of the row at its top
// (1 for the first row).
struct SRowScrollRange {
    int first = 1;
    int last = 1;

    bool operator==(const SRowScrollRange&) const = default;
};

// The top rows a scroll bar offers: 1 to count - visible + 1; none when every row fits and the table
// does not scroll.
[[nodiscard]] std::optional<SRowScrollRange> RowScrollRange(int rowCount, int visibleRows);

// topRow kept within the scroll range (1 when the table does not scroll).
[[nodiscard]] int ClampTopRow(int topRow, int rowCount, int visibleRows);

} // namespace rlx
