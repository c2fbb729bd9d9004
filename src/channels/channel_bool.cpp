/*
 * Renders, exports and searches switch samples, where any nonzero value counts as on: text shows
 * ON or off, or a bar or blank, and exports write 1 or 0.
 */
#include "channels/channel_bool.h"

#include "channels/format_width.h"

namespace rlx {

std::string CLgvChannelBool::FormatBool(int width, std::int32_t value) const
{
    return FitToWidth(value != 0 ? "ON" : "off", width);
}

std::string CLgvChannelBool::FormatCompact(int width, std::int32_t value)
{
    return FitToWidth(value != 0 ? "|" : " ", width);
}

int CLgvChannelBool::GetPrintWeight()
{
    return WeightWhenDrawn(3);
}

bool CLgvChannelBool::ExportValue(std::string& out, bool lastInRow)
{
    bool valid = false;
    const std::int32_t value = ReadExportSample(valid);
    // The cell is written even past the run, where the value reads 0, so the row keeps its
    // columns; the return tells whether it held a real sample.
    AppendExportCell(out, value != 0 ? "1" : "0", lastInRow);
    return valid;
}

int CLgvChannelBool::FindLastOn()
{
    // Steps back by the stride, so only every stride-th index from the last is tested.
    for (int index = LastIndex(); index >= 0; index -= GetStride()) {
        bool valid = false;
        if (GetSample(index, valid) != 0)
            return index;
    }
    return -1;
}

} // namespace rlx
