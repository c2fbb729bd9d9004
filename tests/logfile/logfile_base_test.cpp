/*
 * Tests the base logfile behaviour through a scripted logfile bound to a fake document.
 * Unsupported operations show exactly one error and leave the zero offset, truncation point and
 * session as they were. A plain untyped logfile answers each open, read and seek call with zero or
 * false and shows no prompt. FindChannel returns the first channel with a given id, and a negative
 * session count is treated as none. When a channel is registered, the document gets a short title,
 * cut two characters after the first dot and taken only from the first registration.
 */
#include "core/cid.h"
#include "scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CFakeDocument;
using test::CScriptedLogfile;
using test::SLogfileEnvironment;

class LogfileBaseTest : public ::testing::Test {
protected:
    SLogfileEnvironment environment;
    CFakeDocument document;
    // Members initialise in declaration order, and environment and document come first because the
    // logfile is built from them.
    CScriptedLogfile logfile{&document, environment.env};
    CFile file;
};

struct SUnsupportedCase {
    const char* name;
    // The call gets the document too, because RepairConfiguration takes it as an argument.
    std::function<void(CLgvLogfile&, CFakeDocument&)> call;
    const char* text;
    const char* caption;
};

class UnsupportedOperationTest : public LogfileBaseTest, public ::testing::WithParamInterface<SUnsupportedCase> {};

TEST_P(UnsupportedOperationTest, SaysSoAndChangesNothing)
{
    // Non-default state is set first so the test can see that the refused operation changes none
    // of it.
    ASSERT_TRUE(logfile.SetTimeScale(12'000));
    logfile.SetZeroOffset(7);
    logfile.SetCurrentSession(2);

    GetParam().call(logfile, document);

    ASSERT_EQ(environment.prompter.Messages().size(), 1U);
    const auto& message = environment.prompter.Messages()[0];
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_EQ(message.caption, GetParam().caption);
    EXPECT_EQ(message.icon, EIcon::Error);
    EXPECT_EQ(logfile.GetZeroOffset(), 7);
    // The truncation point stays 0 even though Truncate was asked for 24'000.
    EXPECT_EQ(logfile.GetTruncationPoint(), 0);
    EXPECT_EQ(logfile.GetCurrentSession(), 2);
}

// Each message ends with the current session (2, set above) and the fake document's path.
INSTANTIATE_TEST_SUITE_P(
    Operations, UnsupportedOperationTest,
    ::testing::Values(
        SUnsupportedCase{"Truncate",
                         [](CLgvLogfile& logfile, CFakeDocument&) { EXPECT_FALSE(logfile.Truncate(24'000)); },
                         "This type of logfile does not support truncation.\nrun 2, logfile /data/Run 7 - test.log",
                         "Truncate Logfile"},
        SUnsupportedCase{"RestoreTruncated",
                         [](CLgvLogfile& logfile, CFakeDocument&) { EXPECT_FALSE(logfile.RestoreTruncated()); },
                         "This type of logfile does not support truncation.\nTherefore, there's nothing to "
                         "restore!\nrun 2, logfile /data/Run 7 - test.log",
                         "Restore Truncated Logfile"},
        SUnsupportedCase{"RepairConfiguration",
                         [](CLgvLogfile& logfile, CFakeDocument& document) {
                             // The logfile is passed as its own source for the repair.
                             EXPECT_FALSE(logfile.RepairConfiguration(logfile, document));
                         },
                         "Calibration/Configuration only valid for Runlogix logfiles!",
                         "Repair Calibration/Configuration"}),
    [](const ::testing::TestParamInfo<SUnsupportedCase>& caseInfo) { return std::string(caseInfo.param.name); });

// With no document the message still names the run (0, never set) but leaves the path empty.
TEST(LogfileWithoutDocumentTest, NamesNoPathWhenRefusingTruncation)
{
    SLogfileEnvironment environment;
    CLgvLogfile logfile{nullptr, environment.env};

    EXPECT_FALSE(logfile.Truncate(0));

    ASSERT_EQ(environment.prompter.Messages().size(), 1U);
    EXPECT_EQ(environment.prompter.Messages()[0].text,
              "This type of logfile does not support truncation.\nrun 0, logfile ");
}

TEST_F(LogfileBaseTest, AnUntypedLogfileOpensNothing)
{
    CLgvLogfile base{&document, environment.env};
    SRunTimes times;
    // The run times are preset so the test can see that GetRunTimes on the untyped logfile leaves
    // them unchanged.
    times.et1320 = 7.5;
    times.mph1320 = 180.25;
    std::uint8_t buffer[4] = {};

    base.GetRunTimes(file, times);

    EXPECT_EQ(times.et1320, 7.5);
    EXPECT_EQ(times.mph1320, 180.25);
    EXPECT_EQ(base.GetTypeCode(), 0);
    EXPECT_EQ(base.GetTypeKey(), "--INVALID--");
    EXPECT_FALSE(base.IsWritableAddress(300));
    EXPECT_EQ(base.OpenRun(file), 0);
    EXPECT_EQ(base.DeleteSession(file, 1), 0);
    EXPECT_FALSE(base.SeekAndRead(file, 0, 0, buffer, false));
    EXPECT_FALSE(base.SeekToBlock(file, 0, 0));
    EXPECT_FALSE(base.OnOpenLogfile(LogfileHeader{}, file));
    EXPECT_EQ(base.OnOpenSession(file, 1), 0);
    EXPECT_EQ(base.GetUserChannelStep(), 1);
    base.CountSessions(file);
    EXPECT_EQ(base.GetSessionCount(), 0);
    // No call above prompts; each one just returns its empty answer.
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

TEST_F(LogfileBaseTest, FindChannelTakesTheFirstWithTheId)
{
    logfile.AddChannel(CID_TIME, "TIME");
    logfile.AddChannel(CID_ENGINE, "Engine RPM");
    // A second channel with the same id, to show the first one added wins.
    logfile.AddChannel(CID_ENGINE, "Engine copy");

    ASSERT_NE(logfile.FindChannel(CID_ENGINE), nullptr);
    EXPECT_EQ(logfile.FindChannel(CID_ENGINE)->GetName(), "Engine RPM");
    EXPECT_EQ(logfile.FindChannel(CID_DRVSHF), nullptr);
    // Finding the time channel is each type's business; the untyped logfile has none.
    EXPECT_EQ(logfile.FindTimeChannel(), nullptr);
}

TEST_F(LogfileBaseTest, ANegativeSessionCountMeansNone)
{
    // sessionsInFile is the scripted logfile's count that CountSessions takes up.
    logfile.sessionsInFile = -3;
    logfile.CountSessions(file);

    EXPECT_EQ(logfile.GetSessionCount(), 0);
    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, "First Run"), 0);
    // No session open was attempted, because there is none to go to.
    EXPECT_TRUE(logfile.attempts.empty());
}

struct SShortTitleCase {
    const char* title;
    const char* shortTitle;
};

class ShortTitleTest : public LogfileBaseTest, public ::testing::WithParamInterface<SShortTitleCase> {};

// Example: in "Run 7 - test.log" the first dot is at index 12, so indices 13 and 14 are kept and
// the result is "Run 7 - test.lo". In "a.b" or "x." fewer than two characters follow the dot, so
// the whole title is kept.
TEST_P(ShortTitleTest, CutsTwoCharactersAfterTheFirstDot)
{
    document.title = GetParam().title;
    const auto channel = logfile.MakeChannel(CID_ENGINE, "Engine RPM");

    logfile.RegisterChannel(*channel);

    ASSERT_EQ(document.registered.size(), 1U);
    EXPECT_EQ(document.registered[0].cid, CID_ENGINE);
    EXPECT_EQ(document.registered[0].shortTitle, GetParam().shortTitle);
}

INSTANTIATE_TEST_SUITE_P(Titles, ShortTitleTest,
                         ::testing::Values(SShortTitleCase{"Run 7 - test.log", "Run 7 - test.lo"},
                                           SShortTitleCase{"Run 7 - 1.5 psi.log", "Run 7 - 1.5 "},
                                           SShortTitleCase{"NODOT", "NODOT"}, SShortTitleCase{"a.b", "a.b"},
                                           SShortTitleCase{"x.", "x."}, SShortTitleCase{"", ""}));

TEST_F(LogfileBaseTest, ShortTitleIsTakenOnce)
{
    const auto engine = logfile.MakeChannel(CID_ENGINE, "Engine RPM");
    const auto driveshaft = logfile.MakeChannel(CID_DRVSHF, "Drvshf RPM");

    logfile.RegisterChannel(*engine);
    // The title changes between two registrations, yet the second still gets the short title of
    // the fake document's original title.
    document.title = "Renamed.log";
    logfile.RegisterChannel(*driveshaft);

    ASSERT_EQ(document.registered.size(), 2U);
    EXPECT_EQ(document.registered[1].shortTitle, "Run 7 - test.lo");
}

} // namespace
} // namespace rlx
