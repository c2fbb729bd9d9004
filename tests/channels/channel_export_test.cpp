/*
 * Writes a logfile's channels as text rows, with one ExportValue call per channel per row. The
 * last column passes true, which ends the row with a semicolon and CR LF instead of a comma. Each
 * channel moves its own export cursor on by one base index per call until ResetExportCursor starts
 * it over. Past the run length a channel writes zeros and reports its value as invalid.
 */
#include "channel_test_support.h"

#include "core/cid.h"

#include <string>
#include <vector>

namespace rlx {
namespace {

// A channel of the base class, which has no sample kind of its own.
class CBareChannel final : public CLgvChannel {
public:
    explicit CBareChannel(CLgvLogfile& logfile)
        : CLgvChannel(CID_VRT, SAMP_INT, "Channel", "runlogix", logfile, true, false, 0, "CID_VRT")
    {
    }
};

class ChannelExportTest : public test::ChannelTest {
protected:
    ChannelExportTest()
    {
        // A scale of 12,000 ticks per sample, at 12,000,000 ticks per second, puts rows 1 ms
        // apart; that is why the second row reads 00:00:00.0010.
        static_cast<void>(logfile.SetTimeScale(12'000));
        // Run length 1 covers base indexes 0 and 1, so the third exported row falls past the data.
        logfile.SetRunLength(1);
        pressure->SetDecimals(2);
        // With two decimals the raw values, in ten-thousandths, show as 1.23 and -0.05.
        AddRaw(*pressure, {12345, -500});
        AddRaw(*switchChannel, {0, 1});
    }

    // Writes rows of time, pressure and switch until one has no valid value; the validity of each row.
    std::vector<bool> ExportRows(int rows)
    {
        std::vector<bool> validRows;
        for (int row = 0; row < rows; ++row) {
            const bool timeValid = time->ExportValue(out, false);
            const bool pressureValid = pressure->ExportValue(out, false);
            // Only the switch, the row's last column, passes true and so closes the row.
            const bool switchValid = switchChannel->ExportValue(out, true);
            validRows.push_back(timeValid && pressureValid && switchValid);
        }
        return validRows;
    }

    std::unique_ptr<CLgvChannelTime> time = Make<CLgvChannelTime>(CID_TIME);
    std::unique_ptr<CLgvChannelInt> pressure = Make<CLgvChannelInt>(CID_PRESSURE_1);
    std::unique_ptr<CLgvChannelBool> switchChannel = Make<CLgvChannelBool>(CID_SWITCH_1);
    std::string out;
};

TEST_F(ChannelExportTest, WritesOneRowPerBaseIndexAndZerosAfterTheLast)
{
    EXPECT_EQ(ExportRows(3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(out, "00:00:00.0000,1.23,0;\r\n"
                   "00:00:00.0010,-0.05,1;\r\n"
                   "00:00:00.0000,0.00,0;\r\n");
}

TEST_F(ChannelExportTest, TheHeaderStartsTheRowsAgain)
{
    static_cast<void>(ExportRows(2));
    // Clearing the text alone does not restart the rows: without the resets below, the next row
    // would read base index 2.
    out.clear();

    for (CLgvChannel* channel : std::initializer_list<CLgvChannel*>{time.get(), pressure.get(), switchChannel.get()})
        channel->ResetExportCursor();

    EXPECT_EQ(ExportRows(1), (std::vector<bool>{true}));
    EXPECT_EQ(out, "00:00:00.0000,1.23,0;\r\n");
}

TEST_F(ChannelExportTest, TheBaseClassWritesAQuestionMark)
{
    CBareChannel bare(logfile);

    // The base class writes a question mark and still reports the value as valid.
    EXPECT_TRUE(bare.ExportValue(out, false));
    EXPECT_TRUE(bare.ExportValue(out, true));
    EXPECT_EQ(out, "?,?;\r\n");
    EXPECT_EQ(bare.GetPrintWeight(), 0);
}

} // namespace
} // namespace rlx
