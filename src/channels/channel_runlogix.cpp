#include "channels/channel_runlogix.h"

#include "channels/format_width.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace rlx {

namespace {

// In 64 bits so that no base index overflows on the way.
int RunlogixStorageIndex(int baseIndex, int divisor)
{
    const std::int64_t index = baseIndex;
    return static_cast<int>(index > 0 ? (index + divisor - 1) / divisor : index / divisor);
}

// Storage index s serves base indexes (s - 1) x divisor + 1 to s x divisor, so from base index 0 on the
// next one is found without stepping through the indexes: a sequential reader asks once per stored sample.
// Below 0 the truncating division makes the spans uneven, and past the highest index no step fits an int:
// those are stepped.
std::optional<int> RunlogixNextIndex(int baseIndex, int divisor)
{
    constexpr int kHighestIndex = std::numeric_limits<int>::max();
    if (baseIndex < 0 || baseIndex == kHighestIndex)
        return std::nullopt;
    const std::int64_t next = std::int64_t{RunlogixStorageIndex(baseIndex, divisor)} * divisor + 1;
    return static_cast<int>(std::min<std::int64_t>(next, kHighestIndex));
}

} // namespace

int CLgvChannelRunlogixIntVarRate::GetSampleDivisor() const
{
    return m_divisor;
}

int CLgvChannelRunlogixIntVarRate::ToStorageIndex(int baseIndex) const
{
    return RunlogixStorageIndex(baseIndex, m_divisor);
}

int CLgvChannelRunlogixIntVarRate::NextIndex(int baseIndex) const
{
    if (const std::optional<int> next = RunlogixNextIndex(baseIndex, m_divisor))
        return *next;
    return StepToOtherStorage(baseIndex, +1);
}

int CLgvChannelRunlogixIntVarRate::PreviousIndex(int baseIndex) const
{
    return StepToOtherStorage(baseIndex, -1);
}

int CLgvChannelRunlogixIntVarRate::GetStride() const
{
    return m_divisor;
}

void CLgvChannelRunlogixIntVarRate::SetDivisor(int divisor)
{
    m_divisor = std::max(divisor, 1);
    SetRateDivisor(m_divisor);
}

CLgvChannelRunlogixFreqVarRate::CLgvChannelRunlogixFreqVarRate(std::int32_t id, std::int32_t sampleType,
                                                               std::string name, std::string typeKey,
                                                               CLgvRun& logfile, bool present, bool recorded,
                                                               std::int32_t reserved, std::string key,
                                                               double pulsesPerRev)
    : CLgvChannelRunlogixIntVarRate(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded,
                                    reserved, std::move(key)),
      CLgvChannelIsFrequency(*this, pulsesPerRev)
{
}

std::string CLgvChannelRunlogixBoolVarRate::FormatBool(int width, std::int32_t value) const
{
    return FormatState(width, value, false);
}

int CLgvChannelRunlogixBoolVarRate::GetSampleDivisor() const
{
    return m_divisor;
}

int CLgvChannelRunlogixBoolVarRate::ToStorageIndex(int baseIndex) const
{
    return RunlogixStorageIndex(baseIndex, m_divisor);
}

int CLgvChannelRunlogixBoolVarRate::NextIndex(int baseIndex) const
{
    if (const std::optional<int> next = RunlogixNextIndex(baseIndex, m_divisor))
        return *next;
    return StepToOtherStorage(baseIndex, +1);
}

int CLgvChannelRunlogixBoolVarRate::PreviousIndex(int baseIndex) const
{
    return StepToOtherStorage(baseIndex, -1);
}

int CLgvChannelRunlogixBoolVarRate::GetStride() const
{
    return m_divisor;
}

std::string CLgvChannelRunlogixBoolVarRate::FormatState(int width, std::int32_t value, bool compact) const
{
    if (compact)
        return FormatCompact(width, value);
    return FitToWidth(value != 0 ? m_onText : m_offText, width);
}

void CLgvChannelRunlogixBoolVarRate::SetDivisor(int divisor)
{
    m_divisor = std::max(divisor, 1);
    SetRateDivisor(m_divisor);
}

void CLgvChannelRunlogixBoolVarRate::SetStateLabels(std::string offText, std::string onText)
{
    m_offText = std::move(offText);
    m_onText = std::move(onText);
}

} // namespace rlx
