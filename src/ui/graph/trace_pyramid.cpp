#include "ui/graph/trace_pyramid.h"

#include "channels/channel_continuous.h"

#include <algorithm>
#include <array>
#include <span>

namespace rlx::ui {

namespace {

// Samples first .. last (storage indexes) of one block list, which holds them all.
void ScanList(const CSampleBlockList& list, int first, int last, SMinMax& result)
{
    constexpr int kCapacity = CSampleBlock::kCapacity;
    for (int block = first / kCapacity; block <= last / kCapacity; ++block) {
        const std::span<const std::int32_t> samples = list[static_cast<std::size_t>(block)]->Samples();
        const int from = std::max(first - block * kCapacity, 0);
        const int to = std::min(last - block * kCapacity + 1, static_cast<int>(samples.size()));
        if (from >= to)
            continue;
        // Four independent lanes, so that the comparisons need not wait for each other.
        const std::int32_t* value = samples.data() + from;
        const std::int32_t* const end = samples.data() + to;
        std::array<std::int32_t, 4> lows{result.min, result.min, result.min, result.min};
        std::array<std::int32_t, 4> highs{result.max, result.max, result.max, result.max};
        for (; end - value >= 4; value += 4) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                lows[lane] = std::min(lows[lane], value[lane]);
                highs[lane] = std::max(highs[lane], value[lane]);
            }
        }
        for (; value != end; ++value) {
            lows[0] = std::min(lows[0], *value);
            highs[0] = std::max(highs[0], *value);
        }
        const std::int32_t low = std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3]));
        const std::int32_t high = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
        result.min = low;
        result.max = high;
    }
}

} // namespace

CTracePyramid::CTracePyramid(const CLgvChannelContinuous& channel, bool wantFiltered)
    : m_channel(channel), m_wantFiltered(wantFiltered),
      m_filteredCount(wantFiltered ? channel.GetStoredCount(true) : 0), m_rawCount(channel.GetStoredCount(false)),
      m_storedCount(std::max(m_filteredCount, m_rawCount))
{
    const int groups = (m_storedCount + kGroupSamples - 1) / kGroupSamples;
    std::vector<SMinMax> level(static_cast<std::size_t>(groups));
    for (int group = 0; group < groups; ++group) {
        const int first = group * kGroupSamples;
        ScanStored(first, std::min(first + kGroupSamples, m_storedCount) - 1, level[static_cast<std::size_t>(group)]);
    }
    m_levels.push_back(std::move(level));
    while (m_levels.back().size() > 1) {
        const std::vector<SMinMax>& below = m_levels.back();
        std::vector<SMinMax> above((below.size() + 1) / 2);
        for (std::size_t n = 0; n < below.size(); ++n)
            above[n / 2].Add(below[n]);
        m_levels.push_back(std::move(above));
    }
}

int CTracePyramid::StorageIndexOf(int baseIndex) const
{
    const int lastIndex = m_channel.GetLogfile().GetRunLength();
    const int index =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{baseIndex} + m_channel.GetShift(), 0, lastIndex));
    return m_channel.ToStorageIndex(index);
}

SMinMax CTracePyramid::RangeOfBaseIndexes(int first, int last) const
{
    const int lastIndex = m_channel.GetLogfile().GetRunLength();
    first = std::max(first, 0);
    last = std::min(last, lastIndex);
    if (first > last)
        return {};
    // Every storage index maps from base indexes in order and without gaps, so a stretch of base
    // indexes reads exactly the storage indexes between those of its ends.
    return RangeOfStorage(StorageIndexOf(first), StorageIndexOf(last));
}

STraceStretch CTracePyramid::Stretch(int first, int last) const
{
    const int firstStorage = StorageIndexOf(first);
    const int lastStorage = StorageIndexOf(last);
    return {RangeOfStorage(firstStorage, lastStorage), StoredAt(firstStorage), StoredAt(lastStorage)};
}

std::int32_t CTracePyramid::ValueAt(int baseIndex) const
{
    return StoredAt(StorageIndexOf(baseIndex));
}

void CTracePyramid::Prefetch(std::span<const int> baseIndexes) const
{
    constexpr int kCapacity = CSampleBlock::kCapacity;
    for (const int baseIndex : baseIndexes) {
        const int storageIndex = StorageIndexOf(baseIndex);
        const CSampleBlockList* blocks = BlocksHolding(storageIndex);
        if (!blocks)
            continue;
        // The whole group around the index: the stretches on both sides of it scan their part of it.
        const CSampleBlock& block = *(*blocks)[static_cast<std::size_t>(storageIndex / kCapacity)];
        const std::int32_t* group = block.Samples().data() + storageIndex % kCapacity / kGroupSamples * kGroupSamples;
        __builtin_prefetch(group);
        __builtin_prefetch(group + kGroupSamples - 1);
        __builtin_prefetch(&m_levels.front()[static_cast<std::size_t>(storageIndex / kGroupSamples)]);
    }
}

const CSampleBlockList* CTracePyramid::BlocksHolding(int storageIndex) const
{
    if (storageIndex < 0)
        return nullptr;
    const bool filtered = storageIndex < m_filteredCount;
    if (!filtered && storageIndex >= m_rawCount)
        return nullptr;
    return &m_channel.GetBlocks(filtered);
}

std::int32_t CTracePyramid::StoredAt(int storageIndex) const
{
    constexpr int kCapacity = CSampleBlock::kCapacity;
    const CSampleBlockList* blocks = BlocksHolding(storageIndex);
    return blocks ? (*blocks)[static_cast<std::size_t>(storageIndex / kCapacity)]->At(storageIndex % kCapacity) : 0;
}

SMinMax CTracePyramid::RangeOfStorage(int first, int last) const
{
    SMinMax result;
    first = std::max(first, 0);
    if (first > last)
        return result;
    if (last >= m_storedCount) {
        result.Add(0); // storage the channel has not filled reads 0
        last = m_storedCount - 1;
        if (first > last)
            return result;
    }
    const int firstGroup = first / kGroupSamples;
    const int lastGroup = last / kGroupSamples;
    if (firstGroup == lastGroup) {
        ScanStored(first, last, result);
        return result;
    }
    ScanStored(first, (firstGroup + 1) * kGroupSamples - 1, result);
    ScanStored(lastGroup * kGroupSamples, last, result);
    AddGroups(firstGroup + 1, lastGroup, result);
    return result;
}

void CTracePyramid::ScanStored(int first, int last, SMinMax& result) const
{
    if (first > last)
        return;
    if (first < m_filteredCount)
        ScanList(m_channel.GetBlocks(true), first, std::min(last, m_filteredCount - 1), result);
    const int rawFirst = std::max(first, m_filteredCount);
    const int rawLast = std::min(last, m_rawCount - 1);
    if (rawFirst <= rawLast)
        ScanList(m_channel.GetBlocks(false), rawFirst, rawLast, result);
}

void CTracePyramid::AddGroups(int firstGroup, int endGroup, SMinMax& result) const
{
    // Entries [first, end) of each level, climbing while whole pairs remain.
    std::size_t first = static_cast<std::size_t>(firstGroup);
    std::size_t end = static_cast<std::size_t>(endGroup);
    for (const std::vector<SMinMax>& level : m_levels) {
        if (first >= end)
            break;
        if (first % 2 == 1)
            result.Add(level[first++]);
        if (end % 2 == 1)
            result.Add(level[--end]);
        first /= 2;
        end /= 2;
    }
}

void CTracePyramidSet::Add(const CLgvChannelContinuous& channel)
{
    m_pyramids[&channel] = std::make_shared<const CTracePyramid>(channel, channel.UsesFiltered());
}

std::shared_ptr<const CTracePyramid> CTracePyramidSet::Find(const CLgvChannel& channel) const
{
    const auto found = m_pyramids.find(&channel);
    return found != m_pyramids.end() ? found->second : nullptr;
}

} // namespace rlx::ui
