// The notes blocks of the legacy types as their notes dialogs reach them: through the logfile's
// capability, whatever the type.
#include "formats/legacy/legacy_notes.h"
#include "formats/sample_logfiles.h"
#include "logfile/logfile_capabilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rlx {
namespace {

using EBlock = CLgvNotesBlocks::EBlock;

// make builds the sample's bytes, and readings is how many run notes readings the type must list.
struct SLegacyCase {
    const char* name;
    std::vector<std::uint8_t> (*make)();
    std::size_t readings;
};

class LegacyNotesBlocksTest : public ::testing::TestWithParam<SLegacyCase> {
protected:
    // The notes capability must exist for each of these types. The file is opened read-write
    // separately for the saves.
    void SetUp() override
    {
        m_sample = std::make_unique<test::CSampleLogfile>(GetParam().make(), "");
        ASSERT_TRUE(m_sample->Open());
        m_notes = m_sample->logfile->GetNotesBlocks();
        ASSERT_NE(m_notes, nullptr);
        ASSERT_TRUE(m_file.Open(m_sample->path, CFile::EMode::ReadWrite));
    }

    std::unique_ptr<test::CSampleLogfile> m_sample;
    CLgvNotesBlocks* m_notes = nullptr;
    CFile m_file;
};

TEST_P(LegacyNotesBlocksTest, ReadingsLieBeyondTheSharedFieldsWithinTheBlockWithoutOverlapping)
{
    std::vector<SRunNotesField> fields;
    for (const SNamedRunNotesField& reading : m_notes->RunNotesReadings())
        fields.push_back(reading.field);
    EXPECT_EQ(fields.size(), GetParam().readings);
    // Sorted by offset so each field can be checked against the end of the one before, starting
    // after the shared timing field.
    std::sort(fields.begin(), fields.end(), [](auto a, auto b) { return a.offset < b.offset; });
    std::size_t end = run_notes::kTiming.offset + run_notes::kTiming.size;
    for (const SRunNotesField& field : fields) {
        EXPECT_GE(field.offset, end);
        end = field.offset + field.size;
    }
    // The last reading must still end within the run notes block.
    EXPECT_LE(end, m_notes->NotesBlockSize(EBlock::Run));
    for (const SNamedRunNotesField& field : m_notes->LogfileNotesFields())
        EXPECT_LE(field.field.offset + field.field.size, m_notes->NotesBlockSize(EBlock::Logfile)) << field.name;
}

TEST_P(LegacyNotesBlocksTest, RunNotesAreSavedAndReadBack)
{
    std::vector<std::uint8_t> block(m_notes->NotesBlockSize(EBlock::Run));
    WriteRunNotesText(block, run_notes::kTrack, "Bristol");
    // The last listed reading is written beside the shared track field, to show that both survive
    // the round trip.
    const SRunNotesField lastReading = m_notes->RunNotesReadings().back().field;
    WriteRunNotesText(block, lastReading, "on");
    ASSERT_TRUE(m_notes->SaveNotesBlock(m_file, EBlock::Run, block));
    const std::optional<std::vector<std::uint8_t>> read = m_notes->ReadNotesBlock(m_file, EBlock::Run);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(ReadRunNotesText(*read, run_notes::kTrack), "Bristol");
    EXPECT_EQ(ReadRunNotesText(*read, lastReading), "on");
}

TEST_P(LegacyNotesBlocksTest, LogfileNotesRecordHowManyRunsTheLogfileHolds)
{
    std::vector<std::uint8_t> block(m_notes->NotesBlockSize(EBlock::Logfile));
    // Only the first logfile notes field is filled and the run count is left unset in the given
    // block, so the save itself must write the count.
    WriteRunNotesText(block, m_notes->LogfileNotesFields()[0].field, "Spring nationals");
    ASSERT_TRUE(m_notes->SaveNotesBlock(m_file, EBlock::Logfile, block));
    const std::optional<std::vector<std::uint8_t>> read = m_notes->ReadNotesBlock(m_file, EBlock::Logfile);
    ASSERT_TRUE(read.has_value());
    // The first logfile notes field is the shared description field.
    EXPECT_EQ(ReadRunNotesText(*read, run_notes::kDescription), "Spring nationals");
    EXPECT_EQ(NotesRunCount(*read), m_sample->logfile->GetSessionCount());
}

TEST_P(LegacyNotesBlocksTest, ABlockOfAnotherSizeIsRefusedAndNothingIsWritten)
{
    // A refused block must not grow the file; only the length is compared.
    const std::int64_t before = m_file.Length();
    EXPECT_FALSE(m_notes->SaveNotesBlock(m_file, EBlock::Run, std::vector<std::uint8_t>(10)));
    EXPECT_EQ(m_file.Length(), before);
}

// DragSportsman is the Drag edition of Chronova; the three types list 41, 11 and 4 readings.
INSTANTIATE_TEST_SUITE_P(
    Types, LegacyNotesBlocksTest,
    ::testing::Values(SLegacyCase{"Veltrix", [] { return SynthesizeVeltrix(SVeltrixSynthOptions{}).bytes; }, 41},
                      SLegacyCase{"ZavIror", [] { return test::ChronovaSample(EChronovaEdition::DragPro); }, 11},
                      SLegacyCase{"DragSportsman", [] { return test::ChronovaSample(EChronovaEdition::Drag); }, 4}),
    [](const ::testing::TestParamInfo<SLegacyCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
