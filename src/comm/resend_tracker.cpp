/*
 * Counts time-out NACKs whose copy is still due and compares each good block with the last new
 * one. The caller reports each time-out "N" through OnTimeoutNack and each good block through
 * OnGoodBlock, then answers by the verdict.
 */
#include "comm/resend_tracker.h"

#include <algorithm>

namespace rlx {

void CResendTracker::OnTimeoutNack(bool blockUnderway)
{
    ++m_copiesExpected;
    m_answeredSinceTimeout = false;
    m_underwayIsNew = m_underwayIsNew || blockUnderway;
}

CResendTracker::EVerdict CResendTracker::OnGoodBlock(std::span<const std::uint8_t, kSerialBlockSize> block)
{
    const bool sameAsLast = m_haveLastGood && std::equal(block.begin(), block.end(), m_lastGood.begin());
    // While a time-out had cut a block short, that block counts as new even when its bytes equal
    // the last.
    if (sameAsLast && m_copiesExpected > 0 && !m_underwayIsNew) {
        --m_copiesExpected;
        if (m_answeredSinceTimeout)
            return EVerdict::CopyAnswered;
        m_answeredSinceTimeout = true;
        return EVerdict::CopyToAnswer;
    }
    if (m_answeredSinceTimeout)
        m_copiesExpected = 0;
    m_answeredSinceTimeout = true;
    m_underwayIsNew = false;
    std::copy(block.begin(), block.end(), m_lastGood.begin());
    m_haveLastGood = true;
    return EVerdict::New;
}

} // namespace rlx
