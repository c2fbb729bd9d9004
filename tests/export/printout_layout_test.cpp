#include "export/printout_layout.h"

#include "channels/channel_test_support.h"
#include "core/cid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx {
namespace {

TEST(SplitHeading, BreaksANameIntoTwoLinesOfAtMostSixCharacters)
{
    struct SCase {
        const char* name;
        SHeadingLines lines;
    };
    const SCase cases[] = {
        {"TIME", {"TIME", ""}},
        {"Engine", {"Engine", ""}},
        {"  Oil  ", {"Oil", ""}},
        {"", {"", ""}},
        {"Engine RPM", {"Engine", "RPM"}},
        {"Gear Ratio", {"Gear", "Ratio"}},
        {"Right-Front", {"Right-", "Front"}},
        {"EGT,Cyl 1", {"EGT,", "Cyl 1"}},
        {"Pres;Fuel", {"Pres;", "Fuel"}},
        {"Temp:Oil", {"Temp:", "Oil"}},
        {"A B C D E", {"A B C", "D E"}}, // the last mark that leaves both lines short enough
        // No mark within reach: the middle, each half cut to six characters.
        {"Transbrake", {"Trans", "brake"}},
        {"Battery", {"Batt", "ery"}},
        {"Convrtr Slip", {"Convrt", "r Slip"}},
        {"Temp:Oil Hot", {"Temp:O", "il Hot"}},
        {"Exhaust Temperature 12", {"Exhaus", "peratu"}},
        {"A B C D E F G", {"A B C", "E F G"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SplitHeading(c.name), c.lines) << '"' << c.name << '"';
}

// A run of 10 units of the scripted logfile (1,200,000 ticks each): the time axis, a drawn integer channel,
// a drawn switch and a hidden integer channel.
class SampleTableTest : public test::ChannelTest {
protected:
    static constexpr std::int64_t kUnit = 1'200'000;

    SampleTableTest()
    {
        WriteRecords(std::string("Channel=") + test::kPlainRecord + "\nEngine RPM=" + test::kPlainRecord +
                     "\nTransbrake=" + test::kPlainRecord + "\nHidden=zone=1,drawenable=0\n");
        logfile.SetRunLength(9);
        time->SetPattern("%.0d%01d:%02d.%01d%01d%01d%.0d");
        for (int unit = 0; unit < 10; ++unit)
            rpm->AddSample(1000 * unit * 10000, false, unit);
        AddRaw(*transbrake, {1, 1, 1, 0});
    }

    std::vector<CLgvChannel*> Channels() const { return {time.get(), rpm.get(), hidden.get(), transbrake.get()}; }

    std::unique_ptr<CLgvChannelTime> time = MakeNamed<CLgvChannelTime>("TIME", CID_TIME);
    std::unique_ptr<CLgvChannelInt> rpm = MakeNamed<CLgvChannelInt>("Engine RPM", CID_ENGINE);
    std::unique_ptr<CLgvChannelInt> hidden = MakeNamed<CLgvChannelInt>("Hidden", CID_PRESSURE_1);
    std::unique_ptr<CLgvChannelBool> transbrake = MakeNamed<CLgvChannelBool>("Transbrake", CID_S1);
};

TEST_F(SampleTableTest, ColumnsAreAsWideAsThePrintWeightsOfTheDrawnChannels)
{
    const CSampleTable table(logfile, Channels(), 0, 9 * kUnit);

    ASSERT_EQ(table.Columns().size(), 3u);
    EXPECT_EQ(table.Characters(), 9 + 1 + 6 + 1 + 3);
    const int expected[][2] = {{0, 9}, {10, 6}, {17, 3}};
    for (std::size_t column = 0; column < 3; ++column) {
        EXPECT_EQ(table.Columns()[column].firstCharacter, expected[column][0]);
        EXPECT_EQ(table.Columns()[column].width, expected[column][1]);
    }
    EXPECT_EQ(table.Columns()[1].heading, (SHeadingLines{"Engine", "RPM"}));
    EXPECT_EQ(table.Columns()[2].channel, transbrake.get());
}

TEST_F(SampleTableTest, OneRowPerUnitFromTheViewStartToItsEnd)
{
    struct SCase {
        std::int64_t start;
        std::int64_t end;
        int rows;
        std::int64_t firstRowTime;
    };
    const SCase cases[] = {
        {2 * kUnit, 4 * kUnit, 3, 2 * kUnit},
        {2 * kUnit, 4 * kUnit + kUnit / 2, 3, 2 * kUnit},     // a unit part-way is not reached
        {2 * kUnit - kUnit / 2, 4 * kUnit - 1, 2, 2 * kUnit}, // the first whole unit in the view
        {3 * kUnit + 10, 3 * kUnit + 20, 1, 4 * kUnit},       // narrower than one unit: one row
        {-5 * kUnit, 30 * kUnit, 10, 0},                      // no rows outside the run
        {20 * kUnit, 30 * kUnit, 1, 9 * kUnit},               // a view past the run keeps one row
    };
    for (const SCase& c : cases) {
        const CSampleTable table(logfile, Channels(), c.start, c.end);
        EXPECT_EQ(table.RowCount(), c.rows) << c.start << ".." << c.end;
        EXPECT_EQ(table.RowTime(0), c.firstRowTime) << c.start << ".." << c.end;
    }
}

TEST_F(SampleTableTest, CellsAreRightAlignedInTheirColumns)
{
    const CSampleTable table(logfile, Channels(), 2 * kUnit, 4 * kUnit);

    EXPECT_EQ(table.RowCells(0), (std::vector<std::string>{" 0:00.200", "  2000", " ON"}));
    EXPECT_EQ(table.RowCells(1), (std::vector<std::string>{" 0:00.300", "  3000", "off"}));
    EXPECT_EQ(table.RowCells(2), (std::vector<std::string>{" 0:00.400", "  4000", "  -"})); // past its samples
    EXPECT_EQ(table.RowText(1), " 0:00.300   3000 off");
}

TEST_F(SampleTableTest, OverlaidChannelsReadAtTheRowTimeInTheirOwnUnits)
{
    test::CScriptedLogfile overlaid{nullptr, environment.env};
    ASSERT_TRUE(overlaid.SetTimeScale(2 * kUnit));
    overlaid.SetRunLength(4);
    auto other = std::make_unique<CLgvChannelInt>(CID_ENGINE, SAMP_INT, "Engine RPM", "runlogix", overlaid, true, true,
                                                  0, "CID_TEST");
    AddRaw(*other, {10000, 20000, 30000, 40000, 50000});

    const CSampleTable table(logfile, {rpm.get(), other.get()}, 2 * kUnit, 3 * kUnit);

    EXPECT_EQ(table.RowCells(0), (std::vector<std::string>{"  2000", "     2"}));
    EXPECT_EQ(table.RowCells(1), (std::vector<std::string>{"  3000", "     3"})); // 1.5 of its units reads the 2nd
}

TEST(SamplePages, TheHeadingTakesThreeLinesOfEveryPage)
{
    EXPECT_EQ(SampleRowsPerPage(50), 47);
    EXPECT_EQ(SampleRowsPerPage(3), 1); // never a page without rows
    EXPECT_EQ(SamplePageCount(94, 47), 2);
    EXPECT_EQ(SamplePageCount(95, 47), 3);
    EXPECT_EQ(SamplePageCount(1, 47), 1);
}

// A printer whose font is 0.6 of its height wide at full width; a zero height or width is what it
// cannot tell.
struct SFakePrinterFont {
    int widthAtFullWidth = -1; // when set, the average width at 100 percent instead of 0.6 x height
    bool tellsHeight = true;

    SFontMetrics operator()(int height, int widthPercent) const
    {
        const int full = widthAtFullWidth >= 0 ? widthAtFullWidth : height * 6 / 10;
        return {tellsHeight ? height + height / 5 : 0, full * widthPercent / 100};
    }
};

TEST(FindPrintFont, LowersTheWidthUntilTheCharactersFitThePageWidth)
{
    struct SCase {
        int pageWidth;
        bool landscape;
        int characters;
        SPrintFont font;
    };
    const SCase cases[] = {
        // 2 x 4800 / 80 = 120 high, 72 wide; 128 characters need 37: 52 percent.
        {4800, false, 128, {120, 52, {144, 37}}},
        // 2 x 6400 / 128 = 100 high, 60 wide; 128 characters need 50: 84 percent.
        {6400, true, 128, {100, 84, {120, 50}}},
        // Few characters fit at once.
        {4800, false, 40, {120, 100, {144, 72}}},
    };
    for (const SCase& c : cases) {
        CRecordingPrompter prompter;
        const std::optional<SPrintFont> font =
            FindPrintFont(c.pageWidth, c.landscape, c.characters, SFakePrinterFont{}, prompter);
        ASSERT_TRUE(font) << c.pageWidth;
        EXPECT_EQ(font->characterHeight, c.font.characterHeight);
        EXPECT_EQ(font->widthPercent, c.font.widthPercent);
        EXPECT_EQ(font->metrics.lineHeight, c.font.metrics.lineHeight);
        EXPECT_EQ(font->metrics.averageCharWidth, c.font.metrics.averageCharWidth);
        EXPECT_TRUE(prompter.Messages().empty());
    }
}

TEST(FindPrintFont, TellsWhyNoFontWasFound)
{
    struct SCase {
        const char* why;
        int pageWidth;
        int characters;
        SFakePrinterFont printer;
        const char* message;
    };
    const SCase cases[] = {
        {"a page too narrow for any height", 39, 10, {}, "Unable to obtain text height"},
        {"a printer that tells no height", 4800, 10, {-1, false}, "Unable to obtain text height"},
        {"a printer that tells no width", 4800, 10, {0, true}, "Unable to obtain text width"},
        // 50 tries reach 2 percent: 1000 x 2 / 100 = 20 is still wider than 4800 / 400 = 12.
        {"more characters than 50 tries make room for",
         4800,
         400,
         {1000, true},
         "Unable to find suitable font for printing notes"},
    };
    for (const SCase& c : cases) {
        CRecordingPrompter prompter;
        EXPECT_FALSE(FindPrintFont(c.pageWidth, false, c.characters, c.printer, prompter)) << c.why;
        ASSERT_EQ(prompter.Messages().size(), 1u) << c.why;
        EXPECT_EQ(prompter.Messages()[0].text, c.message) << c.why;
        EXPECT_EQ(prompter.Messages()[0].caption, "Print") << c.why;
    }
}

TEST(PrintedPictureHeight, KeepsThePictureProportionsOnThePrinter)
{
    EXPECT_EQ(PrintedPictureHeight(1600, 900, 4800, 600, 600), 2700);
    // A printer with coarser dots down than across needs fewer of them for the same height.
    EXPECT_EQ(PrintedPictureHeight(1600, 900, 4800, 600, 300), 1350);
    EXPECT_EQ(PrintedPictureHeight(1000, 333, 999, 100, 100), 332); // truncated
    EXPECT_EQ(PrintedPictureHeight(0, 900, 4800, 600, 600), 0);
}

} // namespace
} // namespace rlx
