#include "comm/resend_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx {
namespace {

using EVerdict = CResendTracker::EVerdict;

// Events: 'T' a time-out "N" with nothing of a block come, 'U' one with a block under way; a letter
// from 'a' on a good block of that letter's bytes. The verdicts are those of the good blocks.
std::vector<EVerdict> Verdicts(const std::string& events)
{
    CResendTracker tracker;
    std::vector<EVerdict> verdicts;
    for (const char event : events) {
        if (event == 'T' || event == 'U') {
            tracker.OnTimeoutNack(event == 'U');
            continue;
        }
        std::array<std::uint8_t, kSerialBlockSize> block{};
        block.fill(static_cast<std::uint8_t>(event));
        verdicts.push_back(tracker.OnGoodBlock(block));
    }
    return verdicts;
}

TEST(ResendTrackerTest, TellsCopiesFromNewBlocks)
{
    constexpr EVerdict N = EVerdict::New;
    constexpr EVerdict Answer = EVerdict::CopyToAnswer;
    constexpr EVerdict Quiet = EVerdict::CopyAnswered;
    struct SCase {
        const char* events;
        std::vector<EVerdict> verdicts;
    };
    const SCase cases[] = {
        {"aab", {N, N, N}},                   // no time-out: equal blocks in a row are all kept
        {"aTab", {N, Answer, N}},             // the "Y" for a was lost
        {"aTTaab", {N, Answer, Quiet, N}},    // ... and two time-outs passed
        {"aUUbbbc", {N, N, Quiet, Quiet, N}}, // a stall in the middle of b
        {"aUaab", {N, N, Quiet, N}},          // ... of a block equal to the one before
        {"aTbbc", {N, N, Quiet, N}},          // b came late, after the "N"
        {"aTbcc", {N, N, N, N}},              // b was lost; once c is answered no copy comes
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Verdicts(c.events), c.verdicts) << c.events;
}

} // namespace
} // namespace rlx
