#pragma once

#include "channels/channel.h"
#include "channels/sample_block.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace rlx {

// A channel with stored samples: a raw array filled by the loader (or by the derived and user
// channel computations) and a filtered array filled by the filter engine. Both are lists of
// 256-sample blocks; each list remembers the block its last read used, so that sequential reads
// touch the list only once per block.
class CLgvChannelContinuous : public CLgvChannel {
public:
    CLgvChannelContinuous(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                          CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key);

    void ApplyFilter(int lastIndex, CLgvChannel* driveshaft) override;
    // Base indexes between two samples that searches may skip.
    [[nodiscard]] virtual int GetStride() const;

    // Appends to the raw or the filtered array; baseIndex is the sample's position, which decides
    // only whether the value counts in the range (not at or after a truncation point).
    void AddSample(std::int32_t value, bool toFiltered, int baseIndex);
    // Appends a switch state: any nonzero value is stored as 1.
    void AddSwitchSample(std::int32_t state, bool toFiltered, int baseIndex);

    // The sample at baseIndex (plus the shift). valid is false outside 0 to the run length; inside it
    // a sample that is not stored reads 0. When the filtered sample is wanted but not there (the
    // filter has not run, or was cancelled before reaching it) the raw one is read.
    [[nodiscard]] std::int32_t GetSample(int baseIndex, bool& valid, bool wantFiltered);
    [[nodiscard]] std::int32_t GetSample(int baseIndex, bool& valid)
    {
        return GetSample(baseIndex, valid, UsesFiltered());
    }
    // The sample after the last read, from the array the last GetSample chose, falling back to the
    // raw array where the filtered one ends. valid is false past the run, and after a read that found
    // no stored block (callers restart with GetSample).
    [[nodiscard]] std::int32_t GetNextSample(bool& valid);
    // What GetSample reads at a base index inside the run, without moving the read cursor or the block
    // caches: for readers that keep their own place (CSampleCursor).
    [[nodiscard]] std::int32_t PeekSample(int baseIndex, bool wantFiltered) const;
    // Empties the filtered array, so that the filter engine can fill it afresh; its range is the caller's.
    void DiscardFiltered();
    // Overwrites a stored sample in place; the ranges are the caller's business.
    void SetSample(int baseIndex, std::int32_t value, bool inFiltered);
    // AddSample for each of values in turn (values[n] at baseIndexes[n], increasing), for passes that
    // write many samples.
    void AddSamples(std::span<const std::int32_t> values, bool toFiltered, std::span<const std::int32_t> baseIndexes);
    // AddSamples for samples at evenly spaced base indexes, values[n] at firstBaseIndex + n * step, as a
    // loader appends the readings of a sensor (a step of 0 puts them all at one index).
    void AddSpacedSamples(std::span<const std::int32_t> values, bool toFiltered, int firstBaseIndex, int step);
    // AddSpacedSamples of convert(reading) for each of readings, at base indexes 0, 1, ..., a block at a time.
    template <class TConvert> void AddConvertedSamples(std::span<const std::int32_t> readings, TConvert&& convert)
    {
        std::array<std::int32_t, CSampleBlock::kCapacity> values{};
        for (std::size_t done = 0; done < readings.size();) {
            const std::size_t count = std::min(values.size(), readings.size() - done);
            std::transform(readings.begin() + static_cast<std::ptrdiff_t>(done),
                           readings.begin() + static_cast<std::ptrdiff_t>(done + count), values.begin(), convert);
            AddSpacedSamples(std::span(values).first(count), false, static_cast<int>(done), 1);
            done += count;
        }
    }
    // AddSpacedSamples for count samples of one value, without looking at each of them: a block at a time.
    void AddRepeatedSamples(std::int32_t value, std::size_t count, bool toFiltered, int firstBaseIndex, int step);
    // Overwrites the stored samples from firstStorageIndex on, as SetSample does one by one: samples
    // that are not stored are left alone and the ranges are the caller's business.
    void SetStoredSamples(int firstStorageIndex, std::span<const std::int32_t> values, bool inFiltered);

    // Multiplies every stored sample, raw and filtered, and the ranges by a finite factor (limited to the
    // sample range, truncated toward zero), for values calibrated after they were computed.
    void ScaleSamples(double factor);

    // Calls visit(first storage index, samples) for the stored raw samples of a storage index range,
    // one block at a time, for passes that run over many samples.
    template <class TVisit> void ForEachRawBlock(int firstStorageIndex, int lastStorageIndex, TVisit&& visit) const;
    [[nodiscard]] int GetStoredCount(bool filtered) const;
    [[nodiscard]] const CSampleBlockList& GetBlocks(bool filtered) const
    {
        return filtered ? m_filteredBlocks : m_rawBlocks;
    }

    // True when every base index has its own stored sample (ToStorageIndex is the identity).
    bool StoresEveryBaseIndex() const { return m_storageIsBaseIndex; }
    // Base samples per second of the logfile, and this channel's own samples per second.
    double GetBaseRate() const { return m_baseRate; }
    double GetRate() const { return m_rate; }
    // The base index at which the engine RPM (CID 11) last became 0.
    std::int32_t GetLastZeroIndex() const { return m_lastZeroIndex; }

protected:
    // For channels that store one sample per divisor base indexes.
    void SetRateDivisor(int divisor);
    // For channels whose one stored value serves the whole run.
    void MakeSingleValue();
    // The next sample an export writes; 0 and invalid past the run.
    [[nodiscard]] std::int32_t ReadExportSample(bool& valid);

private:
    struct SBlockCache {
        CSampleBlock* block = nullptr;
        int number = -1;
    };

    // Where a read of a base index inside the run lands: the base index after the shift, its storage
    // index, and whether in the filtered array.
    struct SReadPlace {
        int baseIndex = 0;
        int storageIndex = 0;
        bool filtered = false;
    };
    [[nodiscard]] SReadPlace PlaceOf(int baseIndex, bool wantFiltered) const;

    CSampleBlockList& List(bool filtered) { return filtered ? m_filteredBlocks : m_rawBlocks; }
    SBlockCache& Cache(bool filtered) { return filtered ? m_filteredCache : m_rawCache; }
    // The block that holds storageIndex, remembered as the list's cache; null (and the cache cleared)
    // when the list does not reach it.
    CSampleBlock* Locate(bool filtered, int storageIndex);
    std::int32_t ReadStored(bool filtered, int storageIndex);
    void WidenRange(bool filtered, std::int32_t value);
    // The engine RPM (CID 11) remembers the base index at which its value last became 0.
    void NoteEngineValue(std::int32_t value, int baseIndex);
    void NoteEngineValues(std::span<const std::int32_t> values, std::span<const std::int32_t> baseIndexes);
    // How many of the leading base indexes lie before the truncation point, so that their values count in
    // the range.
    [[nodiscard]] std::size_t CountedBefore(std::span<const std::int32_t> baseIndexes) const;
    // The same for count evenly spaced base indexes, firstBaseIndex + n * step.
    [[nodiscard]] std::size_t CountedBefore(std::size_t count, int firstBaseIndex, int step) const;
    // The last block of the list when it has room, else a new one.
    CSampleBlock& OpenBlock(bool filtered);
    // The end of AddSamples: the first counted values widen the range, and all of them are appended.
    void StoreSamples(std::span<const std::int32_t> values, bool toFiltered, std::size_t counted);
    // GetNextSample when the sample is not in the cached block.
    std::int32_t ReadNextOutsideCache(int storageIndex);

    CSampleBlockList m_rawBlocks;
    CSampleBlockList m_filteredBlocks;
    SBlockCache m_rawCache;
    SBlockCache m_filteredCache;
    double m_baseRate;
    double m_rate;
    std::int32_t m_lastValue = 0;
    std::int32_t m_lastZeroIndex = 0;
    // The array the last GetSample chose, which GetNextSample continues in.
    bool m_readFiltered = false;
    // True while ToStorageIndex is the identity, so that sequential reads need not ask it.
    bool m_storageIsBaseIndex = true;
};

inline std::int32_t CLgvChannelContinuous::GetNextSample(bool& valid)
{
    const SBlockCache& cache = Cache(m_readFiltered);
    if (cache.block == nullptr || GetCursor() >= LastIndex()) {
        valid = false;
        return 0;
    }
    const int index = GetCursor() + 1;
    SetCursor(index);
    valid = true;
    const int storageIndex = m_storageIsBaseIndex ? index : ToStorageIndex(index);
    const int position = storageIndex % CSampleBlock::kCapacity;
    if (storageIndex / CSampleBlock::kCapacity == cache.number && cache.block->Holds(position))
        return cache.block->At(position);
    return ReadNextOutsideCache(storageIndex);
}

template <class TVisit>
void CLgvChannelContinuous::ForEachRawBlock(int firstStorageIndex, int lastStorageIndex, TVisit&& visit) const
{
    constexpr std::int64_t kCapacity = CSampleBlock::kCapacity;
    const std::int64_t first = std::max(firstStorageIndex, 0);
    for (std::int64_t number = first / kCapacity; number < static_cast<std::int64_t>(m_rawBlocks.size()); ++number) {
        const std::int64_t blockStart = number * kCapacity;
        if (blockStart > lastStorageIndex)
            break;
        const std::span<const std::int32_t> samples = m_rawBlocks[static_cast<std::size_t>(number)]->Samples();
        const std::int64_t from = std::max<std::int64_t>(first - blockStart, 0);
        const std::int64_t to = std::min<std::int64_t>(std::int64_t{lastStorageIndex} - blockStart + 1,
                                                       static_cast<std::int64_t>(samples.size()));
        if (from < to)
            visit(static_cast<int>(blockStart + from),
                  samples.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    }
}

} // namespace rlx
