/*
 * Hands the gathered run to the channel in one call, then empties the buffer.
 */
#include "channels/spaced_sample_buffer.h"

namespace rlx {

void CSpacedSampleBuffer::Flush()
{
    if (m_count > 0)
        m_channel.AddSpacedSamples(std::span(m_values).first(m_count), false, m_firstBaseIndex, m_step);
    m_count = 0;
}

} // namespace rlx
