#include "channels/sample_cursor.h"

#include <algorithm>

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
    if (m_readsBlocks && TakeBlockRun(index, static_cast<int>(lastIndex)))
        return true;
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

} // namespace rlx
