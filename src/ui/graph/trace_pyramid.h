#pragma once

#include "channels/sample_block.h"
#include "core/sample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <unordered_map>
#include <vector>

namespace rlx {
class CLgvChannel;
class CLgvChannelContinuous;
} // namespace rlx

namespace rlx::ui {

// The lowest and highest of a set of samples; empty while it holds none.
struct SMinMax {
    std::int32_t min = kSampIntMax;
    std::int32_t max = kSampIntMin;

    [[nodiscard]] bool Empty() const { return max < min; }
    void Add(std::int32_t value)
    {
        min = std::min(min, value);
        max = std::max(max, value);
    }
    void Add(const SMinMax& other)
    {
        min = std::min(min, other.min);
        max = std::max(max, other.max);
    }
    bool operator==(const SMinMax&) const = default;
};

// Allocates on cache-line edges, so that a family of pyramid entries spans the fewest lines.
template <class T> struct SLineAlignedAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    SLineAlignedAllocator() = default;
    template <class U> explicit SLineAlignedAllocator(const SLineAlignedAllocator<U>&) {}
    [[nodiscard]] T* allocate(std::size_t count)
    {
        return static_cast<T*>(::operator new(count * sizeof(T), kAlignment));
    }
    void deallocate(T* data, std::size_t) { ::operator delete(data, kAlignment); }
    bool operator==(const SLineAlignedAllocator&) const = default;
};

// What a trace draws for a stretch of samples in one pixel column: their extremes and the values at
// both ends, which join the columns either side.
struct STraceStretch {
    SMinMax extremes;
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The minimum and maximum of a channel's samples over groups of 16 stored samples, and over families
// of 16 of those (256 samples: one sample block), 16 of those, and so on up, so that the extremes of any
// stretch of samples cost a scan of the partial groups at its two ends, the partial families around
// them, and a handful of consecutive entries of one level between. Columns side by side thus read their
// middles in one stream and wait for the memory only at the families around their common edge; with
// pairs instead of families a column waited at every level it climbed. The entries and the blocks'
// addresses take a little over an eighth of the memory the samples take.
//
// Built for the array a reader wants (filtered or raw) as it stands; the channel must not change while
// the pyramid is in use, and a channel refiltered needs a new one.
class CTracePyramid {
public:
    static constexpr int kGroupSamples = 16;
    // Entries of one level that make one entry of the level above.
    static constexpr int kFamilyEntries = 16;

    CTracePyramid(const CLgvChannelContinuous& channel, bool wantFiltered);

    bool IsFor(bool wantFiltered) const { return m_wantFiltered == wantFiltered; }

    // The extremes of what GetSample (i, valid, wantFiltered) reads for the base indexes first .. last,
    // both kept inside the run; empty when first > last.
    [[nodiscard]] SMinMax RangeOfBaseIndexes(int first, int last) const;
    // The same with the values read at first and at last; first <= last inside the run.
    [[nodiscard]] STraceStretch Stretch(int first, int last) const;
    // The value GetSample reads at a base index inside the run.
    [[nodiscard]] std::int32_t ValueAt(int baseIndex) const;
    // Starts fetching from memory what the stretches that end or start at a base index inside the run
    // read around it, so that the columns fetched ahead wait for the memory together.
    void Prefetch(int baseIndex) const;

private:
    // The storage index a read of baseIndex lands on, after the channel's shift.
    [[nodiscard]] int StorageIndexOf(int baseIndex) const;
    [[nodiscard]] SMinMax RangeOfStorage(int first, int last) const;
    [[nodiscard]] std::int32_t StoredAt(int storageIndex) const;
    // The block slots of the array that holds a storage index; null where it reads 0.
    [[nodiscard]] const std::vector<const std::int32_t*>* SlotsHolding(int storageIndex) const;
    // Samples first .. last of the stored array, straight from the blocks.
    void ScanStored(int first, int last, SMinMax& result) const;
    void AddGroups(int firstGroup, int endGroup, SMinMax& result) const;

    const CLgvChannelContinuous& m_channel;
    bool m_wantFiltered;
    // Storage indexes below this read the filtered array, the rest the raw one.
    int m_filteredCount;
    int m_rawCount;
    // Storage indexes at and after this hold nothing and read 0.
    int m_storedCount;
    // The first sample slot of every block of the filtered and of the raw array.
    std::vector<const std::int32_t*> m_filteredSlots;
    std::vector<const std::int32_t*> m_rawSlots;
    // Level 0: one entry per group of storage indexes; an entry of level n + 1 covers a family of level n.
    using CLevel = std::vector<SMinMax, SLineAlignedAllocator<SMinMax>>;
    std::vector<CLevel> m_levels;
};

// Pyramids built ahead of the first paint, while the loading thread still owns the logfile, so that the
// traces drawn from them need not build their own on the GUI thread.
class CTracePyramidSet {
public:
    // Builds the channel's pyramid for the array it reads now.
    void Add(const CLgvChannelContinuous& channel);
    // The channel's pyramid; null when none was built for it.
    [[nodiscard]] std::shared_ptr<const CTracePyramid> Find(const CLgvChannel& channel) const;

private:
    std::unordered_map<const CLgvChannel*, std::shared_ptr<const CTracePyramid>> m_pyramids;
};

} // namespace rlx::ui
