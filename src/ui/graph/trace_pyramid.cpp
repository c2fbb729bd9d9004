#include "ui/graph/trace_pyramid.h"

#include "channels/channel_continuous.h"

#include <algorithm>
#include <span>

namespace rlx::ui {

namespace {

// Samples first .. last (storage indexes) of one block list, which holds them all.
void ScanList(const SampleBlockList& list, int first, int last, SMinMax& result)
{
    constexpr int kCapacity = CSampleBlock::kCapacity;
    for (int block = first / kCapacity; block <= last / kCapacity; ++block) {
        const std::span<const std::int32_t> samples = list[static_cast<std::size_t>(block)]->Samples();
        const int from = std::max(first - block * kCapacity, 0);
        const int to = std::min(last - block * kCapacity + 1, static_cast<int>(samples.size()));
        if (from >= to)
            continue;
        const auto [low, high] = std::minmax_element(samples.begin() + from, samples.begin() + to);
        result.min = std::min(result.min, *low);
        result.max = std::max(result.max, *high);
    }
}

} // namespace

CTracePyramid::CTracePyramid(const CLgvChannelContinuous& channel, bool wantFiltered)
    : m_channel(channel), m_wantFiltered(wantFiltered),
      m_filteredCount(wantFiltered ? channel.GetStoredCount(true) : 0), m_rawCount(channel.GetStoredCount(false)),
      m_storedCount(std::max(m_filteredCount, m_rawCount))
{
    const int blocks = (m_storedCount + kBlockSamples - 1) / kBlockSamples;
    std::vector<SMinMax> level(static_cast<std::size_t>(blocks));
    for (int block = 0; block < blocks; ++block) {
        const int first = block * kBlockSamples;
        ScanStored(first, std::min(first + kBlockSamples, m_storedCount) - 1, level[static_cast<std::size_t>(block)]);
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

std::int32_t CTracePyramid::ValueAt(int baseIndex) const
{
    return m_channel.PeekSample(baseIndex, m_wantFiltered);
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
    const int firstBlock = first / kBlockSamples;
    const int lastBlock = last / kBlockSamples;
    if (firstBlock == lastBlock) {
        ScanStored(first, last, result);
        return result;
    }
    ScanStored(first, (firstBlock + 1) * kBlockSamples - 1, result);
    ScanStored(lastBlock * kBlockSamples, last, result);
    AddBlocks(firstBlock + 1, lastBlock, result);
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

void CTracePyramid::AddBlocks(int firstBlock, int endBlock, SMinMax& result) const
{
    // Entries [first, end) of each level, climbing while whole pairs remain.
    std::size_t first = static_cast<std::size_t>(firstBlock);
    std::size_t end = static_cast<std::size_t>(endBlock);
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

} // namespace rlx::ui
