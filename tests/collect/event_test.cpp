/*
 * Covers the event side of collecting logfiles: the next run number from an event's recordings,
 * choosing or entering an event, refusing names that leave the data folder, listing events and
 * logfiles in order, renaming runs and dash events, and deleting without following links.
 * EventTest makes one event folder in SetUp. Logfile finds a logfile item through ListEvents, the
 * same listing the browser shows.
 */
#include "collect/event_choice.h"
#include "collect/event_edit.h"
#include "collect/event_tree.h"
#include "collect/run_name.h"
#include "collect_fixture.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rlx::test {
namespace {

class EventTest : public CollectTest {
protected:
    std::string m_event = EventPath("2024 Nationals");

    void SetUp() override
    {
        CollectTest::SetUp();
        std::filesystem::create_directories(m_event);
    }
    // Searches only the direct children of each event. A missing name records a non-fatal failure
    // and returns an empty item.
    SEventItem Logfile(const std::string& name)
    {
        const std::vector<SEventItem> events = ListEvents(m_files, m_dataRoot, "");
        for (const SEventItem& event : events) {
            for (const SEventItem& item : event.children) {
                if (item.name == name)
                    return item;
            }
        }
        ADD_FAILURE() << name << " not listed";
        return {};
    }
};

TEST_F(EventTest, NextRunNumberIsOneAboveTheLastRecording)
{
    struct SCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        int next;
    };
    // The next number is one above the highest run that holds a recording. Files without
    // recordings and names that do not fit "Run N - " are ignored: "Run 5.log" and the over-long
    // number leave run 4 as the highest, so the result is 5.
    const SCase cases[] = {
        {"empty event", {}, 1},
        {"run 7 without recordings",
         {{"Run 6 - Sat 01.00PM E.log", kRecording},
          {"Run 7 - Sat 02.00PM E.log", kNoRecording},
          {"Run 7 -x- Sat 02.10PM E.log", kNoRecording}},
         7},
        {"no recording at all", {{"Run 3 - a.log", kNoRecording}, {"Run 1 - b.log", "text"}}, 1},
        {"letter case and a name too long to be a number",
         {{"Run 4 - a.LOG", kRecording}, {"Run 99999999999 - b.log", kRecording}, {"Run 5.log", kRecording}},
         5},
        {"a huge run number costs one pass", {{"Run 2147483000 - a.log", kRecording}}, 2147483001},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty event folder.
        std::filesystem::remove_all(m_event);
        std::filesystem::create_directories(m_event);
        for (const auto& [name, content] : c.files)
            WriteFile(m_event + "/" + name, content);
        EXPECT_EQ(FindNextRunNumber(m_context, m_event), c.next);
    }
    // A file whose content is no logfile is simply not a recording and brings no message.
    EXPECT_TRUE(m_prompter.Messages().empty());
}

// An unreadable logfile is reported once and skipped, so the next run comes from run 1 and is 2.
TEST_F(EventTest, UnreadableLogfileIsReportedAndPassedOver)
{
    WriteFile(m_event + "/Run 2 - a.log", kRecording);
    WriteFile(m_event + "/Run 1 - b.log", kRecording);
    m_files.SetFault([](EFileStep step, const std::string& path) {
        return step == EFileStep::OpenLogfile && path.ends_with("Run 2 - a.log") ? EACCES : 0;
    });
    EXPECT_EQ(FindNextRunNumber(m_context, m_event), 2);
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].text,
              Sprintf("Error %d scanning logfile for data\nduring 'SmartGetEventDescription'.\n%s\n%s", EACCES,
                      SystemErrorText(EACCES).c_str(), (m_event + "/Run 2 - a.log").c_str()));
    EXPECT_EQ(m_prompter.Messages()[0].caption, "SD Card Copy Error");
}

// Choosing an existing event makes it current, stores its path, and sets the next run from its
// recordings (run 3 gives 4). A chooser that answers nullopt makes the call return false.
TEST_F(EventTest, ChosenEventGetsItsNextRunNumber)
{
    WriteFile(m_event + "/Run 3 - a.log", kRecording);
    SCurrentEvent event;
    ASSERT_TRUE(SmartGetEventDescription(m_context, event, [] { return SEventChoice{"2024 Nationals", false}; }));
    EXPECT_TRUE(event.chosen);
    EXPECT_EQ(event.path, m_event);
    EXPECT_EQ(NextRunNumber(), 4);
    EXPECT_EQ(m_settings.GetString("global", "eventpath", ""), m_event);
    EXPECT_FALSE(SmartGetEventDescription(m_context, event, [] { return std::nullopt; }));
}

TEST_F(EventTest, NamesThatLeaveTheDataFolderAreRefused)
{
    // Each refused name gives exactly one message and creates no folder, so "../outside" leaves
    // nothing outside the data root.
    for (const char* name : {"../outside", "a/b", ".", "..", ".hidden", "", "   "}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(EventNameProblem(name).has_value());
        SCurrentEvent event;
        m_prompter.Clear();
        EXPECT_FALSE(ApplyEventChoice(m_context, event, {name, true}));
        EXPECT_EQ(m_prompter.Messages().size(), 1U);
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/outside"));
    // A dollar sign or a dot inside the name is allowed.
    for (const char* name : {"2024-05-04 Spring Nationals", "Test $ day", "a.b"})
        EXPECT_FALSE(EventNameProblem(name).has_value()) << name;
}

TEST_F(EventTest, EventLogfileListIsHighestRunFirstWithoutHiddenFiles)
{
    // Runs are ordered by their number, not as text (10 before 9 before 2), and other .log names
    // follow. The hidden file and the .txt file are left out, while .LOG counts.
    for (const char* name : {"Run 9 - a E.log", "Run 10 - b E.log", "notes.log", "Run 2 - c E.LOG",
                             "Run 11 -x- d E.log", "Run 1 - e E.txt"})
        WriteFile(m_event + "/" + name, "x");
    ASSERT_EQ(m_files.SetHidden(m_event + "/Run 11 -x- d E.log", true), 0);
    const std::vector<std::string> expected{m_event + "/Run 10 - b E.log", m_event + "/Run 9 - a E.log",
                                            m_event + "/Run 2 - c E.LOG", m_event + "/notes.log"};
    EXPECT_EQ(EventLogfileList(m_files, m_event), expected);
}

// Only folders are listed: the settings file and the link back to the data root are skipped, so
// two events remain. Runs sort by number, and their text drops the event name and extension while
// keeping the comment in brackets.
TEST_F(EventTest, EventTreeShowsEventsAndRunsInOrder)
{
    WriteFile(m_event + "/Run 10 - Sat 02.15PM 2024 Nationals.log", "x");
    WriteFile(m_event + "/Run 9 - Sat 01.15PM (fast one) 2024 Nationals.log", "x");
    WriteFile(m_event + "/.hidden", "");
    WriteFile(m_dataRoot + "/Runlogix.ini", "");
    WriteFile(m_dataRoot + "/RunlogixDashLogs/Dash 1$Bob/a.log", "x");
    std::filesystem::create_directory_symlink(m_dataRoot, m_dataRoot + "/loop");

    const std::vector<SEventItem> events = ListEvents(m_files, m_dataRoot, m_event);

    ASSERT_EQ(events.size(), 2U);
    const SEventItem& nationals = events[0];
    EXPECT_EQ(nationals.text, "2024 Nationals");
    EXPECT_TRUE(nationals.isCurrentEvent);
    ASSERT_EQ(nationals.children.size(), 2U);
    EXPECT_EQ(nationals.children[0].text, "Run 9 - Sat 01.15PM (fast one) ");
    EXPECT_EQ(nationals.children[0].run.comment, "fast one");
    EXPECT_EQ(nationals.children[1].text, "Run 10 - Sat 02.15PM ");
    const SEventItem& dash = events[1];
    // The dash logs folder is listed as an ordinary event whose subfolders are the dash events.
    EXPECT_EQ(dash.name, "RunlogixDashLogs");
    EXPECT_FALSE(dash.isDashEvent);
    ASSERT_EQ(dash.children.size(), 1U);
    EXPECT_TRUE(dash.children[0].isDashEvent);
    EXPECT_EQ(DashEventUserName(dash.children[0].name), "Bob");
}

// The comment "fast" and "fast [2]" are taken for run 5 with this time stamp, so the rename adds
// [3]. The sort key pads the run to three digits, 5 becoming "005".
TEST_F(EventTest, RenamedRunTakesTheNextFreeBracket)
{
    const std::string timeStamp = "Sat 02.15PM";
    const auto name = [&](const std::string& comment) {
        return ConventionalName(5, timeStamp, comment, "2024 Nationals");
    };
    WriteFile(m_event + "/" + name("fast"), "taken");
    WriteFile(m_event + "/" + name("fast [2]"), "taken");
    WriteFile(m_event + "/Run 1 - Sat 02.15PM (fast [3]) 2024 Nationals.log", "mine");
    SEventItem item = Logfile("Run 1 - Sat 02.15PM (fast [3]) 2024 Nationals.log");
    ASSERT_TRUE(item.run.fitsConvention);

    ASSERT_TRUE(RenameRunItem(m_files, m_prompter, item, 5, "fast"));

    EXPECT_EQ(item.name, name("fast [3]"));
    EXPECT_EQ(item.text, "Run 5 - Sat 02.15PM (fast [3])");
    EXPECT_EQ(item.sortKey, "Run 005 - Sat 02.15PM (fast [3] ) 2024 Nationals.log");
    EXPECT_EQ(ReadFile(m_event + "/" + name("fast [3]")), "mine");
    EXPECT_EQ(ReadFile(m_event + "/" + name("fast")), "taken");
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(EventTest, TenthRunOfOneNameIsRefused)
{
    // The plain comment and [2] to [9] make nine names, so a tenth is refused. The item and the
    // file keep their old name.
    const std::string taken[] = {"", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
    for (const std::string& comment : taken)
        WriteFile(m_event + "/" + ConventionalName(5, "Sat 02.15PM", comment, "2024 Nationals"), "taken");
    WriteFile(m_event + "/Run 1 - Sat 02.15PM 2024 Nationals.log", "mine");
    SEventItem item = Logfile("Run 1 - Sat 02.15PM 2024 Nationals.log");

    EXPECT_FALSE(RenameRunItem(m_files, m_prompter, item, 5, ""));

    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].text, "The logfile rename has been aborted.\n\nThere are already nine logfiles "
                                             "with the same run number, date/time stamp, and comment.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Rename Logfile Aborted");
    EXPECT_EQ(item.name, "Run 1 - Sat 02.15PM 2024 Nationals.log");
    EXPECT_EQ(ReadFile(m_event + "/Run 1 - Sat 02.15PM 2024 Nationals.log"), "mine");
}

TEST_F(EventTest, DeletingAnEventNeverFollowsALink)
{
    const std::string outside = m_folder.Path() + "/outside";
    WriteFile(outside + "/precious.log", "keep");
    WriteFile(m_event + "/Run 1 - a.log", "x");
    std::filesystem::create_directory_symlink(outside, m_event + "/link");
    std::filesystem::create_directory_symlink(outside, EventPath("Linked Event"));
    // Four Yes answers are scripted so no confirmation falls back to its default.
    m_prompter.ScriptAnswer(EAnswer::Yes);
    m_prompter.ScriptAnswer(EAnswer::Yes);
    m_prompter.ScriptAnswer(EAnswer::Yes);
    m_prompter.ScriptAnswer(EAnswer::Yes);

    const std::vector<SEventItem> events = ListEvents(m_files, m_dataRoot, "");
    // The event folder that is a link is not listed, but deleting it by path removes only the
    // link; the folder it points to keeps its file.
    ASSERT_EQ(events.size(), 1U); // a linked folder is no event of the browser
    EXPECT_TRUE(DeleteEventItem(m_files, m_prompter, events[0]));
    SEventItem linked;
    linked.folder = EventPath("Linked Event");
    EXPECT_TRUE(DeleteEventItem(m_files, m_prompter, linked));

    EXPECT_FALSE(std::filesystem::exists(m_event));
    EXPECT_FALSE(std::filesystem::exists(EventPath("Linked Event")));
    EXPECT_EQ(ReadFile(outside + "/precious.log"), "keep");
}

TEST_F(EventTest, DeletingAsksAndReportsFailures)
{
    WriteFile(m_event + "/Run 1 - a.log", "x");
    const SEventItem item = Logfile("Run 1 - a.log");
    // With no scripted answer the prompter gives the default, No, so nothing is deleted.
    EXPECT_FALSE(DeleteLogfileItem(m_files, m_prompter, item)); // No is the default answer
    EXPECT_TRUE(FileExists(item.Path()));
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::Delete ? EACCES : 0; });
    m_prompter.ScriptAnswer(EAnswer::Yes);
    EXPECT_FALSE(DeleteLogfileItem(m_files, m_prompter, item));
    // The error text names the errno, the path and the system's text for the error.
    EXPECT_EQ(m_prompter.Messages().back().text, Sprintf("Error %d deleting logfile\n%s\n%s", EACCES,
                                                         item.Path().c_str(), SystemErrorText(EACCES).c_str()));
    EXPECT_TRUE(FileExists(item.Path()));
}

TEST_F(EventTest, DashEventGetsTheUserNameAfterItsDollar)
{
    struct SCase {
        const char* folder;
        const char* user;
        const char* renamed;
    };
    // A dash event without a user gets "$" and the name appended, and one with a user has the part
    // after "$" replaced.
    for (const SCase& c : {SCase{"Dash 1", "Bob", "Dash 1$Bob"}, SCase{"Dash 2$Bob", "Ann", "Dash 2$Ann"}}) {
        const std::string folder = m_dataRoot + "/RunlogixDashLogs/" + c.folder;
        std::filesystem::create_directories(folder);
        SEventItem item;
        item.folder = folder;
        item.name = c.folder;
        item.isDashEvent = true;
        ASSERT_TRUE(RenameDashEventItem(m_files, m_prompter, item, c.user));
        EXPECT_EQ(item.name, c.renamed);
        EXPECT_TRUE(std::filesystem::is_directory(m_dataRoot + "/RunlogixDashLogs/" + c.renamed));
    }
    SEventItem item;
    item.folder = m_dataRoot + "/RunlogixDashLogs/Dash 1$Bob";
    item.name = "Dash 1$Bob";
    // A user name that would move the folder out of place is refused, and the folder stays where
    // it was.
    EXPECT_FALSE(RenameDashEventItem(m_files, m_prompter, item, "../../x"));
    EXPECT_TRUE(std::filesystem::is_directory(item.folder));
}

TEST(CopyEventBrowser, RecentEventsAreTheLastFourDays)
{
    const SLocalTime today{2024, 3, 2, 9, 30, 0};
    EXPECT_EQ(DatePrefix(today), "2024-03-02 ");
    // Recent means the description starts with the date prefix of today or of one of the three
    // days before, even across a month end. A later date, a date not at the start, or a date with
    // no text after it is not recent.
    const std::pair<const char*, bool> cases[] = {{"2024-03-02 Spring", true},  {"2024-03-01 Spring", true},
                                                  {"2024-02-29 Spring", true},  {"2024-02-28 Spring", true},
                                                  {"2024-02-27 Spring", false}, {"2024-03-03 Spring", false},
                                                  {"Spring 2024-03-02", false}, {"2024-03-02", false}};
    for (const auto& [description, recent] : cases)
        EXPECT_EQ(IsRecentEvent(description, today), recent) << description;
}

// A fixed local time makes the stored as-of stamp predictable.
class CFixedClock final : public CClock {
public:
    SLocalTime LocalTime() const override { return {2024, 5, 4, 14, 5, 0}; }
};

TEST_F(EventTest, EventDescriptionMakesTheEventCurrent)
{
    SCurrentEvent event;
    // The folder is created and made current, and the given run number 5 is stored as the next
    // one.
    ASSERT_TRUE(EnterEventDescription(m_context, event, "Test Day", 5, true, CFixedClock()));
    EXPECT_TRUE(std::filesystem::is_directory(EventPath("Test Day")));
    EXPECT_TRUE(event.chosen);
    EXPECT_EQ(event.path, EventPath("Test Day"));
    EXPECT_EQ(NextRunNumber(), 5);
    // The clock's 14:05 is stored as PM0205 after the date.
    EXPECT_EQ(m_settings.GetString("global", "asofdate_eventdescription", ""), "2024-05-04 PM0205");
    EXPECT_EQ(m_settings.GetInt("global", "usetimestamp", 0), 1);
    // A name that leaves the data folder is refused and the current event keeps its description.
    EXPECT_FALSE(EnterEventDescription(m_context, event, "../x", 1, true, CFixedClock()));
    EXPECT_EQ(event.description, "Test Day");
}

} // namespace
} // namespace rlx::test
