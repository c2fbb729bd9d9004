#pragma once

#include "comm/serial_framing.h"

#include <array>
#include <cstdint>
#include <span>

namespace rlx {

// Tells a block sent again from a new one. The line has no block numbers: the hardware sends its
// current block once more for every "N" it reads. An "N" sent because nothing came in time makes the
// hardware send one block more than was asked for:
// - when part of a block had come, the hardware had the last answer and was busy sending: the block
//   under way is new, and a copy of it follows for each such "N";
// - when nothing had come, either the hardware missed the last "Y" and sends the last good block again,
//   or the block itself was lost or late. A block equal to the last good one is then taken for the
//   copy; the line can not tell it from a new block of the same bytes that was entirely lost (the
//   download then ends short and fails rather than going wrong).
// Copies arrive before the next new block, so once a new block has been answered after the time-out,
// no copy is still coming.
class CResendTracker {
public:
    enum class EVerdict {
        New,          // store it and answer "Y"
        CopyToAnswer, // a copy that stands in for a "Y" the hardware missed: answer "Y", store nothing
        CopyAnswered, // a copy whose "Y" the hardware already has: neither answer nor store
    };

    // An "N" went out because nothing arrived in time; blockUnderway: part of a block had come.
    void OnTimeoutNack(bool blockUnderway);
    [[nodiscard]] EVerdict OnGoodBlock(std::span<const std::uint8_t, kSerialBlockSize> block);

private:
    std::array<std::uint8_t, kSerialBlockSize> m_lastGood{};
    bool m_haveLastGood = false;
    int m_copiesExpected = 0; // time-out NACKs whose copy has not come yet
    bool m_answeredSinceTimeout = true;
    bool m_underwayIsNew = false; // the block a time-out interrupted
};

} // namespace rlx
