#include "channels/channel_continuous.h"

#include "channels/channel_frequency.h"
#include "channels/filter_engine.h"
#include "core/cid.h"
#include "core/ticks.h"

#include <limits>
#include <memory>

namespace rlx {

CLgvChannelContinuous::CLgvChannelContinuous(std::int32_t id, std::int32_t sampleType, std::string name,
                                             std::string typeKey, CLgvLogfile& logfile, bool present, bool recorded,
                                             std::int32_t reserved, std::string key)
    : CLgvChannel(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                  std::move(key)),
      m_baseRate(static_cast<double>(kTicksPerSecond) / static_cast<double>(logfile.GetTimeScale())), m_rate(m_baseRate)
{
    SetContinuous(true);
}

void CLgvChannelContinuous::ApplyFilter(int lastIndex, CLgvChannel* driveshaft)
{
    RunFilterEngine(*this, lastIndex, driveshaft);
}

int CLgvChannelContinuous::GetStride() const
{
    return 1;
}

void CLgvChannelContinuous::AddSample(std::int32_t value, bool toFiltered, int baseIndex)
{
    if (GetCid() == CID_ENGINE && value != m_lastValue) {
        m_lastValue = value;
        if (value == 0)
            m_lastZeroIndex = baseIndex;
    }
    const std::int32_t limit = GetLogfile().GetTruncationPoint();
    if (limit == 0 || baseIndex < limit)
        WidenRange(toFiltered, value);
    if (value != 0)
        MarkNonZero();
    Append(toFiltered, std::span(&value, 1));
}

void CLgvChannelContinuous::WidenRange(bool filtered, std::int32_t value)
{
    if (filtered)
        WidenFilteredRange(value);
    else
        WidenRawRange(value);
}

void CLgvChannelContinuous::Append(bool filtered, std::span<const std::int32_t> values)
{
    SampleBlockList& list = List(filtered);
    for (std::span<const std::int32_t> rest = values; !rest.empty();) {
        if (list.empty() || list.back()->IsFull())
            list.push_back(std::make_unique<CSampleBlock>());
        rest = rest.subspan(list.back()->AppendSome(rest));
    }
}

void CLgvChannelContinuous::AddSwitchSample(std::int32_t state, bool toFiltered, int baseIndex)
{
    AddSample(state != 0 ? 1 : 0, toFiltered, baseIndex);
}

std::int32_t CLgvChannelContinuous::GetSample(int baseIndex, bool& valid, bool wantFiltered)
{
    const int lastIndex = LastIndex();
    if (baseIndex < 0 || baseIndex > lastIndex) {
        valid = false;
        return 0;
    }
    valid = true;
    // A shift never leads a read out of the run.
    const int index = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{baseIndex} + GetShift(), 0, lastIndex));
    SetCursor(index);
    const int storageIndex = ToStorageIndex(index);
    m_readFiltered = wantFiltered && storageIndex >= 0 && storageIndex < GetStoredCount(true);
    return ReadStored(m_readFiltered, storageIndex);
}

void CLgvChannelContinuous::SetSample(int baseIndex, std::int32_t value, bool inFiltered)
{
    if (baseIndex < 0 || baseIndex > LastIndex())
        return;
    SetCursor(baseIndex);
    const int storageIndex = ToStorageIndex(baseIndex);
    if (CSampleBlock* block = Locate(inFiltered, storageIndex))
        block->Set(storageIndex % CSampleBlock::kCapacity, value);
}

void CLgvChannelContinuous::AddSamples(std::span<const std::int32_t> values, bool toFiltered,
                                       std::span<const std::int32_t> baseIndexes)
{
    // The engine RPM notes where it stops, sample by sample.
    if (GetCid() == CID_ENGINE) {
        for (std::size_t n = 0; n < values.size(); ++n)
            AddSample(values[n], toFiltered, baseIndexes[n]);
        return;
    }
    // Only the values before a truncation point count in the range.
    const std::int32_t limit = GetLogfile().GetTruncationPoint();
    const auto counted = static_cast<std::size_t>(
        limit == 0 ? values.size() : std::find_if(baseIndexes.begin(), baseIndexes.end(), [limit](int index) {
                                         return index >= limit;
                                     }) - baseIndexes.begin());
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();
    for (const std::int32_t value : values.first(counted)) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    if (low <= high) {
        WidenRange(toFiltered, low);
        WidenRange(toFiltered, high);
    }
    if (std::any_of(values.begin(), values.end(), [](std::int32_t value) { return value != 0; }))
        MarkNonZero();
    Append(toFiltered, values);
}

void CLgvChannelContinuous::SetStoredSamples(int firstStorageIndex, std::span<const std::int32_t> values,
                                             bool inFiltered)
{
    const SampleBlockList& list = List(inFiltered);
    for (std::size_t n = 0; n < values.size(); ++n) {
        const std::int64_t storageIndex = std::int64_t{firstStorageIndex} + static_cast<std::int64_t>(n);
        const auto number = static_cast<std::size_t>(storageIndex / CSampleBlock::kCapacity);
        if (storageIndex < 0)
            continue;
        if (number >= list.size())
            return;
        list[number]->Set(static_cast<int>(storageIndex % CSampleBlock::kCapacity), values[n]);
    }
}

int CLgvChannelContinuous::GetStoredCount(bool filtered) const
{
    const SampleBlockList& list = filtered ? m_filteredBlocks : m_rawBlocks;
    return list.empty() ? 0 : static_cast<int>(list.size() - 1) * CSampleBlock::kCapacity + list.back()->Count();
}

void CLgvChannelContinuous::SetRateDivisor(int divisor)
{
    m_rate = m_baseRate / divisor;
    m_storageIsBaseIndex = divisor == 1;
    if (CLgvChannelIsFrequency* frequency = GetFrequency())
        frequency->UpdatePulseValue();
}

void CLgvChannelContinuous::MakeSingleValue()
{
    SetContinuous(false);
    m_storageIsBaseIndex = false;
}

std::int32_t CLgvChannelContinuous::ReadExportSample(bool& valid)
{
    switch (AdvanceExportCursor()) {
    case EExportRow::First:
        return GetSample(0, valid);
    case EExportRow::Next:
        return GetNextSample(valid);
    case EExportRow::PastEnd:
        break;
    }
    valid = false;
    return 0;
}

CSampleBlock* CLgvChannelContinuous::Locate(bool filtered, int storageIndex)
{
    SBlockCache& cache = Cache(filtered);
    const SampleBlockList& list = List(filtered);
    const std::size_t number = static_cast<std::size_t>(storageIndex / CSampleBlock::kCapacity);
    if (storageIndex < 0 || number >= list.size()) {
        cache = {};
        return nullptr;
    }
    cache = {list[number].get(), static_cast<int>(number)};
    return cache.block;
}

std::int32_t CLgvChannelContinuous::ReadStored(bool filtered, int storageIndex)
{
    const CSampleBlock* block = Locate(filtered, storageIndex);
    return block ? block->At(storageIndex % CSampleBlock::kCapacity) : 0;
}

std::int32_t CLgvChannelContinuous::ReadNextOutsideCache(int storageIndex)
{
    if (m_readFiltered && storageIndex >= GetStoredCount(true))
        m_readFiltered = false;
    return ReadStored(m_readFiltered, storageIndex);
}

} // namespace rlx
