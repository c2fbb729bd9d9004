/*
 * Tests GoToSession on a scripted logfile, whose sessions are counted and can be made to fail by
 * number, against a fake document and a recording prompter. The table walks navigation. A forward
 * step tries start+1 and a backward step tries start−1, passing over failing sessions in the same
 * direction until one opens or the range ends. When nothing opens, the result is reported by a
 * message. Fixture tests then check what surrounds one navigation: progress status and wait
 * cursor, the continue flag, which logfile stands in front, the alignment offset, and the
 * sample-file flag taken from the file name.
 */
#include "scripted_logfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace rlx {
namespace {

using test::CFakeDocument;
using test::CScriptedLogfile;
using test::SLogfileEnvironment;

// Every message this suite inspects is expected to carry this caption and the error icon.
constexpr std::string_view kCaption = "Next Run";

class GoToSessionTest : public ::testing::Test {
protected:
    // Registers the logfile among the document's open logfiles, so tests that add a second logfile
    // can check which of the two ends up in front.
    GoToSessionTest() { document.openLogfiles.push_back(&logfile); }

    // The logfile as the document leaves it after counting: count sessions, current one open.
    void Prepare(std::int32_t sessions, std::int32_t current, std::set<std::int32_t> failing = {})
    {
        logfile.sessionsInFile = sessions;
        logfile.CountSessions(file);
        // Set after counting, so the logfile can start with a session already open, as when
        // navigating from a shown run. A value of 0 means nothing is open.
        logfile.SetCurrentSession(current);
        // Failing sessions refuse to open when attempted, but each attempt is still recorded in
        // attempts.
        logfile.failingSessions = std::move(failing);
    }

    // Collects message texts while checking each one's caption and icon, so the table rows only
    // list texts.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : environment.prompter.Messages()) {
            EXPECT_EQ(message.caption, kCaption);
            EXPECT_EQ(message.icon, EIcon::Error);
            texts.push_back(message.text);
        }
        return texts;
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    CScriptedLogfile logfile{&document, environment.env};
    CFile file;
};

struct SNavigationCase {
    const char* name;
    std::int32_t sessions;
    std::int32_t current;
    std::set<std::int32_t> failing;
    std::int32_t start;
    EStep step;
    std::int32_t expectedSession;
    // Every session number attempted, in order, failed ones included.
    std::vector<std::int32_t> expectedAttempts;
    // Texts shown, in order; empty when a session opens.
    std::vector<std::string> expectedMessages;
};

class GoToSessionNavigationTest : public GoToSessionTest, public ::testing::WithParamInterface<SNavigationCase> {};

TEST_P(GoToSessionNavigationTest, OpensTheExpectedSession)
{
    const SNavigationCase& c = GetParam();
    Prepare(c.sessions, c.current, c.failing);

    const std::int32_t result = logfile.GoToSession(file, c.start, c.step, kCaption);

    EXPECT_EQ(result, c.expectedSession);
    EXPECT_EQ(logfile.GetCurrentSession(), c.expectedSession);
    EXPECT_EQ(logfile.attempts, c.expectedAttempts);
    EXPECT_EQ(MessageTexts(), c.expectedMessages);
    // The document counts one session open only when navigation ends on an opened session.
    // Attempts that all fail leave the count at 0.
    const bool opened = !c.expectedAttempts.empty() && c.expectedSession != 0;
    EXPECT_EQ(document.sessionOpenCount, opened ? 1 : 0);
}

const std::string kLast = "Already on last available session.";
const std::string kFirst = "Already on first available session.";
const std::string kInvalid = "Invalid session number.";

// SkipsAFailingSession starts at 1 going forward: 2 fails and 3 opens, giving attempts {2, 3} and
// result 3. In LargestStartForward, INT_MAX+1 taken unsigned lies past 3; with session 1 open, the
// forward step reports already on last and keeps 1. FreshObjectBeyondLast has nothing open and
// gets invalid and 0 instead. Going backward from -1 past the last closes the open run.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoToSessionNavigationTest,
    ::testing::Values(
        SNavigationCase{"FirstRun", 3, 0, {}, 0, EStep::Forward, 1, {1}, {}},
        SNavigationCase{"LastRun", 3, 0, {}, 4, EStep::Backward, 3, {3}, {}},
        SNavigationCase{"NextFromLastKeepsIt", 3, 3, {}, 3, EStep::Forward, 3, {}, {kLast}},
        SNavigationCase{"PreviousFromFirstKeepsIt", 3, 1, {}, 1, EStep::Backward, 1, {}, {kFirst}},
        SNavigationCase{"FreshObjectBeyondLast", 3, 0, {}, 3, EStep::Forward, 0, {}, {kInvalid}},
        SNavigationCase{"FreshObjectBeforeFirst", 3, 0, {}, 1, EStep::Backward, 0, {}, {kInvalid}},
        SNavigationCase{"SkipsAFailingSession", 3, 0, {2}, 1, EStep::Forward, 3, {2, 3}, {}},
        SNavigationCase{"AllFailingForward", 3, 0, {2, 3}, 1, EStep::Forward, 0, {2, 3}, {kInvalid}},
        // After a failed attempt the end is no longer "already on last": nothing is open any more.
        SNavigationCase{"OpenSessionThenFailureAtEnd", 3, 2, {3}, 2, EStep::Forward, 0, {3}, {kInvalid}},
        SNavigationCase{"SkipsBackward", 3, 0, {3, 2}, 4, EStep::Backward, 1, {3, 2, 1}, {}},
        SNavigationCase{"AllFailingBackward", 3, 0, {1, 2, 3}, 4, EStep::Backward, 0, {3, 2, 1}, {kInvalid}},
        // Session numbers compare unsigned: a negative number lies beyond the last session.
        SNavigationCase{"NegativeStartForward", 3, 0, {}, -5, EStep::Forward, 0, {}, {kInvalid}},
        SNavigationCase{"NegativeNumberBackwardClosesRun", 3, 1, {}, -1, EStep::Backward, 0, {}, {kInvalid}},
        SNavigationCase{"LargestStartForward", 3, 1, {}, INT_MAX, EStep::Forward, 1, {}, {kLast}},
        SNavigationCase{"SmallestStartBackward", 3, 0, {}, INT_MIN, EStep::Backward, 0, {}, {kInvalid}}),
    [](const ::testing::TestParamInfo<SNavigationCase>& caseInfo) { return std::string(caseInfo.param.name); });

// With zero sessions the open run is closed and current becomes 0. Nothing is attempted, yet the
// status still ends at Logfile Loaded and the open-run window ends hidden.
TEST_F(GoToSessionTest, NoSessionsClosesTheOpenRun)
{
    Prepare(0, 2);

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 0);

    EXPECT_EQ(logfile.GetCurrentSession(), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No sessions exist in this logfile."});
    EXPECT_TRUE(logfile.attempts.empty());
    EXPECT_EQ(environment.prompter.StatusLines(), std::vector<std::string>{"Logfile Loaded"});
    EXPECT_FALSE(environment.prompter.OpenRunWindowShown());
}

TEST_F(GoToSessionTest, ShowsProgressWhileLoading)
{
    // Session 1 fails and session 2 opens, so the hook below runs twice.
    Prepare(3, 0, {1});
    std::vector<std::pair<bool, int>> duringOpen; // open-run window shown, wait cursor depth
    // Samples the prompter state from inside each open attempt, because both are back to rest once
    // navigation returns.
    logfile.onOpenSession = [&](CScriptedLogfile&) {
        duringOpen.emplace_back(environment.prompter.OpenRunWindowShown(), environment.prompter.WaitDepth());
    };

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 2);

    // Both attempts run with the open-run window shown and one wait-cursor level. One loading
    // status line per attempt comes before the final Logfile Loaded.
    EXPECT_EQ(duringOpen, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 1}}));
    EXPECT_EQ(environment.prompter.StatusLines(),
              (std::vector<std::string>{"Loading Logfile (0%)", "Loading Logfile (0%)", "Logfile Loaded"}));
    EXPECT_FALSE(environment.prompter.OpenRunWindowShown());
    // After navigation returns, the window is hidden and the wait depth is back to 0, even though
    // one attempt failed.
    EXPECT_EQ(environment.prompter.WaitDepth(), 0);
}

TEST_F(GoToSessionTest, CancelInTheOpenRunWindowClearsTheContinueFlag)
{
    Prepare(1, 0);
    std::vector<bool> continueSeen;
    // Pressing cancel during the open clears ShouldContinue at once, where the loading logfile can
    // read it. The session still opens.
    logfile.onOpenSession = [&](CScriptedLogfile& opening) {
        continueSeen.push_back(opening.ShouldContinue());
        environment.prompter.PressOpenRunCancel();
        continueSeen.push_back(opening.ShouldContinue());
    };

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 1);
    // The flag stays cleared after return until the next navigation sets it again.
    EXPECT_FALSE(logfile.ShouldContinue());

    // Every navigation starts with the flag set again.
    logfile.onOpenSession = [&](CScriptedLogfile& opening) { continueSeen.push_back(opening.ShouldContinue()); };
    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 1);
    EXPECT_EQ(continueSeen, (std::vector<bool>{true, false, true}));
}

TEST_F(GoToSessionTest, OpenedLogfileStandsInFrontOfTheOthers)
{
    // A second logfile on the same document, so the background flag can be seen moving between the
    // two.
    CScriptedLogfile other{&document, environment.env};
    document.openLogfiles.push_back(&other);
    Prepare(2, 0);
    // The navigating logfile starts in the background. Navigation must bring it forward and send
    // the other one back.
    logfile.MarkBackground();

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 1);

    EXPECT_FALSE(logfile.IsBackground());
    EXPECT_TRUE(other.IsBackground());
}

TEST_F(GoToSessionTest, FailedNavigationAlsoComesToTheFront)
{
    CScriptedLogfile other{&document, environment.env};
    document.openLogfiles.push_back(&other);
    Prepare(0, 0);
    logfile.MarkBackground();

    // Even with no sessions and a 0 result, the logfile comes to the front.
    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 0);

    EXPECT_FALSE(logfile.IsBackground());
    EXPECT_TRUE(other.IsBackground());
}

TEST_F(GoToSessionTest, OpeningASessionClearsTheAlignment)
{
    Prepare(2, 0);
    // A time scale of 12,000 with a shift of 36,000 gives an offset of 3. Opening a session must
    // reset it to 0.
    ASSERT_TRUE(logfile.SetTimeScale(12'000));
    logfile.ShiftAlignment(36'000);
    ASSERT_EQ(logfile.GetAlignmentOffset(), 3);

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 1);

    EXPECT_EQ(logfile.GetAlignmentOffset(), 0);
}

TEST(GoToSessionWithoutDocumentTest, OpensASession)
{
    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};
    CFile file;
    logfile.sessionsInFile = 2;
    logfile.CountSessions(file);

    // Without a document, stepping backward from 3 opens session 2 and shows no prompt.
    EXPECT_EQ(logfile.GoToSession(file, 3, EStep::Backward, "Last Run"), 2);
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

struct SSampleFileCase {
    const char* folder;
    const char* name;
    bool expected;
};

class SampleFileFlagTest : public GoToSessionTest, public ::testing::WithParamInterface<SSampleFileCase> {};

TEST_P(SampleFileFlagTest, FollowsTheFileNameOnly)
{
    // The folder name varies too, to show that only the file name decides the flag.
    const std::filesystem::path folder = std::filesystem::path(environment.folder.Path()) / GetParam().folder;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / GetParam().name).string();
    {
        // The temporary stream closes at the end of this statement, so the content is written
        // before CFile opens the path.
        std::ofstream(path) << "x";
    }
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    // The flag is expected to be set by navigation, from the name of this open file.
    Prepare(1, 0);

    EXPECT_EQ(logfile.GoToSession(file, 0, EStep::Forward, kCaption), 1);

    EXPECT_EQ(logfile.IsSampleFile(), GetParam().expected);
}

// Set only for a file name that begins with exactly =Sample=, in that case. A folder of that name,
// or the marker later in the name, does not count.
INSTANTIATE_TEST_SUITE_P(Names, SampleFileFlagTest,
                         ::testing::Values(SSampleFileCase{"event", "=Sample= Run 1.log", true},
                                           SSampleFileCase{"event", "=Sample=.log", true},
                                           SSampleFileCase{"=Sample=", "Run 1.log", false},
                                           SSampleFileCase{"event", "Run 1 =Sample=.log", false},
                                           SSampleFileCase{"event", "=sample= Run 1.log", false}));

} // namespace
} // namespace rlx
