/*
 * Checks the suggested name for a download, built from the event, whether a date and time prefix
 * is chosen, the local time and the run description.
 */
#include "comm/download_name.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(DownloadNameTest, NamesTheEventTheTimeAndTheRun)
{
    struct SCase {
        const char* event;
        bool chosen;
        int hour;
        int minute;
        const char* runDescription;
        const char* expected;
    };
    // Without chosen there is no date or time; hours show on a 12-hour clock with AM/PM first, so
    // 0 becomes AM12, 12 stays PM12 and 14 becomes PM02; an empty run description drops " - ";
    // each slash becomes a hyphen.
    const SCase cases[] = {
        {"Spring Nationals", true, 14, 15, "first pass", "2024-05-04 PM0215 Spring Nationals - first pass"},
        {"Spring Nationals", false, 14, 15, "first pass", "Spring Nationals - first pass"},
        {"Spring Nationals", true, 0, 5, "", "2024-05-04 AM1205 Spring Nationals"},
        {"Spring Nationals", true, 12, 30, "", "2024-05-04 PM1230 Spring Nationals"},
        {"", false, 9, 0, "", ""},
        {"Test 5/4", false, 9, 0, "1/4 mile", "Test 5-4 - 1-4 mile"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // The date stays fixed, so only the clock fields and the texts vary between cases.
        const SLocalTime now{2024, 5, 4, c.hour, c.minute, 0};
        EXPECT_EQ(SuggestedDownloadName(c.event, c.chosen, now, c.runDescription), c.expected);
    }
}

} // namespace
} // namespace rlx
