/*
 * Opens generated and broken logfiles through the document template and checks what reaches the
 * recording panes, the fake main window and the prompter. Each test writes its files in the
 * fixture's temporary folder, then calls OpenPath or OpenPathAsOverlay, then Settle(). Settle
 * pumps the event loop until posted commands and the loading thread are done, so the checks only
 * hold after it. Bad-file cases come from a table of SBadFileCase rows run through parameterised
 * suites, and one fixture makes each file and checks the message and the status line. The overlay
 * fixture starts each of its tests with two runs in one frame, the second in front.
 */
#include "doc_test_support.h"

#include "formats/runlogix/can_record_writer.h"
#include "synth/synth_file.h"
#include "synth/zero_time_records.h"
#include "ui/graph/cursor_view.h"
#include "ui/graph/time_view.h"

#include <QElapsedTimer>

#include <fstream>

namespace rlx::ui::test {
namespace {

// The folder part puts the run one level down, and WriteRun creates that folder. The expected
// title and short title below follow from this name, so changing it means changing both.
constexpr const char* kSampleName = "Sample Event/=Sample= Run 1 - Sat 02.15PM Sample Event.log";

class DocumentOpenTest : public DocumentTest {};

TEST_F(DocumentOpenTest, TheSampleRunOpensInTheFrameWithItsChannels)
{
    const std::string path = WriteRun(kSampleName);

    OpenAndSettle(path);

    ASSERT_EQ(m_documents.Documents().size(), 1u);
    const CLgvDoc* document = m_documents.ActiveDocument();
    // A fixed prefix, then the file name without its folder, then ':1' for the session. The other
    // tests show the same pattern, for example 'Run 1 - a.log:1'.
    const QString title = QStringLiteral("Kestronix =Sample= Run 1 - Sat 02.15PM Sample Event.log:1");
    EXPECT_EQ(document->Title(), title);
    EXPECT_EQ(m_window.title, title);
    // Exactly one entry: a second AddRecentFile call would show up as a second element.
    EXPECT_EQ(m_window.recentFiles, std::vector<QString>{QString::fromStdString(path)});
    ASSERT_NE(m_documents.Frame(), nullptr);
    EXPECT_EQ(m_window.shownFrames, std::vector<QWidget*>{m_documents.Frame()});
    EXPECT_TRUE(document->IsSessionOpen());
    // An empty request stack and a wait depth of zero mean the open left nothing queued and no
    // wait state on.
    EXPECT_TRUE(m_requests.Empty());
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(m_prompter.OpenRunWindowShown());
    EXPECT_EQ(m_prompter.WaitDepth(), 0);

    // With kTwoPanes the time pane is at (1,1) and the cursor pane at (1,2). Pane returns null if
    // there is no frame or the cell holds a pane of another type.
    CRecordingPane* time = Pane({1, 1});
    CRecordingPane* cursor = Pane({1, 2});
    ASSERT_TRUE(time && cursor);
    EXPECT_EQ(time->kind, EPaneKind::Time);
    EXPECT_EQ(cursor->kind, EPaneKind::Cursor);
    EXPECT_EQ(m_documents.Frame()->TimePane(), time);
    // The time pane takes the automatic zoom the opened session asks for.
    EXPECT_NE(std::find(time->timeCommands.begin(), time->timeCommands.end(), ECommand::AutoZoom),
              time->timeCommands.end());

    CLgvLogfile* logfile = document->GetLogfile();
    ASSERT_NE(logfile, nullptr);
    ASSERT_FALSE(logfile->GetChannels().empty());
    // Registration i is compared with channel i, so each pane must get every channel, in the
    // logfile's channel order.
    for (const CRecordingPane* pane : {time, cursor}) {
        EXPECT_EQ(pane->logfiles, std::vector<CLgvLogfile*>{logfile});
        ASSERT_EQ(pane->registrations.size(), logfile->GetChannels().size());
        for (std::size_t i = 0; i < pane->registrations.size(); ++i) {
            const CRecordingPane::SRegistration& registration = pane->registrations[i];
            EXPECT_EQ(registration.logfile, logfile);
            EXPECT_EQ(registration.cid, logfile->GetChannels()[i]->GetCid());
            // Cut after the second character that follows the title's first '.'.
            EXPECT_EQ(registration.shortTitle, "=Sample= Run 1 - Sat 02.15");
            // Handed on by the GUI thread, and only once the run was open.
            EXPECT_TRUE(registration.onGuiThread);
            // sessionOpen is read from GetCurrentSession when the channel is registered. A value
            // of 1 matches the ':1' in the title, so channels were handed out only after session 1
            // was open.
            EXPECT_EQ(registration.sessionOpen, 1);
        }
    }
}

TEST_F(DocumentOpenTest, TheRealPanesAreMadeFromTheGrid)
{
    // This replaces the fixture's recording factory, so the frame builds the real views and Pane()
    // would return null in this test.
    m_documents.SetPaneFactory(MakeStandardPane);

    OpenAndSettle(WriteRun(kSampleName));

    CLgvFrame* frame = m_documents.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(dynamic_cast<CLgvVTime*>(frame->PaneAt({1, 1})), nullptr);
    EXPECT_NE(dynamic_cast<CLgvVCur*>(frame->PaneAt({1, 2})), nullptr);
    EXPECT_EQ(frame->TimePane(), dynamic_cast<CTimePane*>(frame->PaneAt({1, 1})));
    // One view for each cell of the one-row, two-column grid.
    EXPECT_EQ(frame->Views().size(), 2u);
}

// The loading runs on a thread of its own: the GUI thread goes on handling its events meanwhile.
TEST_F(DocumentOpenTest, TheWindowKeepsAnsweringWhileARunLoads)
{
    // Sixty seconds over forty channels makes the load long enough for the 1 ms ticker to fire
    // while it runs.
    SSynthOptions options;
    options.seconds = 60.0;
    options.preset = ESynthPreset::Channels40;
    const std::string path = WriteRun("Run 1 - long.log", options);
    int ticksWhileLoading = 0;
    QTimer ticker;
    // The timer fires on the GUI thread, so each tick that sees IsLoading() true shows the event
    // loop was served during the load. Requiring two ticks rules out one that landed at the edge.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileLoading += m_documents.IsLoading() ? 1 : 0; });
    ticker.start(1);

    OpenAndSettle(path);

    EXPECT_GE(ticksWhileLoading, 2);
    ASSERT_NE(m_documents.ActiveDocument(), nullptr);
    EXPECT_TRUE(m_documents.ActiveDocument()->IsSessionOpen());
}

// Each kind decides, in RequestBadFile, what is at the path before and after the open is asked
// for.
enum class EBadFile {
    Bytes,    // a file of the case's bytes
    Folder,   // a folder of that name
    Missing,  // no file of that name
    Vanishing // a file removed between the request and the opening
};

// One row of the bad-file tables. test becomes the instance name, and content is written only for
// Bytes and Vanishing.
struct SBadFileCase {
    const char* test;
    EBadFile kind;
    std::string content;
    // A file error's message goes on with the system's words for the error and the path.
    const char* expectedText;
    const char* expectedCaption;
};

// A Veltrix header (type byte 'F' at offset 3) that names no session.
std::string VeltrixHeaderWithoutRuns()
{
    // Longer than the 300-byte case, which already gets past the header read; only the type byte
    // is set.
    std::string header(1024, '\0');
    header[3] = 'F';
    return header;
}

// Empty and 100 bytes fail at the header read, while 300 bytes is read and then refused by type,
// so the header is longer than 100 bytes and no longer than 300.
const SBadFileCase kEmpty{"Empty", EBadFile::Bytes, "", "Error reading header.", "Serialize Document"};
const SBadFileCase kTooShort{"TooShortForAHeader", EBadFile::Bytes, std::string(100, 'x'), "Error reading header.",
                             "Serialize Document"};
const SBadFileCase kNotALogfile{"NotALogfile", EBadFile::Bytes, std::string(300, 'x'),
                                "I don't know how to handle this type of Logfile.", "Serialize Document"};
// File-system failures get the opening caption, and content failures get the document-reading one.
// For these kinds ExpectToldAbout also expects the path on a line of its own.
const SBadFileCase kFolder{"Folder", EBadFile::Folder, "", "Unable to open file, error 21\nIs a directory",
                           "Open Actual Logfile"};
const SBadFileCase kMissing{"Missing", EBadFile::Missing, "", "Unable to open file, error 2\nNo such file or directory",
                            "Open Actual Logfile"};
// The content is long enough to read, so the failure can only come from the file being removed
// before the load opens it.
const SBadFileCase kVanishing{"Vanishing", EBadFile::Vanishing, std::string(300, 'x'),
                              "Unable to open file, error 2\nNo such file or directory", "Open Actual Logfile"};
const SBadFileCase kNoRun{"NoRun", EBadFile::Bytes, VeltrixHeaderWithoutRuns(), "No sessions exist in this logfile.",
                          "Last Run"};

class BadFileFixture : public DocumentTest {
protected:
    // Makes the bad file of the case and asks for it to be opened, on top of the runs shown or instead
    // of them; its path.
    std::string RequestBadFile(const SBadFileCase& c, bool overlay)
    {
        // Every case uses the same name, which works because each test gets a fresh temporary
        // folder.
        const std::string path = m_folder.File("Run 9 - bad.log");
        if (c.kind == EBadFile::Folder)
            std::filesystem::create_directory(path);
        else if (c.kind != EBadFile::Missing)
            m_folder.Write("Run 9 - bad.log", c.content);
        if (overlay)
            m_documents.OpenPathAsOverlay(QString::fromStdString(path));
        else
            m_documents.OpenPath(QString::fromStdString(path));
        // The file is removed after the open call returns but before Settle, so the request is
        // accepted and the opening itself must fail. Removing it before the call would make this
        // the Missing case.
        if (c.kind == EBadFile::Vanishing)
            std::filesystem::remove(path);
        return path;
    }

    // The case's message was the last one, and the status line says the file did not open.
    void ExpectToldAbout(const SBadFileCase& c, const std::string& path)
    {
        // Only Bytes cases come without the path. Otherwise the expected text is the case text,
        // then '\n', then the path, e.g. the 'error 2' text followed by a new line and '.../Run 9
        // - bad.log'.
        const bool fileError = c.kind != EBadFile::Bytes;
        ASSERT_FALSE(m_prompter.Messages().empty());
        EXPECT_EQ(m_prompter.Messages().back().text, c.expectedText + (fileError ? "\n" + path : std::string()));
        EXPECT_EQ(m_prompter.Messages().back().caption, c.expectedCaption);
        ASSERT_FALSE(m_prompter.StatusLines().empty());
        EXPECT_EQ(m_prompter.StatusLines().back(), "Logfile not opened: " + path);
    }
};

class BadFileTest : public BadFileFixture, public ::testing::WithParamInterface<SBadFileCase> {};

TEST_P(BadFileTest, GetsTheMessageAndNoWindow)
{
    const SBadFileCase& c = GetParam();
    const std::string path = RequestBadFile(c, false);

    Settle();

    ExpectToldAbout(c, path);
    // No document, frame, shown frame or title: a failed first open must leave the window as it
    // was before any file.
    EXPECT_TRUE(m_documents.Documents().empty());
    EXPECT_EQ(m_documents.Frame(), nullptr);
    EXPECT_TRUE(m_window.shownFrames.empty());
    EXPECT_TRUE(m_window.title.isEmpty());
    EXPECT_TRUE(m_requests.Empty());
}

// Each case's test field names the instance, e.g.
// Cases/BadFileTest.GetsTheMessageAndNoWindow/Empty.
INSTANTIATE_TEST_SUITE_P(Cases, BadFileTest,
                         ::testing::Values(kEmpty, kTooShort, kNotALogfile, kFolder, kVanishing, kNoRun),
                         [](const ::testing::TestParamInfo<SBadFileCase>& testCase) {
                             return std::string(testCase.param.test);
                         });

// Whether the bad file comes instead of the run shown (a later start's hand-over) or on top of it (every
// other way), the run stays shown.
class BadFileWithARunShownTest : public BadFileFixture,
                                 public ::testing::WithParamInterface<std::tuple<SBadFileCase, bool>> {};

TEST_P(BadFileWithARunShownTest, LeavesTheRunShown)
{
    // With overlay false the open goes through OpenPath, which would replace the shown run if it
    // succeeded.
    const auto& [c, overlay] = GetParam();
    OpenAndSettle(WriteRun("Run 1 - a.log"));
    const CLgvFrame* frame = m_documents.Frame();
    CLgvLogfile* shown = m_documents.ActiveDocument()->GetLogfile();
    // Cleared so the check below shows the bad open showed no frame at all, not even the existing
    // one again.
    m_window.shownFrames.clear();

    const std::string path = RequestBadFile(c, overlay);
    Settle();

    ExpectToldAbout(c, path);
    ASSERT_EQ(m_documents.Documents().size(), 1u);
    EXPECT_EQ(m_documents.ActiveDocument()->GetLogfile(), shown);
    EXPECT_EQ(m_documents.Frame(), frame);
    EXPECT_TRUE(m_window.shownFrames.empty());
    // The title still names the first run, so the failed file never became the active document.
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix Run 1 - a.log:1"));
    EXPECT_EQ(Pane({1, 1})->logfiles, std::vector<CLgvLogfile*>{shown});
    EXPECT_TRUE(m_requests.Empty());
}

// Four cases times both flag values make eight tests, named for example FolderAsOverlay or
// EmptyInsteadOfTheRun.
INSTANTIATE_TEST_SUITE_P(Cases, BadFileWithARunShownTest,
                         ::testing::Combine(::testing::Values(kEmpty, kNotALogfile, kFolder, kMissing),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<SBadFileCase, bool>>& testCase) {
                             return std::string(std::get<0>(testCase.param).test) +
                                    (std::get<1>(testCase.param) ? "AsOverlay" : "InsteadOfTheRun");
                         });

class OverlayTest : public DocumentTest {
protected:
    // Run 1 opens normally and run 2 as an overlay, settling after each, so every test here starts
    // with two documents in one frame.
    OverlayTest()
    {
        OpenAndSettle(WriteRun("Run 1 - a.log"));
        m_documents.OpenPathAsOverlay(QString::fromStdString(WriteRun("Run 2 - b.log")));
        Settle();
    }
};

TEST_F(OverlayTest, TheSecondLogfileJoinsTheFrameInFront)
{
    const std::vector<CLgvDoc*>& documents = m_documents.Documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(m_window.shownFrames.size(), 1u);
    CLgvLogfile* first = documents[0]->GetLogfile();
    CLgvLogfile* second = documents[1]->GetLogfile();
    // The panes list logfiles in opening order, with the overlay added after the first.
    EXPECT_EQ(Pane({1, 1})->logfiles, (std::vector<CLgvLogfile*>{first, second}));
    EXPECT_EQ(Pane({1, 2})->logfiles, (std::vector<CLgvLogfile*>{first, second}));
    // Only the logfile in front is not in the background; the first moves back when the overlay
    // joins.
    EXPECT_TRUE(first->IsBackground());
    EXPECT_FALSE(second->IsBackground());
    EXPECT_EQ(m_documents.ActiveDocument(), documents[1]);
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix Run 2 - b.log:1"));
}

TEST_F(OverlayTest, RunCommandsAreRefused)
{
    // Each refusal is captioned with the command's own name, which is why the table pairs each
    // command with a caption.
    const std::vector<std::pair<ECommand, std::string>> commands{{ECommand::FirstRun, "First Run"},
                                                                 {ECommand::NextRun, "Next Run"},
                                                                 {ECommand::PreviousRun, "Previous Run"},
                                                                 {ECommand::LastRun, "Last Run"},
                                                                 {ECommand::OpenRun, "Open Run"}};
    for (const auto& [command, caption] : commands) {
        // Cleared for each command, so each pass sees only its own message.
        m_prompter.Clear();
        EXPECT_TRUE(m_documents.HandleCommand(command));
        Settle();
        ASSERT_EQ(m_prompter.Messages().size(), 1u) << caption;
        EXPECT_EQ(m_prompter.Messages()[0].text,
                  "Can't change runs with multiple runs overlaid.\nPlease close logfiles and then open desired run.");
        EXPECT_EQ(m_prompter.Messages()[0].caption, caption);
        // Nothing was closed or replaced: both documents are still open.
        EXPECT_EQ(m_documents.Documents().size(), 2u);
    }
}

// Both logfiles come back with the view the time pane had, the one shown last opening first.
TEST_F(OverlayTest, CloseAndReopenAllKeepsTheView)
{
    const std::string first = m_documents.Documents()[0]->GetPath();
    const std::string second = m_documents.Documents()[1]->GetPath();
    // A recognisable start, width and cursor. GetView returns this when the reopen reads the time
    // pane's view.
    Pane({1, 1})->view = {1'200'000, 24'000'000, 6'000'000};

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::ReopenAllLogfiles));
    Settle();

    ASSERT_EQ(m_documents.Documents().size(), 2u);
    // The order is reversed: the logfile that was in front reopens first.
    EXPECT_EQ(m_documents.Documents()[0]->GetPath(), second);
    EXPECT_EQ(m_documents.Documents()[1]->GetPath(), first);
    const CRecordingPane* time = Pane({1, 1});
    ASSERT_EQ(time->appliedViews.size(), 1u);
    EXPECT_EQ(time->appliedViews[0].start, 1'200'000);
    EXPECT_EQ(time->appliedViews[0].width, 24'000'000);
    EXPECT_EQ(time->appliedViews[0].cursor, 6'000'000);
    // The view comes back after the automatic zoom of the first logfile reopened, and stays.
    EXPECT_EQ(time->journal, (std::vector<std::string>{"add logfile", "auto zoom", "add logfile", "apply view"}));
    EXPECT_TRUE(m_requests.Empty());
}

TEST_F(OverlayTest, ClosingTheLogfilesTakesTheFrameAway)
{
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::CloseLogfiles));
    Settle();

    EXPECT_TRUE(m_documents.Documents().empty());
    EXPECT_EQ(m_documents.Frame(), nullptr);
    ASSERT_FALSE(m_window.shownFrames.empty());
    // Closing shows a null frame, which is how the window learns there is no frame left to show.
    EXPECT_EQ(m_window.shownFrames.back(), nullptr);
    EXPECT_TRUE(m_window.title.isEmpty());
}

// A Runlogix recording whose zero point was put back to its start.
std::string WriteRunZeroedAtStart(const std::string& path, std::int32_t& launchMs)
{
    // The generator reports the run's zero point as zeroMs. The zero-time records for 0 are
    // appended after the recording and move that zero point back to the start.
    const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
    launchMs = synth.zeroMs;
    std::vector<std::uint8_t> bytes = synth.bytes;
    const std::vector<std::uint8_t> zero = EncodeCanRecords(ZeroTimeRecords(0));
    bytes.insert(bytes.end(), zero.begin(), zero.end());
    int error = 0;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; a failed write
    // still fails the test.
    EXPECT_TRUE(WriteSynthBytes(path, bytes, error)) << error;
    return path;
}

TEST_F(DocumentOpenTest, TheZeroPointMovesToTheLaunch)
{
    std::int32_t launchMs = 0;
    const std::string path = WriteRunZeroedAtStart(m_folder.File("Run 3 - zeroed.log"), launchMs);
    // A positive launch time is needed, or the expected shift would be zero.
    ASSERT_GT(launchMs, 0);

    OpenAndSettle(path);

    // For example, a launch at 1,500 ms gives an expected shift of 1,500 × 12,000 = 18,000,000
    // ticks.
    ASSERT_NE(Pane({1, 1}), nullptr);
    // A Runlogix unit is a millisecond of 12,000 ticks.
    EXPECT_EQ(Pane({1, 1})->zeroShifts, std::vector<std::int64_t>{std::int64_t{launchMs} * 12'000});
    // The automatic zoom comes last, so that it shows the stretch around the new zero point.
    EXPECT_EQ(Pane({1, 1})->journal, (std::vector<std::string>{"add logfile", "shift zero", "auto zoom"}));
}

// However long the run takes to load, the opening ends with the view "&Auto Zoom" shows.
TEST_F(DocumentOpenTest, ARunOfTenMinutesOpensAutoZoomed)
{
    // Real panes, because the check needs the real time graph's range and auto zoom.
    m_documents.SetPaneFactory(MakeStandardPane);
    SSynthOptions options;
    options.seconds = 600.0;

    OpenAndSettle(WriteRun("Run 1 - ten minutes.log", options));

    ASSERT_NE(m_documents.Frame(), nullptr);
    auto* time = dynamic_cast<CLgvVTime*>(m_documents.Frame()->TimePane());
    ASSERT_NE(time, nullptr);
    const STimeView opened = time->GetView();
    // A width under a tenth of the range shows the auto zoom was applied; a 600 s run shown whole
    // would fail this.
    EXPECT_LT(opened.width, time->Graph().Range().Span() / 10) << "the whole run is shown";
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::AutoZoom));
    // A further AutoZoom leaving the view equal shows the opening ended in that same state, with
    // nothing moving the view afterwards.
    EXPECT_EQ(time->GetView(), opened);
}

TEST_F(DocumentOpenTest, AZeroPointAtTheLaunchStays)
{
    OpenAndSettle(WriteRun("Run 1 - a.log"));

    ASSERT_NE(Pane({1, 1}), nullptr);
    // No shift is made when the zero point is already at the launch.
    EXPECT_TRUE(Pane({1, 1})->zeroShifts.empty());
}

TEST_F(DocumentOpenTest, AnOverlayKeepsItsZeroPoint)
{
    std::int32_t launchMs = 0;
    OpenAndSettle(WriteRun("Run 1 - a.log"));
    m_documents.OpenPathAsOverlay(
        QString::fromStdString(WriteRunZeroedAtStart(m_folder.File("Run 3 - zeroed.log"), launchMs)));
    Settle();

    ASSERT_EQ(m_documents.Documents().size(), 2u);
    // The same file opened alone is shifted, as in TheZeroPointMovesToTheLaunch, but as an overlay
    // its zero point stays.
    EXPECT_TRUE(Pane({1, 1})->zeroShifts.empty());
}

TEST_F(DocumentOpenTest, TheLapvaultRequestIsAnsweredForTheOpenedRun)
{
    // These folders match the fixture's settings. The request file must exist before the open,
    // because the opening answers it.
    std::filesystem::create_directories(m_folder.File("lapvault"));
    m_folder.Write(
        "lapvault/LapvaultDataExport.txt",
        R"([{"channel":"Engine RPM","option":"Value","operator":"@","value":"1.5","id":"7","type":"number"}])");

    OpenAndSettle(WriteRun("Run 12 - final.log"));

    // The answer's name follows from the run's name: 'Run 12 - final.log' gives 'LV 12 -
    // final.json'.
    const std::string answer = m_folder.Read("lapvault/answers/LV 12 - final.json");
    EXPECT_NE(answer.find(R"("id":"7")"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"("result")"), std::string::npos) << answer;
}

// Opening another logfile while one loads waits for it, then replaces it.
TEST_F(DocumentOpenTest, AnOpeningAskedForWhileLoadingFollowsIt)
{
    const std::string first = WriteRun("Run 1 - a.log");
    const std::string second = WriteRun("Run 2 - b.log");

    m_documents.OpenPath(QString::fromStdString(first));
    // Pumps only until the load has started; if nothing is pending and no load started, the loop
    // ends and the assert below fails instead of spinning.
    while (!m_documents.IsLoading() && m_window.HasPending())
        QCoreApplication::processEvents();
    ASSERT_TRUE(m_documents.IsLoading());
    // The second request is made mid-load, and it must wait for the first rather than cancel it or
    // overlay it.
    m_documents.OpenPath(QString::fromStdString(second));
    Settle();

    ASSERT_EQ(m_documents.Documents().size(), 1u);
    EXPECT_EQ(ActivePath(), second);
    // An empty request stack shows the queued open was used up.
    EXPECT_TRUE(m_requests.Empty());
}

} // namespace
} // namespace rlx::ui::test
