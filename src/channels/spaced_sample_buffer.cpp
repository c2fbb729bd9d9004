#include "channels/spaced_sample_buffer.h"

namespace rlx {

std::span<std::int32_t> CSpacedSampleBuffer::Extend(std::size_t count, int firstBaseIndex, int step)
{
    const std::int64_t continuing = m_firstBaseIndex + static_cast<std::int64_t>(m_count) * m_step;
    if (m_count + count > kCapacity || step != m_step || firstBaseIndex != continuing)
        Flush();
    if (m_count == 0) {
        m_firstBaseIndex = firstBaseIndex;
        m_step = step;
    }
    const std::span<std::int32_t> room = std::span(m_values).subspan(m_count, count);
    m_count += count;
    return room;
}

void CSpacedSampleBuffer::Flush()
{
    if (m_count > 0)
        m_channel.AddSpacedSamples(std::span(m_values).first(m_count), false, m_firstBaseIndex, m_step);
    m_count = 0;
}

} // namespace rlx
