/*
 * Tests three document-side helpers used when a logfile opens. OpenRequestedSession turns a
 * pending open request into a session navigation on a scripted logfile. NoteOpenedLogfileType
 * adjusts the front-panel and Veltrix settings once the type code is known, and may show one
 * notice. SessionTitle builds a title from the file name, the type code and the session number.
 * Each test builds its own SLogfileEnvironment: its prompter records messages and its settings
 * read back what the helpers wrote, so tests check both the returned values and these side
 * effects.
 */
#include "logfile/document_open.h"

#include "scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CFakeDocument;
using test::CScriptedLogfile;
using test::SLogfileEnvironment;

// One row per open mode: the request to build, how many sessions the scripted logfile holds, and
// which session numbers it must be asked to open, in order.
struct SRequestCase {
    const char* test;
    std::optional<EOpenMode> mode; // none: no request pending
    std::int32_t session;
    std::int32_t sessionsInFile;
    // The session numbers the scripted logfile is asked to open. Empty means OpenRequestedSession
    // must not navigate at all and must return 0.
    std::vector<std::int32_t> expectedAttempts;
};

class OpenRequestedSessionTest : public ::testing::TestWithParam<SRequestCase> {
protected:
    SLogfileEnvironment environment;
    CFakeDocument document;
    // Members initialise in declaration order, so environment and document exist before the
    // logfile takes their address and env here.
    CScriptedLogfile logfile{&document, environment.env};
    CFile file;
};

TEST_P(OpenRequestedSessionTest, OpensTheSessionTheModeNames)
{
    const SRequestCase& c = GetParam();
    logfile.sessionsInFile = c.sessionsInFile;
    // Counting gives the logfile its session total. The First, Next, Previous and Last modes stay
    // within it: Next from 5 of 5 stays at 5.
    logfile.CountSessions(file);
    std::optional<SOpenRequest> request;
    if (c.mode)
        request = SOpenRequest{*c.mode, c.session, "/data/run.log"};

    // A null request pointer stands for no request pending.
    const std::int32_t opened = OpenRequestedSession(logfile, file, request ? &*request : nullptr);

    EXPECT_EQ(logfile.attempts, c.expectedAttempts);
    // The return value is expected to be the last session attempted, so one row checks both the
    // mode's target and the outcome.
    EXPECT_EQ(opened, c.expectedAttempts.empty() ? 0 : c.expectedAttempts.back());
    // No row may prompt, because every target lies within 1 to sessionsInFile.
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

// Targets in the rows: First is 1, Next is session+1 and Previous is session−1, held at 5 and 1.
// Last is the count, 5, and This reopens the given session.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenRequestedSessionTest,
    ::testing::Values(
        // Without a request, and for "Open Run", the type decides; the scripted type opens nothing itself.
        SRequestCase{"NoRequest", std::nullopt, 0, 5, {}}, SRequestCase{"OpenRun", EOpenMode::OpenRun, 3, 5, {}},
        SRequestCase{"OpenRunAsked", EOpenMode::OpenRunAsked, 3, 5, {}},
        SRequestCase{"First", EOpenMode::FirstRun, 4, 5, {1}}, SRequestCase{"Next", EOpenMode::NextRun, 2, 5, {3}},
        SRequestCase{"NextFromLastTakesLast", EOpenMode::NextRun, 5, 5, {5}},
        SRequestCase{"Previous", EOpenMode::PreviousRun, 3, 5, {2}},
        SRequestCase{"PreviousFromFirstTakesFirst", EOpenMode::PreviousRun, 1, 5, {1}},
        SRequestCase{"Last", EOpenMode::LastRun, 2, 5, {5}}, SRequestCase{"This", EOpenMode::ThisRun, 4, 5, {4}}),
    [](const ::testing::TestParamInfo<SRequestCase>& testCase) { return std::string(testCase.param.test); });

// Each mode names itself in the messages of the run it opens.
TEST(OpenRequestedSessionCaptionTest, MessagesCarryTheModesCaption)
{
    // Each mode paired with the caption its messages are expected to carry.
    const std::vector<std::pair<EOpenMode, std::string>> cases{{EOpenMode::FirstRun, "First Run"},
                                                               {EOpenMode::NextRun, "Last Run"},
                                                               {EOpenMode::PreviousRun, "Previous Run"},
                                                               {EOpenMode::LastRun, "Last Run"},
                                                               {EOpenMode::ThisRun, "This Run"}};
    for (const auto& [mode, caption] : cases) {
        SLogfileEnvironment environment;
        // There is no document and no counted sessions, so every mode reaches the empty-logfile
        // message and returns 0.
        CScriptedLogfile logfile{nullptr, environment.env};
        CFile file;
        const SOpenRequest request{mode, 3, "/data/run.log"};
        EXPECT_EQ(OpenRequestedSession(logfile, file, &request), 0);
        // Exactly one message per mode, read from a prompter that is created fresh in each loop
        // pass.
        ASSERT_EQ(environment.prompter.Messages().size(), 1u);
        EXPECT_EQ(environment.prompter.Messages()[0].text, "No sessions exist in this logfile.");
        EXPECT_EQ(environment.prompter.Messages()[0].caption, caption);
    }
}

// A logfile type code with the settings in force before it opens, and the front panel and Veltrix
// notice expected afterwards.
struct STypeSettingsCase {
    std::int32_t typeCode;
    bool frontAuto;
    int enableVeltrixBefore;
    const char* expectedFrontPanel; // "" when not written
    bool expectedVeltrixMessage;
};

class NoteOpenedLogfileTypeTest : public ::testing::TestWithParam<STypeSettingsCase> {};

TEST_P(NoteOpenedLogfileTypeTest, SettingsFollowTheType)
{
    const STypeSettingsCase& c = GetParam();
    SLogfileEnvironment environment;
    // Both keys are written so that a row without the notice can show that enableveltrix keeps its
    // old value, rather than reading the -1 default.
    const std::string content = std::string("[global]\nfrontauto=") + (c.frontAuto ? "1" : "0") +
                                "\nenableveltrix=" + std::to_string(c.enableVeltrixBefore) + "\n";
    environment.folder.Write("Runlogix.ini", content);
    // The in-memory switch starts equal to the file, and both are compared afterwards.
    environment.switches.enableVeltrix = c.enableVeltrixBefore;

    NoteOpenedLogfileType(environment.env, c.typeCode);

    EXPECT_EQ(environment.settings.GetString("global", "frontpanel", ""), c.expectedFrontPanel);
    // Showing the notice turns Veltrix support on, so the switch and the stored setting both
    // become 1. Without the notice, both keep their starting value.
    const int expectedSwitch = c.expectedVeltrixMessage ? 1 : c.enableVeltrixBefore;
    EXPECT_EQ(environment.switches.enableVeltrix, expectedSwitch);
    EXPECT_EQ(environment.settings.GetInt("global", "enableveltrix", -1), expectedSwitch);
    ASSERT_EQ(environment.prompter.Messages().size(), c.expectedVeltrixMessage ? 1u : 0u);
    if (c.expectedVeltrixMessage) {
        EXPECT_EQ(environment.prompter.Messages()[0].caption, "Veltrix/Chronova Features");
        EXPECT_EQ(environment.prompter.Messages()[0].icon, EIcon::Information);
        EXPECT_TRUE(environment.prompter.Messages()[0].text.starts_with(
            "You are opening a legacy Veltrix or Chronova logfile.\nProgram support for additional"));
        EXPECT_TRUE(environment.prompter.Messages()[0].text.ends_with("on the Miscellaneous Settings tab."));
    }
}

// Read from the rows: frontpanel is written only when frontauto is 1, as drag for codes 80 and 50
// and as standard for 5. The notice appears only with enableveltrix at 0 and code 70 or 5; code 80
// with 0 stays silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteOpenedLogfileTypeTest,
    ::testing::Values(STypeSettingsCase{80, true, 0, "drag", false}, STypeSettingsCase{50, true, 1, "drag", false},
                      STypeSettingsCase{60, false, 1, "", false}, STypeSettingsCase{5, true, 1, "standard", false},
                      STypeSettingsCase{70, false, 0, "", true}, STypeSettingsCase{5, true, 0, "standard", true}));

// Codes 80, 70, 50 and 60 put the maker's name before the title. Code 5 gives just the file name,
// a colon and the session number.
TEST(SessionTitleTest, TheMakersLoggersCarryItsName)
{
    EXPECT_EQ(SessionTitle("Run 3.log", 80, 1), "Kestronix Run 3.log:1");
    EXPECT_EQ(SessionTitle("race.log", 70, 12), "Kestronix race.log:12");
    EXPECT_EQ(SessionTitle("race.log", 50, 2), "Kestronix race.log:2");
    EXPECT_EQ(SessionTitle("race.log", 60, 3), "Kestronix race.log:3");
    EXPECT_EQ(SessionTitle("race.log", 5, 4), "race.log:4");
}

} // namespace
} // namespace rlx
