#include "channels/sample_cursor.h"

#include <algorithm>
#include <array>

namespace rlx {

CSampleCursor::CSampleCursor(const CLgvChannelContinuous& channel, int firstBaseIndex, bool wantFiltered)
    : m_channel(channel), m_wantFiltered(wantFiltered),
      m_readsBlocks(channel.StoresEveryBaseIndex() && channel.GetShift() == 0),
      m_indexAfter(std::max(firstBaseIndex, 0))
{
}

bool CSampleCursor::Refill()
{
    const std::int64_t lastIndex = m_channel.GetLogfile().GetRunLength();
    if (m_indexAfter > lastIndex)
        return false;
    const auto index = static_cast<int>(m_indexAfter);
    if (m_readsBlocks) {
        if (!TakeBlockRun(index, static_cast<int>(lastIndex)))
            TakeZeroRun(index, static_cast<int>(lastIndex));
        return true;
    }
    m_single = m_channel.PeekSample(index, m_wantFiltered);
    m_next = &m_single;
    m_end = m_next + 1;
    m_indexAfter = index + 1;
    return true;
}

bool CSampleCursor::TakeBlockRun(int baseIndex, int lastIndex)
{
    // Base index and storage index agree; the filtered array is read as far as it goes.
    const int filteredCount = m_channel.GetStoredCount(true);
    const bool filtered = m_wantFiltered && baseIndex < filteredCount;
    const CSampleBlockList& blocks = m_channel.GetBlocks(filtered);
    const auto number = static_cast<std::size_t>(baseIndex / CSampleBlock::kCapacity);
    if (number >= blocks.size())
        return false;
    const std::span<const std::int32_t> stored = blocks[number]->Samples();
    const auto position = static_cast<std::size_t>(baseIndex % CSampleBlock::kCapacity);
    if (position >= stored.size())
        return false;
    const std::size_t count = std::min(stored.size() - position, static_cast<std::size_t>(lastIndex - baseIndex) + 1);
    m_next = stored.data() + position;
    m_end = m_next + count;
    m_indexAfter = std::int64_t{baseIndex} + static_cast<std::int64_t>(count);
    return true;
}

void CSampleCursor::TakeZeroRun(int baseIndex, int lastIndex)
{
    // A run may last far longer than its stored samples (a damaged time stamp makes it hours long); the
    // rest of a block reads 0 in one step, not one index at a time.
    static constexpr std::array<std::int32_t, CSampleBlock::kCapacity> kZeros{};
    int last = std::min((baseIndex / CSampleBlock::kCapacity + 1) * CSampleBlock::kCapacity - 1, lastIndex);
    // Nor may the zeros reach where wanted filtered samples give way to raw ones.
    const int filteredCount = m_channel.GetStoredCount(true);
    if (m_wantFiltered && baseIndex < filteredCount)
        last = std::min(last, filteredCount - 1);
    const auto count = static_cast<std::size_t>(last - baseIndex + 1);
    m_next = kZeros.data();
    m_end = m_next + count;
    m_indexAfter = std::int64_t{baseIndex} + static_cast<std::int64_t>(count);
}

} // namespace rlx
