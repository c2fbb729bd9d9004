#pragma once

#include "channels/channel_continuous.h"

#include <array>
#include <cstdint>
#include <span>

namespace rlx {

// Gathers the raw samples that a loader decodes a few at a time for one channel, at evenly spaced base
// indexes, and stores them many at a time: storing costs per call, so a few long calls beat many short
// ones. Gathered samples reach the channel when the buffer fills and at Flush, which must come before
// anything reads the channel.
class CSpacedSampleBuffer {
public:
    // The most samples one Extend may ask for.
    static constexpr std::size_t kCapacity = 4 * CSampleBlock::kCapacity;

    explicit CSpacedSampleBuffer(CLgvChannelContinuous& channel) : m_channel(channel) {}
    CSpacedSampleBuffer(const CSpacedSampleBuffer&) = delete;
    CSpacedSampleBuffer& operator=(const CSpacedSampleBuffer&) = delete;

    // Room for the next count samples (at most kCapacity), the first at firstBaseIndex and the others
    // step base indexes apart (0: all at one index), for the caller to fill. Samples that do not
    // continue the gathered ones send those to the channel first.
    [[nodiscard]] std::span<std::int32_t> Extend(std::size_t count, int firstBaseIndex, int step)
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
    // Stores the gathered samples in the channel.
    void Flush();

    [[nodiscard]] CLgvChannelContinuous& Channel() const { return m_channel; }

private:
    CLgvChannelContinuous& m_channel;
    int m_firstBaseIndex = 0;
    int m_step = 0;
    std::size_t m_count = 0;
    std::array<std::int32_t, kCapacity> m_values;
};

} // namespace rlx
