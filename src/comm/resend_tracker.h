#pragma once

#include "comm/serial_framing.h"

#include <array>
#include <cstdint>
#include <span>

namespace rlx {

// Tells a block sent again from a new one. The line has no block numbers: the hardware sends its
// current block once more for every "N" it reads. An "N" sent because nothing came in time can cross
// a block that was merely late, or stand for a "Y" the hardware never got; either way the hardware
// sends one block more than was asked for, a copy of the last good block. Copies arrive before the
// next new block, so once a new block has been answered after the time-out, no copy is still coming.
// A new block equal to the one before it, arriving while a copy is expected, is taken for the copy:
// the line can not tell them apart (the download then ends short and fails rather than going wrong).
class CResendTracker {
public:
    enum class EVerdict {
        New,          // store it and answer "Y"
        CopyToAnswer, // a copy that stands in for a "Y" the hardware missed: answer "Y", store nothing
        CopyAnswered, // a copy whose "Y" the hardware already has: neither answer nor store
    };

    // An "N" went out because nothing arrived in time.
    void OnTimeoutNack();
    [[nodiscard]] EVerdict OnGoodBlock(std::span<const std::uint8_t, kSerialBlockSize> block);

private:
    std::array<std::uint8_t, kSerialBlockSize> m_lastGood{};
    bool m_haveLastGood = false;
    int m_copiesExpected = 0; // time-out NACKs whose copy has not come yet
    bool m_answeredSinceTimeout = true;
};

} // namespace rlx
