#pragma once

#include "platform/bulk_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace rlx {

// A fixed run of stored samples. A channel keeps its samples in a list of these, so appending never
// moves what is already stored and a run of any length needs no contiguous array. Only the first Count()
// samples are ever read, so a new block leaves its sample slots as they come.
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

// Blocks live in chunks that are released whole, never one by one.
static_assert(std::is_trivially_destructible_v<CSampleBlock>);

// The blocks of one sample array, in storage order; a block is reached by its number in O(1). Blocks are
// carved from chunks of memory that double in size up to a huge page, so an hour of samples costs a few
// dozen allocations instead of one per block, and a chunk's untouched tail costs no resident memory.
class CSampleBlockList {
public:
    using const_iterator = std::vector<CSampleBlock*>::const_iterator;

    CSampleBlockList() = default;
    // Blocks are handed out from the list's own chunks, so the list stays where it was made.
    CSampleBlockList(const CSampleBlockList&) = delete;
    CSampleBlockList& operator=(const CSampleBlockList&) = delete;

    [[nodiscard]] std::size_t size() const { return m_blocks.size(); }
    [[nodiscard]] bool empty() const { return m_blocks.empty(); }
    [[nodiscard]] CSampleBlock* operator[](std::size_t number) const { return m_blocks[number]; }
    [[nodiscard]] CSampleBlock* back() const { return m_blocks.back(); }
    [[nodiscard]] const_iterator begin() const { return m_blocks.begin(); }
    [[nodiscard]] const_iterator end() const { return m_blocks.end(); }

    // Appends an empty block and returns it.
    CSampleBlock& AddBlock();

private:
    // The first chunk of a list and the largest one, in bytes.
    static constexpr std::size_t kFirstChunkSize = std::size_t{16} << 10;
    static constexpr std::size_t kLargestChunkSize = CBulkMemory::kHugePageSize;

    std::vector<CSampleBlock*> m_blocks;
    std::vector<CBulkMemory> m_chunks;
    // The blocks of the last chunk not handed out yet.
    CSampleBlock* m_nextFree = nullptr;
    CSampleBlock* m_chunkEnd = nullptr;
};

inline CSampleBlock& CSampleBlockList::AddBlock()
{
    if (m_nextFree == m_chunkEnd) {
        const std::size_t size =
            m_chunks.empty() ? kFirstChunkSize : std::min(m_chunks.back().Size() * 2, kLargestChunkSize);
        CBulkMemory& chunk = m_chunks.emplace_back(size);
        m_nextFree = static_cast<CSampleBlock*>(chunk.Data());
        m_chunkEnd = m_nextFree + chunk.Size() / sizeof(CSampleBlock);
    }
    CSampleBlock* block = new (m_nextFree++) CSampleBlock;
    m_blocks.push_back(block);
    return *block;
}

} // namespace rlx
