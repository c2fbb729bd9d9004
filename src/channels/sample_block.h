#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace rlx {

// A fixed run of stored samples. A channel keeps its samples in a list of these, so appending never
// moves what is already stored and a run of any length needs no contiguous array. Only the first Count()
// samples are ever read, so a new block need not be cleared: make it with MakeSampleBlock.
class CSampleBlock {
public:
    static constexpr int kCapacity = 256;

    [[nodiscard]] int Count() const { return m_count; }
    [[nodiscard]] bool IsFull() const { return m_count == kCapacity; }

    // Appends as many of values as there is room for; how many that was.
    std::size_t AppendSome(std::span<const std::int32_t> values)
    {
        const std::size_t taken = std::min(values.size(), static_cast<std::size_t>(kCapacity - m_count));
        std::copy_n(values.begin(), taken, m_samples.begin() + m_count);
        m_count += static_cast<std::int32_t>(taken);
        return taken;
    }

    [[nodiscard]] bool Holds(int position) const
    {
        return static_cast<unsigned>(position) < static_cast<unsigned>(m_count);
    }

    // Positions at or beyond the count hold nothing yet and read as 0.
    [[nodiscard]] std::int32_t At(int position) const
    {
        return Holds(position) ? m_samples[static_cast<std::size_t>(position)] : 0;
    }

    // Overwrites a stored sample; a position that holds nothing is left alone.
    void Set(int position, std::int32_t value)
    {
        if (Holds(position))
            m_samples[static_cast<std::size_t>(position)] = value;
    }

    // Appends one sample to a block that is not full.
    void Push(std::int32_t value) { m_samples[static_cast<std::size_t>(m_count++)] = value; }

    [[nodiscard]] std::span<const std::int32_t> Samples() const
    {
        return {m_samples.data(), static_cast<std::size_t>(m_count)};
    }

private:
    std::int32_t m_count = 0;
    std::array<std::int32_t, kCapacity> m_samples;
};

// An empty block, its sample slots left as they come: a run of an hour fills a hundred megabytes of them.
[[nodiscard]] inline std::unique_ptr<CSampleBlock> MakeSampleBlock()
{
    return std::make_unique_for_overwrite<CSampleBlock>();
}

// The blocks of one sample array, in storage order; a block is reached by its number in O(1).
using SampleBlockList = std::vector<std::unique_ptr<CSampleBlock>>;

} // namespace rlx
