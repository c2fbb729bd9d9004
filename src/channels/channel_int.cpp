#include "channels/channel_int.h"

#include "channels/format_width.h"
#include "core/text.h"

#include <algorithm>
#include <cstdlib>

namespace rlx {

namespace {

constexpr std::int32_t kRpmRunning = 30'009'999; // above 3000.9999
constexpr std::int32_t kRpmStopped = 100'000;    // below 10.0

// The value with decimals digits after the point; the four stored decimals are cut or padded with
// zeros. Ten decimals need more than 32 bits for the scaled fraction.
std::string FormatDecimals(std::int32_t value, int decimals)
{
    const std::int64_t magnitude = std::llabs(std::int64_t{value});
    std::int64_t fraction = magnitude % 10000;
    for (int digits = 4; digits < decimals; ++digits)
        fraction *= 10;
    for (int digits = 4; digits > decimals; --digits)
        fraction /= 10;
    std::string text = Sprintf("%s%lld.%0*lld", value < 0 ? "-" : "", static_cast<long long>(magnitude / 10000),
                               decimals, static_cast<long long>(fraction));
    // Long fractions need the room more than the leading zero.
    if (decimals > 4 && text.starts_with("0."))
        text.erase(0, 1);
    return text;
}

} // namespace

std::string CLgvChannelInt::FormatInt(int width, std::int32_t value) const
{
    if (m_decimals > 0)
        return FitToWidth(FormatDecimals(value, m_decimals), width);
    // The whole-number form is padded but never cut.
    return PadToWidth(std::to_string(value / 10000), width);
}

int CLgvChannelInt::GetPrintWeight()
{
    return WeightWhenDrawn(6);
}

bool CLgvChannelInt::ExportValue(std::string& out, bool lastInRow)
{
    bool valid = false;
    const std::int32_t value = ReadExportSample(valid);
    AppendExportCell(out, FormatInt(0, value), lastInRow);
    return valid;
}

int CLgvChannelInt::FindRpmDrop()
{
    bool running = false;
    for (int index = LastIndex(); index >= 0; index -= GetStride()) {
        bool valid = false;
        const std::int32_t value = GetSample(index, valid);
        if (value > kRpmRunning)
            running = true;
        else if (running && value < kRpmStopped)
            return index;
    }
    return -1;
}

void CLgvChannelInt::SetDecimals(int decimals)
{
    m_decimals = std::min(decimals, kMaxDecimals);
}

} // namespace rlx
