// Reading and writing for the passes of the derived computation: every pass walks the run's base
// indexes in order, reads its sources sequentially and appends its results a block at a time, so that
// a step costs a few array accesses and allocates nothing.
#pragma once

#include "channels/channel_continuous.h"
#include "channels/sample_cursor.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace rlx {

class CPrompter;

// The first of the base indexes 0, step, 2 x step ... that is at or after baseIndex (at least 0).
[[nodiscard]] inline std::int64_t FirstStepFrom(std::int64_t baseIndex, std::int64_t step)
{
    return (baseIndex + step - 1) / step * step;
}

// The samples of one channel at increasing base indexes, from the array its readers want; 0 for a
// channel that is not there. Consecutive indexes are read sequentially; a gap starts the reading afresh.
// A channel that stores fewer samples than base indexes is read once per stored sample, which holds until
// the next base index that reads another one.
class CPassReader {
public:
    explicit CPassReader(const CLgvChannelContinuous* channel)
        : m_channel(channel),
          m_holdsSamples(channel != nullptr && !channel->StoresEveryBaseIndex() && channel->GetShift() == 0)
    {
    }

    [[nodiscard]] std::int32_t At(std::int64_t baseIndex)
    {
        // The common case, tested first: the index after the one the cursor read last.
        if (baseIndex == m_cursorNext) {
            ++m_cursorNext;
            return NextFromCursor();
        }
        // Next, an index that the held sample still serves.
        if (baseIndex >= m_heldFrom && baseIndex < m_heldUntil)
            return m_held;
        return ReadAfresh(baseIndex);
    }

    // The first base index from which every read gives 0, or lastIndex + 1 when the reads up to lastIndex
    // may give another value: a channel that is not there reads 0 everywhere, and a continuous one without
    // a shift reads 0 past its stored samples.
    [[nodiscard]] std::int64_t ZeroFrom(std::int64_t lastIndex) const;

private:
    std::int32_t NextFromCursor()
    {
        std::int32_t value = 0;
        return m_cursor->Next(value) ? value : 0;
    }

    // Every other read; kept apart so that the common case stays small enough to be inlined in a pass.
    std::int32_t ReadAfresh(std::int64_t baseIndex);
    std::int32_t Held(std::int64_t baseIndex);
    [[nodiscard]] bool PastStoredSamples(int baseIndex) const;

    const CLgvChannelContinuous* m_channel;
    bool m_holdsSamples;
    std::optional<CSampleCursor> m_cursor;
    // No base index a pass reads matches until the cursor is there.
    std::int64_t m_cursorNext = std::numeric_limits<std::int64_t>::min();
    // The base indexes that m_held serves: m_heldFrom up to, not including, m_heldUntil.
    std::int64_t m_heldFrom = 0;
    std::int64_t m_heldUntil = 0;
    std::int32_t m_held = 0;
};

// Appends the samples of one channel at increasing base indexes; nothing for a channel that is not there.
// The samples reach the channel a block at a time, and at Flush, which every pass ends with.
class CPassWriter {
public:
    explicit CPassWriter(CLgvChannelContinuous* channel) : m_channel(channel) {}
    CPassWriter(const CPassWriter&) = delete;
    CPassWriter& operator=(const CPassWriter&) = delete;

    [[nodiscard]] bool Exists() const { return m_channel != nullptr; }

    // Only for a channel that is there.
    void Put(std::int64_t baseIndex, std::int32_t value)
    {
        m_values[m_count] = value;
        m_indexes[m_count] = static_cast<std::int32_t>(baseIndex);
        if (++m_count == kBuffered)
            Flush();
    }
    // Put of value at every step-th base index from first to last, for a channel that is there or not.
    void PutEach(std::int64_t first, std::int64_t last, std::int64_t step, std::int32_t value);

    // Hands what is buffered to the channel.
    void Flush();

private:
    // As much as a block holds, so that each hand-over fills blocks whole.
    static constexpr std::size_t kBuffered = CSampleBlock::kCapacity;

    CLgvChannelContinuous* m_channel;
    std::size_t m_count = 0;
    std::array<std::int32_t, kBuffered> m_values;
    std::array<std::int32_t, kBuffered> m_indexes;
};

// Where a quantity is first at its highest: the first of the highest samples above 0, or noPeak while
// none was above 0.
class CFirstPeak {
public:
    explicit CFirstPeak(std::int32_t noPeak) : m_time(noPeak) {}

    // True when value is the new highest.
    bool Add(std::int64_t t, std::int32_t value)
    {
        if (value <= m_value)
            return false;
        m_value = value;
        m_time = static_cast<std::int32_t>(t);
        return true;
    }
    [[nodiscard]] std::int32_t Time() const { return m_time; }
    [[nodiscard]] std::int32_t Value() const { return m_value; }

private:
    std::int32_t m_value = 0;
    std::int32_t m_time;
};

// The status-line texts of the derived computation: its start, the tenths of each pass as they are
// crossed, then its end.
class CPassProgress {
public:
    CPassProgress(CPrompter& prompter, std::int64_t lastIndex);

    void Start();
    // Each pass counts its tenths afresh.
    void StartPass();
    void At(std::int64_t baseIndex)
    {
        if (baseIndex >= m_nextText)
            ShowTenth(baseIndex);
    }
    // Shows what At shows for every step-th base index from first to the last one, without the steps.
    void SkipSteps(std::int64_t first, std::int64_t step);
    void Finish();

private:
    void ShowTenth(std::int64_t baseIndex);
    void Show(int percent);

    CPrompter& m_prompter;
    std::int64_t m_lastIndex;
    int m_shown = 0;
    std::int64_t m_nextText = 0;
};

} // namespace rlx
