#include "ui/graph/trace_pyramid.h"

#include "channels/channel_continuous.h"

#include <algorithm>
#include <array>
#include <span>

namespace rlx::ui {

namespace {

constexpr int kCapacity = CSampleBlock::kCapacity;

// The first sample slot of every block of a list. Reads go straight to the samples rather than through
// the block that points to them, which would add a wait for memory in front of every one; the stored
// counts say which slots hold samples (all of them in every block but the last).
std::vector<const std::int32_t*> SlotsOfBlocks(const CSampleBlockList& list)
{
    std::vector<const std::int32_t*> slots;
    slots.reserve(list.size());
    for (const CSampleBlock* block : list)
        slots.push_back(block->Samples().data());
    return slots;
}

// Samples first .. last (storage indexes) of one array, which holds them all.
void ScanSlots(std::span<const std::int32_t* const> blockSlots, int first, int last, SMinMax& result)
{
    for (int block = first / kCapacity; block <= last / kCapacity; ++block) {
        const std::int32_t* const slots = blockSlots[static_cast<std::size_t>(block)];
        const int from = std::max(first - block * kCapacity, 0);
        const int to = std::min(last - block * kCapacity + 1, kCapacity);
        // Four independent lanes, so that the comparisons need not wait for each other.
        const std::int32_t* value = slots + from;
        const std::int32_t* const end = slots + to;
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

void AddEntries(std::span<const SMinMax> entries, SMinMax& result)
{
    for (const SMinMax& entry : entries)
        result.Add(entry);
}

// Starts fetching every cache line of bytes first .. last.
void PrefetchLines(const void* first, const void* last)
{
    constexpr std::ptrdiff_t kLine = 64;
    const char* const end = static_cast<const char*>(last);
    for (const char* line = static_cast<const char*>(first); line < end; line += kLine)
        __builtin_prefetch(line);
    __builtin_prefetch(end);
}

} // namespace

CTracePyramid::CTracePyramid(const CLgvChannelContinuous& channel, bool wantFiltered)
    : m_channel(channel), m_wantFiltered(wantFiltered),
      m_filteredCount(wantFiltered ? channel.GetStoredCount(true) : 0), m_rawCount(channel.GetStoredCount(false)),
      m_storedCount(std::max(m_filteredCount, m_rawCount)),
      m_filteredSlots(wantFiltered ? SlotsOfBlocks(channel.GetBlocks(true)) : std::vector<const std::int32_t*>{}),
      m_rawSlots(SlotsOfBlocks(channel.GetBlocks(false)))
{
    const int groups = (m_storedCount + kGroupSamples - 1) / kGroupSamples;
    CLevel level(static_cast<std::size_t>(groups));
    for (int group = 0; group < groups; ++group) {
        const int first = group * kGroupSamples;
        ScanStored(first, std::min(first + kGroupSamples, m_storedCount) - 1, level[static_cast<std::size_t>(group)]);
    }
    m_levels.push_back(std::move(level));
    // A level without a whole family is read entry by entry and needs none above it.
    while (m_levels.back().size() >= static_cast<std::size_t>(kFamilyEntries)) {
        const CLevel& below = m_levels.back();
        CLevel above((below.size() + kFamilyEntries - 1) / kFamilyEntries);
        for (std::size_t n = 0; n < below.size(); ++n)
            above[n / kFamilyEntries].Add(below[n]);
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

void CTracePyramid::Prefetch(int baseIndex) const
{
    const int storageIndex = StorageIndexOf(baseIndex);
    const std::vector<const std::int32_t*>* slots = SlotsHolding(storageIndex);
    if (!slots)
        return;
    // The stretches on both sides of the index scan their part of its group and of its family.
    const std::int32_t* group = (*slots)[static_cast<std::size_t>(storageIndex / kCapacity)] +
                                storageIndex % kCapacity / kGroupSamples * kGroupSamples;
    PrefetchLines(group, group + kGroupSamples - 1);
    const CLevel& groups = m_levels.front();
    const std::size_t family = static_cast<std::size_t>(storageIndex / kGroupSamples / kFamilyEntries * kFamilyEntries);
    PrefetchLines(&groups[family], &groups[std::min(family + kFamilyEntries, groups.size()) - 1]);
}

const std::vector<const std::int32_t*>* CTracePyramid::SlotsHolding(int storageIndex) const
{
    if (storageIndex < 0)
        return nullptr;
    const bool filtered = storageIndex < m_filteredCount;
    if (!filtered && storageIndex >= m_rawCount)
        return nullptr;
    return filtered ? &m_filteredSlots : &m_rawSlots;
}

std::int32_t CTracePyramid::StoredAt(int storageIndex) const
{
    const std::vector<const std::int32_t*>* slots = SlotsHolding(storageIndex);
    return slots ? (*slots)[static_cast<std::size_t>(storageIndex / kCapacity)][storageIndex % kCapacity] : 0;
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
        ScanSlots(m_filteredSlots, first, std::min(last, m_filteredCount - 1), result);
    const int rawFirst = std::max(first, m_filteredCount);
    const int rawLast = std::min(last, m_rawCount - 1);
    if (rawFirst <= rawLast)
        ScanSlots(m_rawSlots, rawFirst, rawLast, result);
}

void CTracePyramid::AddGroups(int firstGroup, int endGroup, SMinMax& result) const
{
    constexpr std::size_t kFamily = kFamilyEntries;
    // Entries [first, end) of each level: the partial families at both ends from the level itself, the
    // whole families between them from the level above.
    std::size_t first = static_cast<std::size_t>(firstGroup);
    std::size_t end = static_cast<std::size_t>(endGroup);
    for (const CLevel& level : m_levels) {
        if (first >= end)
            break;
        const std::size_t firstWhole = (first + kFamily - 1) / kFamily * kFamily;
        const std::size_t endWhole = end / kFamily * kFamily;
        if (firstWhole >= endWhole) {
            AddEntries(std::span(level).subspan(first, end - first), result);
            break;
        }
        AddEntries(std::span(level).subspan(first, firstWhole - first), result);
        AddEntries(std::span(level).subspan(endWhole, end - endWhole), result);
        first = firstWhole / kFamily;
        end = endWhole / kFamily;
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
