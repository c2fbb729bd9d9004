/*
 * Stores a channel's samples in two block lists, raw and filtered, and reads them back by base
 * index. Appends go through OpenBlock, which fills the last block before opening a new one. Batch
 * appends take each block's sample range, both to widen the channel range over values before the
 * truncation point and to append all-zero runs with AppendZeros instead of Append. Reads map a
 * base index through the shift and ToStorageIndex, fall back from filtered to raw where the
 * filtered list ends, and remember the block used in a per-list cache that GetNextSample continues
 * from. The engine channel also tracks the base index where its value last fell to 0.
 */
#include "channels/channel_continuous.h"

#include "channels/channel_frequency.h"
#include "channels/filter_engine.h"
#include "core/cid.h"
#include "core/ticks.h"

#include <cmath>
#include <limits>
#include <memory>

namespace rlx {
namespace {

// The lowest and the highest of some samples; low lies above high when there are none.
struct SSampleRange {
    // Starting at the opposite extremes lets the first value set both bounds: after a single 5,
    // low and high are both 5.
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();

    [[nodiscard]] bool IsEmpty() const { return low > high; }
    // Samples are not all 0 exactly when the lowest lies below 0 or the highest above it.
    [[nodiscard]] bool HoldsNonZero() const { return low < 0 || high > 0; }
    // Widening by an empty range changes nothing, since its low is the largest int32 and its high
    // the smallest.
    void Widen(const SSampleRange& other)
    {
        low = std::min(low, other.low);
        high = std::max(high, other.high);
    }
};

// Templated on the extent so that a fixed-extent span keeps its loop count known at compile time.
template <std::size_t TExtent> SSampleRange SampleRangeOfRun(std::span<const std::int32_t, TExtent> samples)
{
    SSampleRange range;
    for (const std::int32_t value : samples) {
        range.low = std::min(range.low, value);
        range.high = std::max(range.high, value);
    }
    return range;
}

// Runs of a fixed length have a loop count the compiler knows, which lets it take several samples per
// instruction at any optimisation level.
constexpr std::size_t kRunLength = 64;

// A run of zeros, the common case while the car stands, is told by a cheaper look than its range.
SSampleRange SampleRangeOfFullRun(std::span<const std::int32_t, kRunLength> run)
{
    // The OR of all values is 0 only when every value is 0, because any nonzero value sets at
    // least one bit.
    std::int32_t anyBits = 0;
    for (const std::int32_t value : run)
        anyBits |= value;
    return anyBits == 0 ? SSampleRange{0, 0} : SampleRangeOfRun(run);
}

// Every stored sample passes through here.
SSampleRange SampleRangeOf(std::span<const std::int32_t> samples)
{
    SSampleRange range;
    // With 150 samples, two full runs of 64 go through SampleRangeOfFullRun and the last 22
    // through SampleRangeOfRun; an empty tail yields an empty range, which Widen ignores.
    for (; samples.size() >= kRunLength; samples = samples.subspan(kRunLength))
        range.Widen(SampleRangeOfFullRun(samples.first<kRunLength>()));
    range.Widen(SampleRangeOfRun(samples));
    return range;
}

} // namespace

CLgvChannelContinuous::CLgvChannelContinuous(std::int32_t id, std::int32_t sampleType, std::string name,
                                             std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                             std::int32_t reserved, std::string key)
    : CLgvChannel(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                  std::move(key)),
      m_baseRate(static_cast<double>(kTicksPerSecond) / static_cast<double>(logfile.GetTimeScale())), m_rate(m_baseRate)
{
    // MakeSingleValue is the way back to a non-continuous channel.
    SetContinuous(true);
}

void CLgvChannelContinuous::ApplyFilter(int lastIndex, CLgvChannel* driveshaft)
{
    RunFilterEngine(*this, lastIndex, driveshaft);
}

void CLgvChannelContinuous::DiscardFiltered()
{
    // The caches and the array choice are reset along with the list, so that neither cache names a
    // block from the cleared list and GetNextSample continues in the raw array.
    m_filteredBlocks.Clear();
    m_filteredCache = {};
    m_readFiltered = false;
}

int CLgvChannelContinuous::GetStride() const
{
    return 1;
}

void CLgvChannelContinuous::AddSample(std::int32_t value, bool toFiltered, int baseIndex)
{
    // The engine note comes before the truncation check, so it sees values at any base index.
    if (GetCid() == CID_ENGINE)
        NoteEngineValue(value, baseIndex);
    const std::int32_t limit = GetLogfile().GetTruncationPoint();
    // A limit of 0 means no truncation. Values at or after the limit are still stored but leave
    // the range alone.
    if (limit == 0 || baseIndex < limit)
        WidenRange(toFiltered, value);
    if (value != 0)
        MarkNonZero();
    OpenBlock(toFiltered).Push(value);
}

void CLgvChannelContinuous::NoteEngineValue(std::int32_t value, int baseIndex)
{
    // Only changes are noted, so the stored index is where a run of zeros began. For values 5, 0,
    // 0 at base indexes 10, 11 and 12, m_lastZeroIndex ends at 11.
    if (value == m_lastValue)
        return;
    m_lastValue = value;
    if (value == 0)
        m_lastZeroIndex = baseIndex;
}

void CLgvChannelContinuous::WidenRange(bool filtered, std::int32_t value)
{
    if (filtered)
        WidenFilteredRange(value);
    else
        WidenRawRange(value);
}

void CLgvChannelContinuous::NoteEngineValues(std::span<const std::int32_t> values,
                                             std::span<const std::int32_t> baseIndexes)
{
    if (GetCid() != CID_ENGINE)
        return;
    for (std::size_t n = 0; n < values.size(); ++n)
        NoteEngineValue(values[n], baseIndexes[n]);
}

CSampleBlock& CLgvChannelContinuous::OpenBlock(bool filtered)
{
    CSampleBlockList& list = List(filtered);
    return list.empty() || list.back()->IsFull() ? list.AddBlock() : *list.back();
}

void CLgvChannelContinuous::AddSwitchSample(std::int32_t state, bool toFiltered, int baseIndex)
{
    AddSample(state != 0 ? 1 : 0, toFiltered, baseIndex);
}

std::int32_t CLgvChannelContinuous::GetSample(int baseIndex, bool& valid, bool wantFiltered)
{
    const int lastIndex = LastIndex();
    // An index outside the run leaves the cursor and the array choice as they were.
    if (baseIndex < 0 || baseIndex > lastIndex) {
        valid = false;
        return 0;
    }
    valid = true;
    const SReadPlace place = PlaceOf(baseIndex, wantFiltered);
    // The cursor takes the shifted index, so GetNextSample continues from the sample actually
    // read.
    SetCursor(place.baseIndex);
    m_readFiltered = place.filtered;
    return ReadStored(place.filtered, place.storageIndex);
}

CLgvChannelContinuous::SReadPlace CLgvChannelContinuous::PlaceOf(int baseIndex, bool wantFiltered) const
{
    // A shift never leads a read out of the run.
    const int index = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{baseIndex} + GetShift(), 0, LastIndex()));
    const int storageIndex = ToStorageIndex(index);
    // If the filtered list holds 300 samples, storage index 310 is read from the raw list even
    // when the filtered one is wanted.
    return {index, storageIndex, wantFiltered && storageIndex >= 0 && storageIndex < GetStoredCount(true)};
}

std::int32_t CLgvChannelContinuous::PeekSample(int baseIndex, bool wantFiltered) const
{
    const SReadPlace place = PlaceOf(baseIndex, wantFiltered);
    const CSampleBlockList& list = GetBlocks(place.filtered);
    // Looked up without Locate, so neither cache changes and the method can stay const.
    const auto number = static_cast<std::size_t>(place.storageIndex / CSampleBlock::kCapacity);
    if (place.storageIndex < 0 || number >= list.size())
        return 0;
    return list[number]->At(place.storageIndex % CSampleBlock::kCapacity);
}

void CLgvChannelContinuous::SetSample(int baseIndex, std::int32_t value, bool inFiltered)
{
    if (baseIndex < 0 || baseIndex > LastIndex())
        return;
    // Unlike GetSample, no shift is applied, and an index beyond the stored samples writes
    // nothing.
    SetCursor(baseIndex);
    const int storageIndex = ToStorageIndex(baseIndex);
    if (CSampleBlock* block = Locate(inFiltered, storageIndex))
        block->Set(storageIndex % CSampleBlock::kCapacity, value);
}

void CLgvChannelContinuous::AddSamples(std::span<const std::int32_t> values, bool toFiltered,
                                       std::span<const std::int32_t> baseIndexes)
{
    NoteEngineValues(values, baseIndexes);
    StoreSamples(values, toFiltered, CountedBefore(baseIndexes));
}

std::size_t CLgvChannelContinuous::CountedBefore(std::span<const std::int32_t> baseIndexes) const
{
    const std::int32_t limit = GetLogfile().GetTruncationPoint();
    if (limit == 0)
        return baseIndexes.size();
    // Because the base indexes increase, the first one at or after the limit divides counted
    // values from uncounted ones.
    return static_cast<std::size_t>(
        std::find_if(baseIndexes.begin(), baseIndexes.end(), [limit](int index) { return index >= limit; }) -
        baseIndexes.begin());
}

void CLgvChannelContinuous::AddSpacedSamples(std::span<const std::int32_t> values, bool toFiltered, int firstBaseIndex,
                                             int step)
{
    const auto indexOf = [firstBaseIndex, step](std::size_t n) {
        // Computed in 64 bits so that a large n times step cannot overflow int.
        return std::int64_t{firstBaseIndex} + static_cast<std::int64_t>(n) * step;
    };
    if (GetCid() == CID_ENGINE) {
        for (std::size_t n = 0; n < values.size(); ++n)
            NoteEngineValue(values[n], static_cast<int>(indexOf(n)));
    }
    StoreSamples(values, toFiltered, CountedBefore(values.size(), firstBaseIndex, step));
}

std::size_t CLgvChannelContinuous::CountedBefore(std::size_t count, int firstBaseIndex, int step) const
{
    // The values before the first one at or after a truncation point count in the range.
    const std::int64_t limit = GetLogfile().GetTruncationPoint();
    if (limit != 0 && firstBaseIndex >= limit)
        return 0;
    // Ceiling division: with a limit of 100, a first index of 90 and a step of 3, (100 − 90 + 2) /
    // 3 = 4 values, at indexes 90, 93, 96 and 99, count. A step of 0 or below never reaches the
    // limit, so all count.
    if (limit != 0 && step > 0)
        return std::min(count, static_cast<std::size_t>((limit - firstBaseIndex + step - 1) / step));
    return count;
}

void CLgvChannelContinuous::AddRepeatedSamples(std::int32_t value, std::size_t count, bool toFiltered,
                                               int firstBaseIndex, int step)
{
    if (count == 0)
        return;
    // The engine notes only where its value changes.
    if (GetCid() == CID_ENGINE)
        NoteEngineValue(value, firstBaseIndex);
    // One value stands for all of them, so a single widening is enough whenever any of them lie
    // before the limit.
    if (CountedBefore(count, firstBaseIndex, step) > 0)
        WidenRange(toFiltered, value);
    if (value != 0)
        MarkNonZero();
    while (count > 0) {
        CSampleBlock& block = OpenBlock(toFiltered);
        // Each pass fills whatever room the open block has left, then OpenBlock starts a new block
        // for the rest.
        const std::size_t taken = std::min(count, block.Room());
        block.AppendRepeated(value, taken);
        count -= taken;
    }
}

void CLgvChannelContinuous::StoreSamples(std::span<const std::int32_t> values, bool toFiltered, std::size_t counted)
{
    // A block at a time: the range of what goes into a block also tells whether there is anything but
    // zeros to write.
    while (!values.empty()) {
        CSampleBlock& block = OpenBlock(toFiltered);
        const std::span<const std::int32_t> taken = values.first(std::min(values.size(), block.Room()));
        // counted applies across the whole call, so it is spent block by block: with 300 counted
        // values and blocks of 256, the first block counts all its values and the second counts
        // 44.
        const std::size_t takenCounted = std::min(taken.size(), counted);
        const SSampleRange countedRange = SampleRangeOf(taken.first(takenCounted));
        if (!countedRange.IsEmpty()) {
            WidenRange(toFiltered, countedRange.low);
            WidenRange(toFiltered, countedRange.high);
        }
        // When the counted part already holds a nonzero value, the short-circuit skips scanning
        // the rest.
        if (countedRange.HoldsNonZero() || SampleRangeOf(taken.subspan(takenCounted)).HoldsNonZero()) {
            MarkNonZero();
            block.Append(taken);
        } else {
            block.AppendZeros(taken.size());
        }
        counted -= takenCounted;
        values = values.subspan(taken.size());
    }
}

void CLgvChannelContinuous::SetStoredSamples(int firstStorageIndex, std::span<const std::int32_t> values,
                                             bool inFiltered)
{
    const CSampleBlockList& list = List(inFiltered);
    for (std::size_t n = 0; n < values.size(); ++n) {
        const std::int64_t storageIndex = std::int64_t{firstStorageIndex} + static_cast<std::int64_t>(n);
        const auto number = static_cast<std::size_t>(storageIndex / CSampleBlock::kCapacity);
        // Negative indexes are skipped. Past the end of the list, every later index lies further
        // out, so the loop stops.
        if (storageIndex < 0)
            continue;
        if (number >= list.size())
            return;
        list[number]->Set(static_cast<int>(storageIndex % CSampleBlock::kCapacity), values[n]);
    }
}

void CLgvChannelContinuous::ScaleSamples(double factor)
{
    // A factor that is no finite number has no sensible product: the samples become 0.
    const double finite = std::isfinite(factor) ? factor : 0.0;
    const auto scale = [finite](std::int32_t value) {
        // The product is clamped to the sample limits in double, then truncated toward zero by the
        // cast: 3 × 0.5 gives 1 and −3 × 0.5 gives −1.
        return static_cast<std::int32_t>(std::clamp(value * finite, double{kSampIntMin}, double{kSampIntMax}));
    };
    for (const bool filtered : {false, true}) {
        for (CSampleBlock* block : List(filtered)) {
            // Any factor leaves a 0 at 0, and a 0 left unwritten costs no memory.
            if (!block->MayHoldNonZero())
                continue;
            for (std::int32_t& sample : block->WritableSamples()) {
                if (sample != 0)
                    sample = scale(sample);
            }
        }
    }
    // The ranges go through the same function, so they stay consistent with the scaled samples.
    ScaleRanges(scale);
}

int CLgvChannelContinuous::GetStoredCount(bool filtered) const
{
    const CSampleBlockList& list = filtered ? m_filteredBlocks : m_rawBlocks;
    // Every block but the last is full. With three blocks, the last holding 10 samples, the count
    // is 2 × kCapacity + 10.
    return list.empty() ? 0 : static_cast<int>(list.size() - 1) * CSampleBlock::kCapacity + list.back()->Count();
}

void CLgvChannelContinuous::SetRateDivisor(int divisor)
{
    m_rate = m_baseRate / divisor;
    // Only a divisor of 1 keeps storage indexes equal to base indexes; any other divisor makes
    // GetNextSample ask ToStorageIndex.
    m_storageIsBaseIndex = divisor == 1;
    // A frequency channel derives its pulse value from the rate, so it is refreshed here.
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
        // The first row reads through GetSample, which sets the cursor and the block cache; later
        // rows continue from them.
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
    const CSampleBlockList& list = List(filtered);
    const std::size_t number = static_cast<std::size_t>(storageIndex / CSampleBlock::kCapacity);
    if (storageIndex < 0 || number >= list.size()) {
        // Clearing the cache makes the next GetNextSample report invalid, so the caller has to
        // restart with GetSample.
        cache = {};
        return nullptr;
    }
    cache = {list[number], static_cast<int>(number)};
    return cache.block;
}

std::int32_t CLgvChannelContinuous::ReadStored(bool filtered, int storageIndex)
{
    const CSampleBlock* block = Locate(filtered, storageIndex);
    return block ? block->At(storageIndex % CSampleBlock::kCapacity) : 0;
}

std::int32_t CLgvChannelContinuous::ReadNextOutsideCache(int storageIndex)
{
    // The filtered list can be shorter than the raw one; once a sequential read passes its end, it
    // continues in the raw list for the rest of the sequence.
    if (m_readFiltered && storageIndex >= GetStoredCount(true))
        m_readFiltered = false;
    return ReadStored(m_readFiltered, storageIndex);
}

} // namespace rlx
