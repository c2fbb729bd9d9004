/*
 * Runs ActualDownloadCopycard against a card folder and the current event folder, both built by
 * CollectTest. Each test puts files on the card with set modification times. It may make named
 * file steps fail through m_files.SetFault, whose callback returns an errno, or 0 to let the step
 * run. It then checks the returned recordings and failed/cancelled flags, the prompter messages,
 * what stays on the card, what lands in the event folder, and the next run number kept in
 * settings. Expected copy names are built with CopiedLogfileName from a run number and the card
 * file's modification time, the same way the copy names them.
 */
#include "collect/card_copy.h"

#include "collect/run_name.h"
#include "collect_fixture.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace rlx::test {
namespace {

constexpr std::int64_t kRecorded = 1714832100; // 2024-05-04 14:15 UTC
const std::string kEvent = "2024-05-04 Spring Nationals";

class CardCopyTest : public CollectTest {
protected:
    // The current event lives under the data root, and SetUp creates its folder, so a copy for an
    // inserted card has somewhere to go.
    SCurrentEvent m_event{kEvent, EventPath(kEvent), true};

    void SetUp() override
    {
        CollectTest::SetUp();
        std::filesystem::create_directories(m_event.path);
    }

    // A file on the card, recorded at kRecorded plus minutes.
    std::string PutOnCard(const std::string& name, const std::string& content, int minutes = 0) const
    {
        // m_card ends in a slash, so the name is simply appended.
        const std::string path = m_card + name;
        WriteFile(path, content);
        // utimensat takes the access time first and the modification time second. Only the
        // modification time moves: minutes = 2 gives kRecorded + 120, which CopiedName mirrors.
        const timespec times[2] = {{kRecorded, 0}, {kRecorded + 60 * minutes, 0}};
        // EXPECT rather than ASSERT, because gtest's ASSERT can not be used in a function that
        // returns a value.
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }
    std::string CopiedName(int run, int minutes = 0) const
    {
        return CopiedLogfileName(run, kRecorded + 60 * minutes, kEvent);
    }
    // The event chooser always answers nullopt, so any copy that asks for an event is cancelled.
    // Tests that need a chosen event call ActualDownloadCopycard directly.
    SCardCopyResult Copy(ECopyCaller caller = ECopyCaller::MediaInserted, const SCopyControl& control = {})
    {
        return ActualDownloadCopycard(
            m_context, m_event, m_card, caller, [] { return std::nullopt; }, control);
    }
    std::vector<std::string> EventNames() const { return Names(m_event.path); }
};

// A card holding no logfile leaves everything as it was and shows one message telling the user to
// re-insert the card.
TEST_F(CardCopyTest, CardWithoutLogfilesChangesNothing)
{
    PutOnCard("NOTES.TXT", "x");
    const SCardCopyResult result = Copy(ECopyCaller::Command);
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{"No logfiles found on this media.\n\nTo try this SD Card / USB "
                                                       "drive again,\nplease remove and re-insert it"});
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Copying logfiles to PC");
    EXPECT_TRUE(result.recordings.empty());
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"NOTES.TXT"});
    EXPECT_TRUE(EventNames().empty());
}

// A logfile with too few packets is copied under EmptyCopyName and hidden, and the next file takes
// its run number. Starting at 4, the two recordings use 4 and 5, and the stored next run becomes
// 6.
TEST_F(CardCopyTest, EmptyLogfileIsSetAsideAndItsRunNumberReused)
{
    SetNextRunNumber(4);
    PutOnCard("RUNLGX01.LOG", kRecording, 0);
    PutOnCard("runlgx02.log", kNoRecording, 1); // the card's file system ignores letter case
    PutOnCard("RUNLGX03.LOG", kRecording + "tail", 2);
    // The files go in the order the card lists them: the run numbers follow it.
    std::vector<SFolderEntry> listing;
    // The listing comes from the same file system the copy uses, so the expected run order matches
    // the copy's own order.
    ASSERT_EQ(m_files.List(m_card, listing), 0);
    std::vector<std::string> expected{".hidden"};
    std::string empty;
    int run = 4;
    for (const SFolderEntry& entry : listing) {
        // Index 7 is the digit in RUNLGX0n.LOG. For RUNLGX03.LOG that is '3', giving minutes = 2,
        // as passed to PutOnCard above.
        const int minutes = entry.name[7] - '1'; // RUNLGX0n.LOG
        if (entry.name == "runlgx02.log")
            expected.push_back(empty = EmptyCopyName(CopiedName(run, minutes)));
        else
            expected.push_back(CopiedName(run++, minutes));
    }
    // Names returns sorted names, so the expectation is sorted too; ".hidden" sits among them once
    // a file has been hidden.
    std::sort(expected.begin(), expected.end());

    const SCardCopyResult result = Copy();

    EXPECT_EQ(result.recordings.size(), 2U);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Successfully copied 2 Logfiles."});
    EXPECT_EQ(m_prompter.Messages().back().caption, "SD Card Copy");
    // All three files leave the card, the set-aside empty one included.
    EXPECT_TRUE(Names(m_card).empty());
    EXPECT_EQ(NextRunNumber(), 6);
    EXPECT_EQ(EventNames(), expected);
    EXPECT_EQ(ReadFile(m_event.path + "/" + empty), kNoRecording);
    EXPECT_TRUE(m_files.HiddenNames(m_event.path).contains(empty));
}

// A command copy that picks a new event starts counting runs at 1 whatever number was stored, and
// it makes that event current in memory and in settings.
TEST_F(CardCopyTest, NewEventStartsAtRunOne)
{
    SetNextRunNumber(12);
    PutOnCard("RUNLGX01.LOG", kRecording);
    const SCardCopyResult result = ActualDownloadCopycard(m_context, m_event, m_card, ECopyCaller::Command, [] {
        return std::optional<SEventChoice>({"Test Day", true});
    });
    ASSERT_EQ(result.recordings.size(), 1U);
    EXPECT_EQ(result.recordings[0], EventPath("Test Day") + "/" + CopiedLogfileName(1, kRecorded, "Test Day"));
    EXPECT_EQ(m_event.description, "Test Day");
    EXPECT_EQ(m_settings.GetString("global", "eventdescription", ""), "Test Day");
    EXPECT_EQ(NextRunNumber(), 2);
}

// Cancelling the event choice for a command copy leaves the card untouched and shows no message at
// all.
TEST_F(CardCopyTest, CancelledEventChoiceCopiesNothing)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    const SCardCopyResult result = Copy(ECopyCaller::Command);
    EXPECT_TRUE(result.recordings.empty());
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX01.LOG"});
    EXPECT_TRUE(m_prompter.Messages().empty());
}

// The event is made before anything leaves the card; when it can not be, the copy stops there.
TEST_F(CardCopyTest, EventFolderThatCanNotBeMadeStopsTheCopy)
{
    struct SCase {
        const char* name;
        ECopyCaller caller;
        std::string folder;
    };
    const std::vector<SCase> cases{
        {"a new event chosen for the command", ECopyCaller::Command, EventPath("Test Day")},
        {"the current event of an inserted card", ECopyCaller::MediaInserted, m_event.path},
    };
    // The inserted-card case fails too, although SetUp already made its folder, so the copy asks
    // to make the folder each time.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared so that the count of one applies to each case on its own.
        m_prompter.Clear();
        PutOnCard("RUNLGX01.LOG", kRecording);
        m_files.SetFault([&c](EFileStep step, const std::string& path) {
            return step == EFileStep::MakeFolder && path == c.folder ? EACCES : 0;
        });
        const SCardCopyResult result = ActualDownloadCopycard(m_context, m_event, m_card, c.caller, [] {
            return std::optional<SEventChoice>({"Test Day", true});
        });
        // Failing to make the folder counts as a failure, copies nothing and leaves the card file
        // in place.
        EXPECT_TRUE(result.failed);
        EXPECT_TRUE(result.recordings.empty());
        EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX01.LOG"});
        ASSERT_EQ(m_prompter.Messages().size(), 1U);
        EXPECT_TRUE(m_prompter.Messages()[0].text.starts_with(Sprintf("Error %d creating event folder\n", EACCES)));
    }
}

// A name already taken in the event folder is skipped, not overwritten: stored run 3 is taken, so
// the copy lands as run 4.
TEST_F(CardCopyTest, ExistingLogfileIsNeverReplaced)
{
    SetNextRunNumber(3);
    WriteFile(m_event.path + "/" + CopiedName(3), "kept");
    PutOnCard("RUNLGX01.LOG", kRecording);
    const SCardCopyResult result = Copy();
    ASSERT_EQ(result.recordings.size(), 1U);
    EXPECT_EQ(result.recordings[0], m_event.path + "/" + CopiedName(4));
    EXPECT_EQ(ReadFile(m_event.path + "/" + CopiedName(3)), "kept");
    EXPECT_EQ(ReadFile(result.recordings[0]), kRecording);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Successfully copied 1 Logfiles."});
}

// Run numbers are tried up to 98 when names are taken; then the copy gives up with a message at once.
TEST_F(CardCopyTest, TakenNamesAreTriedUpToTheLimit)
{
    struct SCase {
        int next;
        bool copied;
    };
    // Starting at 97 with 97 taken, the copy lands at 98. Starting at 98 with 98 taken, no further
    // number is tried, and the file stays on the card.
    for (const SCase& c : {SCase{97, true}, SCase{98, false}}) {
        SCOPED_TRACE(c.next);
        m_prompter.Clear();
        SetNextRunNumber(c.next);
        WriteFile(m_event.path + "/" + CopiedName(c.next), "taken");
        PutOnCard("RUNLGX01.LOG", kRecording);
        const SCardCopyResult result = Copy();
        EXPECT_EQ(result.recordings.size(), c.copied ? 1U : 0U);
        EXPECT_EQ(result.failed, !c.copied);
        EXPECT_EQ(FileExists(m_card + "RUNLGX01.LOG"), !c.copied);
        if (!c.copied) {
            const std::string expected = "This logfile was previously copied.\nPerhaps you have been handling "
                                         "something manually?\n\nCopying\n" +
                                         m_card + "RUNLGX01.LOG\nto\n" + m_event.path + "/" + CopiedName(98) +
                                         "\n\n\nData will be left on SD card";
            ASSERT_GE(m_prompter.Messages().size(), 1U);
            EXPECT_EQ(m_prompter.Messages()[0].text, expected);
            EXPECT_EQ(m_prompter.Messages()[0].caption, "SD Card Copy Error");
        }
        // The event folder is emptied between cases so each case's taken name is the only one
        // present.
        std::filesystem::remove_all(m_event.path);
        std::filesystem::create_directories(m_event.path);
    }
}

TEST_F(CardCopyTest, FailedCopyStaysOnTheCard)
{
    SetNextRunNumber(1);
    PutOnCard("RUNLGX01.LOG", kRecording);
    PutOnCard("RUNLGX02.LOG", kRecording, 1);
    std::vector<SFolderEntry> listing;
    ASSERT_EQ(m_files.List(m_card, listing), 0);
    // The failed file would have had run 2 after the other one, run 1 before it.
    const int failedRun = listing[0].name == "RUNLGX02.LOG" ? 1 : 2;
    m_files.SetFault([this](EFileStep step, const std::string& path) {
        return step == EFileStep::Read && path == m_card + "RUNLGX02.LOG" ? EIO : 0;
    });
    const SCardCopyResult result = Copy();
    ASSERT_EQ(result.recordings.size(), 1U);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX02.LOG"});
    // Only the copied file used a run number, and nothing half-copied is left behind.
    EXPECT_EQ(NextRunNumber(), 2);
    EXPECT_EQ(EventNames(), std::vector<std::string>{CopiedName(1)});
    // One message is for the failed file and one is the closing summary.
    ASSERT_EQ(m_prompter.Messages().size(), 2U);
    EXPECT_EQ(m_prompter.Messages()[0].text, Sprintf("Error %d copying logfile from\n", EIO) + m_card +
                                                 "RUNLGX02.LOG\nto\n" + m_event.path + "/" + CopiedName(failedRun, 1) +
                                                 "\n\n\nData will be left on SD card\n\n" + SystemErrorText(EIO));
}

TEST_F(CardCopyTest, CopyThatDiffersFromTheCardIsNotKept)
{
    // The copy succeeds, but the check against the card does not, so the copy is dropped and the
    // card file is kept.
    PutOnCard("RUNLGX01.LOG", kRecording);
    // The card hands out other bytes when the copy is read back against it.
    int opened = 0;
    m_files.SetFault([&](EFileStep step, const std::string& path) {
        // The first opening of the card file is for copying and the second for checking, so only
        // the check sees the extra byte.
        if (step == EFileStep::OpenInput && path == m_card + "RUNLGX01.LOG" && ++opened == 2)
            WriteFile(path, kRecording + "x");
        return 0;
    });
    const SCardCopyResult result = Copy();
    EXPECT_TRUE(result.recordings.empty());
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(FileExists(m_card + "RUNLGX01.LOG"));
    EXPECT_TRUE(EventNames().empty());
}

// When the copied file can not be opened to look for data, it is set aside under its empty-copy
// name with its bytes intact, and the copy counts as failed.
TEST_F(CardCopyTest, CopyThatCanNotBeCheckedIsSetAside)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::OpenLogfile ? EIO : 0; });
    const SCardCopyResult result = Copy();
    EXPECT_TRUE(result.recordings.empty());
    EXPECT_TRUE(result.failed);
    const std::string setAside = EmptyCopyName(CopiedName(1));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{".hidden", setAside}));
    EXPECT_EQ(ReadFile(m_event.path + "/" + setAside), kRecording);
    ASSERT_EQ(m_prompter.Messages().size(), 2U);
    EXPECT_TRUE(m_prompter.Messages()[0].text.starts_with(Sprintf("Error %d scanning logfile for data\n", EIO)));
}

TEST_F(CardCopyTest, CardPulledOutMidCopyLosesNothing)
{
    for (int i = 1; i <= 4; ++i)
        PutOnCard(Sprintf("RUNLGX%02d.LOG", i), kRecording, i);
    // The second file to be read takes the card away: its files vanish and every read fails.
    std::string firstRead;
    bool pulled = false;
    const std::string saved = m_folder.Path() + "/saved";
    // Steps outside the card always succeed. The first card file read is remembered, and the first
    // read of a different card file moves the whole card folder away.
    m_files.SetFault([&](EFileStep step, const std::string& path) {
        if (!path.starts_with(m_card))
            return 0;
        if (step == EFileStep::Read && firstRead.empty())
            firstRead = path;
        if (!pulled && step == EFileStep::Read && path != firstRead) {
            pulled = true;
            std::filesystem::rename(m_card, saved);
        }
        // Once the card is gone, reads fail with EIO and every other card step with ENOENT, as for
        // a vanished file.
        return !pulled ? 0 : (step == EFileStep::Read ? EIO : ENOENT);
    });

    const SCardCopyResult result = Copy();

    // One message for the file that broke off, none for the files after it, then the summary.
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(m_prompter.Messages().size(), 2U);
    EXPECT_EQ(m_prompter.Messages().back().text, "Successfully copied 1 Logfiles.");
    ASSERT_EQ(result.recordings.size(), 1U);
    // Every file is on the card still, or copied whole.
    for (const std::string& copy : result.recordings)
        EXPECT_EQ(ReadFile(copy), kRecording);
    // All four files remain in the moved folder, the one already copied included.
    EXPECT_EQ(Names(saved).size(), 4U);
    // No dot-named entry appears, so the file that broke off was not set aside as hidden.
    for (const std::string& name : EventNames())
        EXPECT_FALSE(name.starts_with(".")) << name;
}

TEST_F(CardCopyTest, FullDiskStopsAfterTheFirstFailure)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    PutOnCard("RUNLGX02.LOG", kRecording, 1);
    // Every write fails, so the first file fails and the copy stops: the second file gives no
    // message of its own.
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::Write ? ENOSPC : 0; });
    const SCardCopyResult result = Copy();
    EXPECT_TRUE(result.recordings.empty());
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(m_prompter.Messages().size(), 2U); // the failure and the summary
    EXPECT_EQ(Names(m_card).size(), 2U);
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(CardCopyTest, CardKeepsItsFilesWhenTheCopiesCanNotBeWrittenForGood)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    // A copy that can not be synced to disk is not trusted as a copy, so the card file stays.
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::Sync ? EIO : 0; });
    EXPECT_TRUE(Copy().failed);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX01.LOG"});
    ASSERT_EQ(m_prompter.Messages().size(), 2U);
    EXPECT_TRUE(m_prompter.Messages()[0].text.find("Data will be left on SD card") != std::string::npos);
}

// When the card file can not be deleted, the copy still counts and the card keeps the file. The
// warning repeats after Ok and stops after Cancel, so two are shown, each with Cancel as its
// default answer.
TEST_F(CardCopyTest, WriteProtectedCardKeepsItsFilesAndAsksUntilCancelled)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::Delete ? EROFS : 0; });
    m_prompter.ScriptAnswer(EAnswer::Ok);
    m_prompter.ScriptAnswer(EAnswer::Cancel);
    const SCardCopyResult result = Copy();
    EXPECT_EQ(result.recordings.size(), 1U);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX01.LOG"});
    int warnings = 0;
    for (const CRecordingPrompter::SMessage& message : m_prompter.Messages()) {
        if (message.caption != "SD Card Remove File Error")
            continue;
        ++warnings;
        EXPECT_TRUE(message.text.ends_with(Sprintf("(The actual error encountered was #%d removing logfile\n%s\nfrom "
                                                   "SD card.)",
                                                   EROFS, (m_card + "RUNLGX01.LOG").c_str())));
        EXPECT_EQ(message.defaultAnswer, EAnswer::Cancel);
    }
    EXPECT_EQ(warnings, 2);
}

TEST_F(CardCopyTest, OnlyVerifiedFilesAreDeletedFromTheCard)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    // The logger writes a new file while the copy runs.
    m_files.SetFault([this](EFileStep step, const std::string& path) {
        if (step == EFileStep::Rename && !FileExists(m_card + "RUNLGX02.LOG"))
            PutOnCard("RUNLGX02.LOG", kRecording, 5);
        (void)path;
        return 0;
    });
    EXPECT_EQ(Copy().recordings.size(), 1U);
    EXPECT_EQ(Names(m_card), std::vector<std::string>{"RUNLGX02.LOG"});
}

TEST_F(CardCopyTest, CancelStopsBetweenFiles)
{
    PutOnCard("RUNLGX01.LOG", kRecording);
    PutOnCard("RUNLGX02.LOG", kRecording, 1);
    std::vector<std::pair<int, int>> progress;
    // Progress is reported as (done, total) before each file, and cancelling is asked after a
    // report, so it answers true once two reports are in: after the first file is copied and
    // before the second.
    const SCopyControl control{[&](int done, int total) { progress.emplace_back(done, total); },
                               [&] { return progress.size() == 2; }};
    const SCardCopyResult result = Copy(ECopyCaller::MediaInserted, control);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.recordings.size(), 1U);
    EXPECT_EQ(Names(m_card).size(), 1U);
    EXPECT_EQ(EventNames().size(), 1U);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
}

} // namespace
} // namespace rlx::test
