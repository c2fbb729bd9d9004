/*
 * Prints run notes through a recording print context and compares the lines drawn. Each test fills
 * a RunNotesBlock, sends it as run-notes records after a 0x0380 record, opens those records as a
 * Runlogix logfile and calls PrintRunNotes. The context sizes the page in lines and characters and
 * records an "<end page>" line at each page break. The first 13 lines printed are the header and
 * the sheet's fields, ending with a blank line; the free text comes after them.
 */
#include "core/print_context.h"
#include "formats/runlogix/run_notes.h"
#include "runlogix_files.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using namespace run_notes;

// A page of pageLines lines, charactersPerLine characters wide, that writes down what is printed.
class CLinePrintContext final : public CPrintContext {
public:
    // The page is pageLines * 10 units high and charactersPerLine * 7 units wide, so tests can
    // state page sizes in lines and characters.
    CLinePrintContext(int pageLines, int charactersPerLine)
    {
        constexpr int kCharacterWidth = 7;
        SetPage(pageLines * kLineHeight, charactersPerLine * kCharacterWidth, kCharacterWidth);
    }

    int GetLineHeight() const override { return kLineHeight; }
    // Marks each page break in the recorded lines so that tests can see where pages end.
    void EndPage() override { lines.emplace_back("<end page>"); }
    void StartPage() override {}
    void PrintPageHeader() override {}
    void DrawText(int /*x*/, int /*y*/, std::string_view text) override { lines.emplace_back(text); }

    std::vector<std::string> lines;

private:
    static constexpr int kLineHeight = 10;
};

class RunNotesPrintTest : public ::testing::Test {
protected:
    // The comma operator sets both leading bytes, and the rest of the block stays zero from its {}
    // initialiser.
    RunNotesPrintTest() { block[0] = 0x02, block[1] = 0xA5; }

    std::vector<std::string> Print(int pageLines = 1000, int charactersPerLine = 132)
    {
        std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
        test::Append(records, RunNotesRecords(block));
        EXPECT_EQ(run.Open(records), 1);
        CLinePrintContext context(pageLines, charactersPerLine);
        run.logfile->PrintRunNotes(context);
        return context.lines;
    }
    // The printed free-text lines: everything after the blank line that follows the sheet's fields.
    std::vector<std::string> TextLines(int charactersPerLine = 132)
    {
        const std::vector<std::string> lines = Print(1000, charactersPerLine);
        EXPECT_GE(lines.size(), 13u);
        // min keeps the start inside the output when fewer than 13 lines were printed, a case the
        // EXPECT above reports.
        return {lines.begin() + std::min<std::ptrdiff_t>(13, static_cast<std::ptrdiff_t>(lines.size())), lines.end()};
    }
    void Fill(SRunNotesField field, char c)
    {
        // Fills the field's whole width with c, leaving no terminating zero inside it.
        std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(field.offset), field.size,
                    static_cast<std::uint8_t>(c));
    }

    RunNotesBlock block{};
    test::CRunlogixRun run;
};

TEST_F(RunNotesPrintTest, TheSheetListsEveryField)
{
    WriteRunNotesText(block, kDescription, "Final");
    WriteRunNotesText(block, kDate, "06/14/2024");
    WriteRunNotesText(block, kTime, "14:32");
    WriteRunNotesText(block, kTrack, "Bristol");
    WriteRunNotesText(block, kDriver, "Pat");
    WriteRunNotesText(block, kRun, "12");
    WriteRunNotesText(block, kDensityAltitude, "1200");
    WriteRunNotesText(block, kLane, "Left");
    WriteRunNotesText(block, kAdr, "97.1");
    WriteRunNotesText(block, kDialIn, "7.10");
    WriteRunNotesText(block, kTemp, "78");
    WriteRunNotesText(block, kDewPoint, "55");
    WriteRunNotesText(block, kReactionTime, ".012");
    WriteRunNotesText(block, kRelativeHumidity, "40");
    WriteRunNotesText(block, kJetting, "72/74");
    WriteRunNotesText(block, kEt60, "1.180");
    WriteRunNotesText(block, kAirPressure, "29.92");
    WriteRunNotesText(block, kTiming, "32");
    WriteRunNotesText(block, kEt330, "3.1");
    WriteRunNotesText(block, kCorrectionFactor, "1.01");
    WriteRunNotesText(block, kEt660, "4.7");
    WriteRunNotesText(block, kMph660, "160.1");
    WriteRunNotesText(block, kEt1000, "6.0");
    WriteRunNotesText(block, kEt1320, "7.1");
    WriteRunNotesText(block, kMph1320, "212.6");
    WriteRunNotesText(block, kNotesText, "Good pass.");

    const std::string s16(16, ' ');
    // Pads text with spaces out to width; every value used here is no longer than its field.
    const auto pad = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
    EXPECT_EQ(
        Print(),
        (std::vector<std::string>{
            " ",
            "RUN NOTES",
            "  Description: " + pad("Final", 32) + "                 Date/Time: 06/14/2024 14:32",
            "        Track: " + pad("Bristol", 32) + "                    Driver: " + pad("Pat", 32),
            "          Run: " + pad("12", 8) + "          Dens. Altd: " + pad("1200", 16) + "   E.T. Info...",
            "         Lane: " + pad("Left", 16) + "         ADR: " + pad("97.1", 16) +
                "     Dial In: " + pad("7.10", 16),
            "         Temp: " + pad("78", 16) + "   Dew Point: " + pad("55", 16) + " React. Time: " + pad(".012", 16),
            "         R.H.: " + pad("40", 16) + "     Jetting: " + pad("72/74", 16) +
                "     E.T. 60: " + pad("1.180", 16),
            "    Air Press: " + pad("29.92", 16) + "      Timing: " + pad("32", 16) +
                "    E.T. 330: " + pad("3.1", 16) + "  MPH",
            " Corr. Factor: " + pad("1.01", 16) + "                                  E.T. 660: " + pad("4.7", 16) +
                "  " + pad("160.1", 16),
            "                                                                E.T. 1000: " + pad("6.0", 16),
            "                                                                E.T. 1320: " + pad("7.1", 16) + "  " +
                pad("212.6", 16),
            " ",
            "Good pass.",
        }));
}

// Text fields that fill their width have no terminating zero: each prints within its own width and none
// runs into the field after it.
TEST_F(RunNotesPrintTest, FieldsWithoutTheirTerminatorPrintWithinTheirWidths)
{
    Fill(kDescription, 'D');
    Fill(kDate, '1');
    Fill(kTime, '2');
    Fill(kRun, 'R');
    Fill(kLane, 'L');

    const std::vector<std::string> lines = Print();

    ASSERT_GE(lines.size(), 6u);
    // Date and time each show all 11 of their characters, separated by one space.
    EXPECT_EQ(lines[2], "  Description: " + std::string(32, 'D') +
                            "                 Date/Time: " + std::string(11, '1') + " " + std::string(11, '2'));
    // The 8-character run field is followed by a space, not by the next field's characters.
    EXPECT_EQ(lines[4].substr(0, 15 + 8 + 1), "          Run: RRRRRRRR ");
    EXPECT_EQ(lines[5].substr(0, 15 + 16 + 1), "         Lane: " + std::string(16, 'L') + " ");
}

TEST_F(RunNotesPrintTest, TextLinesEndAtLineFeedsOrWhenTheLineIsFull)
{
    WriteRunNotesText(block, kNotesText, "one\r\ntwo\r\n\r\nthree four five\r\nsix");

    // At 10 characters, "three four five" breaks after "three four", and the space before "five"
    // starts the next line. The empty CRLF pair gives an empty line.
    EXPECT_EQ(TextLines(10), (std::vector<std::string>{"one", "two", "", "three four", " five", "six"}));
}

// A text that ran on past its field stops printing at the field's end.
TEST_F(RunNotesPrintTest, AFullTextIsCutAt2199Characters)
{
    Fill(kNotesText, 'n');
    // The Run field is filled too, so a leak from another field would show up as a character other
    // than 'n'. 2199 characters print, in lines of at most 100.
    Fill(kRun, 'R');

    std::size_t printed = 0;
    for (const std::string& line : TextLines(100)) {
        EXPECT_EQ(line.find_first_not_of('n'), std::string::npos) << line;
        printed += line.size();
    }
    EXPECT_EQ(printed, 2199u);
}

TEST_F(RunNotesPrintTest, PagesBreakAtThePrintersPageHeight)
{
    WriteRunNotesText(block, kNotesText, "last");

    // Five lines high: a line that would reach the page's end goes to the next page, so each page takes
    // four of the 14 lines.
    const std::vector<std::string> lines = Print(5);

    // The 13 sheet lines plus "last" make 14 lines. At four a page they fill three pages and two
    // lines, so the three "<end page>" marks land at 4, 9 and 14, and "last" is the 17th line.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[4], "<end page>");
    EXPECT_EQ(lines[9], "<end page>");
    EXPECT_EQ(lines[14], "<end page>");
    EXPECT_EQ(lines[16], "last");
}

TEST_F(RunNotesPrintTest, WithoutACompleteBlockNothingIsPrinted)
{
    std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
    // Dropping the last notes record leaves the block incomplete, and PrintRunNotes then prints
    // nothing, not even the header.
    std::vector<SCanRecord> notes = RunNotesRecords(block);
    notes.pop_back();
    test::Append(records, notes);
    ASSERT_EQ(run.Open(records), 1);
    CLinePrintContext context(1000, 132);

    run.logfile->PrintRunNotes(context);

    EXPECT_TRUE(context.lines.empty());
}

TEST_F(RunNotesPrintTest, ALogfileThatCanNotBeOpenedSaysSo)
{
    Fill(kNotesText, 'n');
    // 2199 characters at 132 a line take 16 full lines (2112 characters) and one line of 87, so 17
    // text lines follow the 13 sheet lines.
    ASSERT_EQ(Print().size(), 13u + 17u) << "the notes print while the file is there";
    run.environment.prompter.Clear();
    // The document now points at a missing file, so printing draws nothing and reports error 2
    // under the notes error caption.
    run.document.path = run.environment.folder.File("gone.log");
    CLinePrintContext context(1000, 132);

    run.logfile->PrintRunNotes(context);

    EXPECT_TRUE(context.lines.empty());
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{"Runlogix Logfile Notes Error: Error 2 opening logfile\n"
                                                           "No such file or directory\n" +
                                                           run.document.path});
}

} // namespace
} // namespace rlx
