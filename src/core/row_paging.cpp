/*
 * Gives the top-row numbers a paged table can scroll to, and clamps a requested top row into them.
 */
#include "core/row_paging.h"

#include <algorithm>

namespace rlx {

std::optional<SRowScrollRange> RowScrollRange(int rowCount, int visibleRows)
{
    if (rowCount <= visibleRows)
        return std::nullopt;
    // 10 rows with 4 visible give tops 1 to 7, so top row 7 shows rows 7 to 10.
    return SRowScrollRange{1, rowCount - visibleRows + 1};
}

int ClampTopRow(int topRow, int rowCount, int visibleRows)
{
    const std::optional<SRowScrollRange> range = RowScrollRange(rowCount, visibleRows);
    return range ? std::clamp(topRow, range->first, range->last) : 1;
}

} // namespace rlx
