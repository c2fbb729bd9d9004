#pragma once

#include "platform/bulk_memory.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace rlx {

// A fixed run of stored samples. A channel keeps its samples in a list of these, so appending never
// moves what is already stored and a run of any length needs no contiguous array. The samples live in
// memory the list takes cleared from the system, apart from the block's count, and only stored samples
// are ever written: the slots beyond the count hold 0. A 0 is therefore counted without being written,
// so that the long stretches of zeros of an idle car cost neither time nor memory.
class CSampleBlock {
public:
    static constexpr int kCapacity = 256;

    // samples: kCapacity slots that hold 0.
    explicit CSampleBlock(std::int32_t* samples) : m_samples(samples) {}

    [[nodiscard]] int Count() const { return m_count; }
    [[nodiscard]] bool IsFull() const { return m_count == kCapacity; }
    // How many more samples the block takes.
    [[nodiscard]] std::size_t Room() const { return static_cast<std::size_t>(kCapacity - m_count); }

    [[nodiscard]] bool Holds(int position) const
    {
        return static_cast<unsigned>(position) < static_cast<unsigned>(m_count);
    }

    // Positions at or beyond the count hold nothing yet and read as 0.
    [[nodiscard]] std::int32_t At(int position) const { return Holds(position) ? m_samples[position] : 0; }

    // False while every stored sample is 0 (a block only zeros were stored in).
    [[nodiscard]] bool MayHoldNonZero() const { return m_mayHoldNonZero; }

    // Overwrites a stored sample; a position that holds nothing is left alone.
    void Set(int position, std::int32_t value)
    {
        if (!Holds(position))
            return;
        m_samples[position] = value;
        m_mayHoldNonZero = true;
    }

    // Appends one sample to a block that is not full.
    void Push(std::int32_t value)
    {
        if (value != 0) {
            m_samples[m_count] = value;
            m_mayHoldNonZero = true;
        }
        ++m_count;
    }
    // Appends values, at most Room() of them.
    void Append(std::span<const std::int32_t> values)
    {
        const std::size_t taken = std::min(values.size(), Room());
        std::copy_n(values.begin(), taken, m_samples + m_count);
        m_count += static_cast<std::int32_t>(taken);
        m_mayHoldNonZero = true;
    }
    // Appends count zeros, at most Room() of them, without writing them: the slots hold 0 already.
    void AppendZeros(std::size_t count) { m_count += static_cast<std::int32_t>(std::min(count, Room())); }
    // Appends count copies of value, at most Room() of them.
    void AppendRepeated(std::int32_t value, std::size_t count)
    {
        if (value == 0) {
            AppendZeros(count);
            return;
        }
        const std::size_t taken = std::min(count, Room());
        std::fill_n(m_samples + m_count, taken, value);
        m_count += static_cast<std::int32_t>(taken);
        m_mayHoldNonZero = true;
    }

    [[nodiscard]] std::span<const std::int32_t> Samples() const
    {
        return {m_samples, static_cast<std::size_t>(m_count)};
    }
    // The stored samples, to change in place.
    [[nodiscard]] std::span<std::int32_t> WritableSamples()
    {
        m_mayHoldNonZero = true;
        return {m_samples, static_cast<std::size_t>(m_count)};
    }

private:
    std::int32_t m_count = 0;
    bool m_mayHoldNonZero = false;
    std::int32_t* m_samples;
};

// The blocks of one sample array, in storage order; a block is reached by its number in O(1). The
// samples of the blocks are carved from chunks of memory that double in size up to a huge page, so an
// hour of samples costs a few dozen allocations instead of one per block, and a page that only zeros
// were stored in, like a chunk's untouched tail, costs no resident memory.
class CSampleBlockList {
public:
    using const_iterator = std::vector<CSampleBlock*>::const_iterator;

    CSampleBlockList() = default;
    // Blocks point into the list's own chunks, so the list stays where it was made.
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
    // Gives every block back; the list is as new.
    void Clear()
    {
        m_blocks.clear();
        m_blockRecords.clear();
        m_chunks.clear();
        m_nextFree = nullptr;
        m_chunkEnd = nullptr;
    }

private:
    // The first chunk of a list and the largest one, in bytes; each holds whole blocks of samples. A
    // channel of a short run takes one page.
    static constexpr std::size_t kBlockBytes = CSampleBlock::kCapacity * sizeof(std::int32_t);
    static constexpr std::size_t kFirstChunkSize = std::size_t{4} << 10;
    static constexpr std::size_t kLargestChunkSize = CBulkMemory::kHugePageSize;
    static_assert(kFirstChunkSize % kBlockBytes == 0 && kLargestChunkSize % kBlockBytes == 0);

    std::vector<CSampleBlock*> m_blocks;
    // The blocks themselves; a deque never moves what it holds as it grows.
    std::deque<CSampleBlock> m_blockRecords;
    std::vector<CBulkMemory> m_chunks;
    // The samples of the last chunk not handed out yet.
    std::int32_t* m_nextFree = nullptr;
    std::int32_t* m_chunkEnd = nullptr;
};

inline CSampleBlock& CSampleBlockList::AddBlock()
{
    if (m_nextFree == m_chunkEnd) {
        const std::size_t size =
            m_chunks.empty() ? kFirstChunkSize : std::min(m_chunks.back().Size() * 2, kLargestChunkSize);
        CBulkMemory& chunk = m_chunks.emplace_back(size);
        m_nextFree = static_cast<std::int32_t*>(chunk.Data());
        m_chunkEnd = m_nextFree + chunk.Size() / sizeof(std::int32_t);
    }
    CSampleBlock& block = m_blockRecords.emplace_back(m_nextFree);
    m_nextFree += CSampleBlock::kCapacity;
    m_blocks.push_back(&block);
    return block;
}

} // namespace rlx
