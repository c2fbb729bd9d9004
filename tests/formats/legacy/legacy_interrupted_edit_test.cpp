// Every in-place edit of a legacy logfile, failed or killed at each of its file steps, leaves the old file
// or the edited one: never a file that lists a deleted run, hides another one or links to half a block.
#include "formats/legacy/legacy_logfile.h"
#include "formats/logfile_factory.h"
#include "logfile/scripted_logfile.h"
#include "platform/paths.h"
#include "support/faulty_file_steps.h"
#include "synth/chronova_synth.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace rlx {
namespace {

using test::CFaultyFileSteps;

using Bytes = std::vector<std::uint8_t>;

// The seed is fixed, so every call synthesizes the same three-run logfile and the bytes opened for
// counting and for each failure match. Types other than Veltrix, DragPro and Drag map to the
// Standard Chronova edition.
Bytes ThreeRuns(ELogfileType type)
{
    if (type == ELogfileType::Veltrix)
        return SynthesizeVeltrix({.runs = 3, .seconds = 1.0, .seed = 4, .suspension = false}).bytes;
    const EChronovaEdition edition = type == ELogfileType::DragPro ? EChronovaEdition::DragPro
                                     : type == ELogfileType::Drag  ? EChronovaEdition::Drag
                                                                   : EChronovaEdition::Standard;
    return SynthesizeChronova({.edition = edition, .seconds = 1.0, .seed = 4, .runs = 3}).bytes;
}

// A legacy logfile of bytes in a folder of its own, opened as the document opens it.
class CLegacyFile {
public:
    // Each logfile lives as LOG.DAT in the environment's own folder.
    explicit CLegacyFile(ELogfileType type) : m_type(type) { m_document.path = m_environment.folder.File("LOG.DAT"); }

    // Writes bytes and opens them with run at the front (none for 0); null when that failed.
    CLgvLegacyLogfile* Open(const Bytes& bytes, std::int32_t run, CFileSteps* steps = nullptr)
    {
        // Every Open rewrites the file, so each attempt starts from exactly the given bytes,
        // whatever an earlier edit left.
        m_environment.folder.Write("LOG.DAT", std::string(bytes.begin(), bytes.end()));
        // Set before MakeLogfile receives the environment, so the new logfile is made with these
        // steps.
        m_environment.env.fileSteps = steps;
        m_logfile = MakeLogfile(m_type, &m_document, m_environment.env);
        LogfileHeader header{};
        // The header is the file's leading bytes; in a file shorter than the header, the rest
        // stays zero.
        std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
        if (!m_file.Open(m_document.path, CFile::EMode::ReadWrite) || !m_logfile->OnOpenLogfile(header, m_file))
            return nullptr;
        m_logfile->CountSessions(m_file);
        // GoToSession takes a zero-based index, and its result must equal run for that run to be
        // at the front.
        if (run > 0 && m_logfile->GoToSession(m_file, run - 1, EStep::Forward, "This Run") != run)
            return nullptr;
        // Also null when the logfile made is not a legacy one.
        return dynamic_cast<CLgvLegacyLogfile*>(m_logfile.get());
    }

    Bytes Read() const
    {
        const std::string content = m_environment.folder.Read("LOG.DAT");
        return {content.begin(), content.end()};
    }
    std::vector<std::string> FolderNames() const
    {
        // Sorted so the comparison does not depend on listing order; any file an edit leaves
        // behind changes the list.
        std::vector<std::string> names = ListFileNames(m_environment.folder.Path());
        std::sort(names.begin(), names.end());
        return names;
    }
    CFile& File() { return m_file; }

private:
    ELogfileType m_type;
    test::SLogfileEnvironment m_environment;
    test::CFakeDocument m_document;
    CFile m_file;
    std::unique_ptr<CLgvLogfile> m_logfile;
};

using Edit = std::function<bool(CLgvLegacyLogfile& logfile, CFile& file)>;

// One parameterized case; name becomes the test's suffix.
struct SEditCase {
    const char* name;
    ELogfileType type;
    std::int32_t run; // at the front while the edit is made
    Edit edit;
    bool withoutRunNotes = false; // the run's notes are appended rather than written over
};

// Notes of the block's full size: text of 'n' ending in a zero byte.
Bytes Notes(std::size_t size)
{
    Bytes notes(size, 'n');
    notes[size - 1] = 0;
    return notes;
}

const Edit kDeleteFirstRun = [](CLgvLegacyLogfile& logfile, CFile& file) {
    return logfile.DeleteSession(file, 1) != 0;
};
const Edit kDeleteSecondRun = [](CLgvLegacyLogfile& logfile, CFile& file) {
    return logfile.DeleteSession(file, 2) != 0;
};
// The file is unused, because SetZero takes only the value.
const Edit kSetZero = [](CLgvLegacyLogfile& logfile, CFile& /*file*/) { return logfile.SetZero(12'000'000); };
const Edit kSaveRunNotes = [](CLgvLegacyLogfile& logfile, CFile& file) {
    return logfile.SaveRunNotes(file, Notes(logfile.Format().runNotesSize));
};
const Edit kSaveLogfileNotes = [](CLgvLegacyLogfile& logfile, CFile& file) {
    return logfile.SaveLogfileNotes(file, Notes(logfile.Format().logfileNotesSize));
};
// The configuration copy writes the hardware's configuration into the header.
const Edit kRewriteHeader = [](CLgvLegacyLogfile& logfile, CFile& file) {
    // Flipping every bit of the last header byte makes the rewritten header differ, so the edit
    // surely changes the file.
    Bytes header(logfile.Header().begin(), logfile.Header().end());
    header.back() ^= 0xFF;
    return logfile.RewriteHeader(file, header);
};

// The bytes with the run notes link of the run at the front cleared.
Bytes WithoutRunNotes(CLgvLegacyLogfile& logfile, Bytes bytes)
{
    // The link sits runNotesOffset bytes into the session sector of the run at the front, and its
    // two bytes are zeroed.
    const SSessionSector& session = logfile.SessionSector();
    const auto link =
        static_cast<std::size_t>(logfile.Geometry()->FileOffset(session.location)) + logfile.Format().runNotesOffset;
    bytes[link] = 0;
    bytes[link + 1] = 0;
    return bytes;
}

class LegacyInterruptedEdit : public ::testing::TestWithParam<SEditCase> {};

TEST_P(LegacyInterruptedEdit, LeavesTheOldFileOrTheEditedOneAtEveryStep)
{
    // First the edit runs once with counting steps, which records the edited bytes, the folder
    // listing and how many file steps it takes. Then, for each step k, it reruns on the old bytes
    // with steps that fail at k. Their callback captures the file as it stands then, as if the
    // process were killed at that step.
    const SEditCase& test = GetParam();
    CLegacyFile logfile(test.type);
    Bytes oldBytes = ThreeRuns(test.type);
    if (test.withoutRunNotes) {
        // Opened once, without steps, only to find the run's notes link in these bytes.
        CLgvLegacyLogfile* opened = logfile.Open(oldBytes, test.run);
        ASSERT_NE(opened, nullptr);
        oldBytes = WithoutRunNotes(*opened, oldBytes);
    }

    CFaultyFileSteps counting;
    CLgvLegacyLogfile* edited = logfile.Open(oldBytes, test.run, &counting);
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(test.edit(*edited, logfile.File()));
    const Bytes newBytes = logfile.Read();
    // An edit that left the bytes unchanged would let the old-or-new checks pass without proving
    // anything.
    ASSERT_NE(newBytes, oldBytes);
    const std::vector<std::string> names = logfile.FolderNames();
    // With no steps the loop below would test nothing.
    ASSERT_GT(counting.StepsTaken(), 0);

    for (int failAt = 1; failAt <= counting.StepsTaken(); ++failAt) {
        SCOPED_TRACE(testing::Message() << "step " << failAt << " of " << counting.StepsTaken());
        Bytes killed;
        CFaultyFileSteps steps(failAt, [&] { killed = logfile.Read(); });
        CLgvLegacyLogfile* opened = logfile.Open(oldBytes, test.run, &steps);
        ASSERT_NE(opened, nullptr);
        const bool done = test.edit(*opened, logfile.File());
        // A kill at this step must leave the old file or the finished one, never a mix of the two.
        EXPECT_TRUE(killed == oldBytes || killed == newBytes);
        // A reported failure must leave the old bytes, and a success must give exactly the bytes
        // of the counted run.
        EXPECT_TRUE(done ? logfile.Read() == newBytes : logfile.Read() == oldBytes);
        // No temporary or extra file may be left in the folder.
        EXPECT_EQ(logfile.FolderNames(), names);
    }
}

// Cases with withoutRunNotes set make SaveRunNotes append a new block instead of writing over the
// existing one.
INSTANTIATE_TEST_SUITE_P(
    Edits, LegacyInterruptedEdit,
    ::testing::Values(SEditCase{"VeltrixDeleteFirstRun", ELogfileType::Veltrix, 0, kDeleteFirstRun},
                      SEditCase{"VeltrixDeleteSecondRun", ELogfileType::Veltrix, 0, kDeleteSecondRun},
                      SEditCase{"VeltrixZero", ELogfileType::Veltrix, 2, kSetZero},
                      SEditCase{"VeltrixRunNotes", ELogfileType::Veltrix, 2, kSaveRunNotes},
                      SEditCase{"VeltrixNewRunNotes", ELogfileType::Veltrix, 2, kSaveRunNotes, true},
                      SEditCase{"VeltrixLogfileNotes", ELogfileType::Veltrix, 0, kSaveLogfileNotes},
                      SEditCase{"VeltrixConfiguration", ELogfileType::Veltrix, 0, kRewriteHeader},
                      SEditCase{"ZavIrorDeleteFirstRun", ELogfileType::DragPro, 0, kDeleteFirstRun},
                      SEditCase{"ZavIrorZero", ELogfileType::DragPro, 3, kSetZero},
                      SEditCase{"ZavIrorNewRunNotes", ELogfileType::DragPro, 1, kSaveRunNotes, true},
                      SEditCase{"ZavIrorConfiguration", ELogfileType::DragPro, 0, kRewriteHeader},
                      SEditCase{"DragDeleteFirstRun", ELogfileType::Drag, 0, kDeleteFirstRun},
                      SEditCase{"DragZero", ELogfileType::Drag, 1, kSetZero},
                      SEditCase{"DragNewRunNotes", ELogfileType::Drag, 3, kSaveRunNotes, true},
                      SEditCase{"StandardDeleteFirstRun", ELogfileType::Standard, 0, kDeleteFirstRun},
                      SEditCase{"StandardLogfileNotes", ELogfileType::Standard, 0, kSaveLogfileNotes}),
    [](const ::testing::TestParamInfo<SEditCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
