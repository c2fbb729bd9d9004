/*
 * Tests the Runlogix logfile reader end to end. Each test builds CAN records with the test
 * helpers. It then either opens them through CRunlogixRun, which writes a log file and opens its
 * run, or feeds them straight to ParseCANFirstPass, AddSensorSample, ScanCAN or OpenRun.
 * Afterwards it checks channels, samples, session-control values and the prompter's messages. The
 * first pass stores run notes and session-control records in the logfile; opening a run then
 * builds channels from the configuration and decodes sample packets. So the order of each record
 * vector is the order the reader meets them.
 */
#include "runlogix_files.h"

#include "channels/channel_int.h"
#include "channels/channel_runlogix.h"
#include "core/cid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace rlx {
namespace {

using test::CRunlogixRun;
using test::Record;
using test::SamplePacket;

// Version record placed first in every record list here; the autodump test shows it traced as
// Version 5.
const SCanRecord kVersion = Record(0x0380, 1, {5});

// Both test modules: engine (every 5 ms, no samples sent) and battery (every 2 ms) at address 1, the
// "Brake" switch (every ms) at address 2.
std::vector<SCanRecord> ConfiguredModules()
{
    // Records in the order the reader must meet them: the version, then the main module's
    // configuration, then the switch module's.
    std::vector<SCanRecord> records{kVersion};
    test::Append(records, test::ConfigurationRecords(test::kMainModuleAddress, test::MainModuleImage(2)));
    test::Append(records, test::ConfigurationRecords(test::kSwitchModuleAddress, test::SwitchModuleImage()));
    return records;
}

// Returns the channel ids in GetChannels order, so one vector comparison checks both membership
// and order.
std::vector<std::int32_t> CidsOf(const CLgvLogfile& logfile)
{
    std::vector<std::int32_t> cids;
    for (const auto& channel : logfile.GetChannels())
        cids.push_back(channel->GetCid());
    return cids;
}

TEST(RunlogixLogfile, DecodesConfiguredSensorsIntoChannelsInCidOrder)
{
    std::vector<SCanRecord> records = ConfiguredModules();
    // The sync comes before the battery's values because the decoder does not emit values of an
    // unsynced sensor.
    records.push_back(test::SyncPacket(CID_BATTERY));
    records.push_back(test::TwoValuePacket(CID_BATTERY));
    // The high nibble of the first byte is sequence 1; the low five bits of 0x2D, 01101, are the
    // five switch samples.
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x2D})); // bitmap 0 1 1 0 1
    CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    const CLgvRunlogixLogfile& logfile = *run.logfile;

    // No message is expected because every sensor that sends here is configured, unlike the
    // unknown-id test below.
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_EQ(logfile.GetCurrentSession(), 1);
    EXPECT_EQ(logfile.GetTimeScale(), 12000);
    EXPECT_EQ(logfile.GetRunLength(), 5); // five switch samples 1 ms apart
    // Sensor channels come first in id order, then the time channel and the three derived
    // channels, seven in all, matching the count registered with the document.
    EXPECT_EQ(CidsOf(logfile), (std::vector<std::int32_t>{CID_ENGINE, CID_SWITCH_1, CID_BATTERY, CID_TIME,
                                                          CID_CONVERTERSLIP, CID_CLUTCHSLIP, CID_GEARRATIO}));
    EXPECT_EQ(run.document.registered.size(), 7u);
    EXPECT_EQ(logfile.FindTimeChannel(), logfile.FindChannel(CID_TIME));
    EXPECT_EQ(logfile.FindTimeChannel()->GetKey(), "CID_TIME");

    // The engine sent nothing: its channel comes from the configuration alone.
    const auto& engine = dynamic_cast<const CLgvChannelRunlogixIntVarRate&>(run.Channel(CID_ENGINE));
    EXPECT_EQ(engine.GetName(), "Engine");
    EXPECT_EQ(engine.GetKey(), "CID_ENGINE");
    EXPECT_TRUE(engine.IsFrequency());
    EXPECT_EQ(engine.GetDivisor(), 5);
    // The rate follows from the divisor: 5 ms per sample gives 1000 / 5 = 200.
    EXPECT_EQ(engine.GetRate(), 200.0);
    EXPECT_EQ(engine.GetStoredCount(false), 0);

    const auto& brake = dynamic_cast<const CLgvChannelRunlogixBoolVarRate&>(run.Channel(CID_SWITCH_1));
    EXPECT_EQ(brake.GetName(), "Brake");
    EXPECT_EQ(brake.GetKey(), "CID_SWITCH_1");
    EXPECT_EQ(run.Samples(CID_SWITCH_1), (std::vector<std::int32_t>{0, 1, 1, 0, 1}));
    EXPECT_EQ(brake.FormatBool(0, 1), "1");

    const auto& battery = dynamic_cast<const CLgvChannelRunlogixIntVarRate&>(run.Channel(CID_BATTERY));
    EXPECT_EQ(battery.GetName(), "Battery");
    EXPECT_EQ(battery.GetDivisor(), 2);
    EXPECT_EQ(battery.GetDecimals(), 1);
    EXPECT_FALSE(battery.IsFrequency());
    // 1164 and 1152 through 30 V per 30000 counts: 1.164 and 1.152 volts as floats, the second just
    // below its decimal value, then times 10000 truncated toward zero.
    EXPECT_EQ(run.Samples(CID_BATTERY), (std::vector<std::int32_t>{11640, 11519}));
}

// Two unknown sensor ids over three packets still give a single corruption message, and each id
// still gets a channel named after it.
TEST(RunlogixLogfile, UnknownSensorIdsWarnOnceAndNameTheirChannelsById)
{
    // Id 11 sends sequence 1 with a 13-sample bitmap, then sequence 2 with 5 more bits; the packet
    // for 200 carries 5 bits of its own.
    const std::vector<SCanRecord> records{kVersion, SamplePacket(11, {0x10, 0x35, 0xA0}),
                                          SamplePacket(200, {0x10, 0x35}), SamplePacket(11, {0x20, 0x35})};
    CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);

    EXPECT_EQ(run.MessageTexts(),
              (std::vector<std::string>{"Runlogix ParseCANSecondPass Error: ERROR: The Calibration/Configuration in "
                                        "this logfile is CORRUPTED.\nYou can REPAIR this by opening (overlaying) a "
                                        "good second logfile\nand then selecting menu option 'Configuration' then "
                                        "'Repair...'"}));
    EXPECT_EQ(CidsOf(*run.logfile),
              (std::vector<std::int32_t>{11, 200, CID_TIME, CID_CONVERTERSLIP, CID_CLUTCHSLIP, CID_GEARRATIO}));
    // Id 11 keeps a CID key yet reads as a bool channel, while id 200 falls back to CID_UNKNOWN.
    const CLgvChannel& named = run.Channel(11);
    EXPECT_EQ(named.GetName(), "ID: 11");
    EXPECT_EQ(named.GetKey(), "CID_ENGINE");
    EXPECT_EQ(named.GetSampleType(), SAMP_BOOL);
    const CLgvChannel& unnamed = run.Channel(200);
    EXPECT_EQ(unnamed.GetName(), "ID: 200");
    EXPECT_EQ(unnamed.GetKey(), "CID_UNKNOWN");
    // Uncalibrated switches read 0 whatever their bits.
    EXPECT_EQ(run.Samples(11), std::vector<std::int32_t>(18, 0));
}

// Each run-note record holds a two-byte big-endian offset followed by text bytes, which are copied
// into a fixed block starting at that offset.
TEST(RunlogixLogfile, RunNotesFillTheBlockAndCompleteAtItsEnd)
{
    test::SLogfileEnvironment environment;
    CLgvRunlogixLogfile logfile(nullptr, environment.env);
    logfile.ParseCANFirstPass(Record(0x07FD, 5, {0x00, 0x00, 'a', 'b', 'c'}));
    // Offset 3 puts 'd' and 'e' right after 'abc'.
    logfile.ParseCANFirstPass(Record(0x07FD, 4, {0x00, 0x03, 'd', 'e'}));
    // Six bytes are compared so that the zero still following abcde is checked too.
    EXPECT_EQ(std::string(logfile.GetRunNotes().begin(), logfile.GetRunNotes().begin() + 6), std::string("abcde\0", 6));
    // Byte 4 is the highest written so far, and the block's final byte is untouched, so the notes
    // are not complete.
    EXPECT_FALSE(logfile.IsRunNotesComplete());

    // A record at offset 0 clears the first four bytes before it stores its own.
    logfile.ParseCANFirstPass(Record(0x07FD, 2, {0x00, 0x00}));
    // Only 'e' at index 4 remains of the earlier text, since the cleared prefix covers indexes 0
    // to 3 and this record brings no text.
    EXPECT_EQ(std::string(logfile.GetRunNotes().begin(), logfile.GetRunNotes().begin() + 5),
              std::string("\0\0\0\0e", 5));

    // The last byte: offset 3183 with one text byte ends the block.
    logfile.ParseCANFirstPass(Record(0x07FD, 3, {0x0C, 0x6F, 'X'}));
    // 0x0C6F is 3183, the last index of the block.
    EXPECT_EQ(logfile.GetRunNotes()[3183], 'X');
    EXPECT_TRUE(logfile.IsRunNotesComplete());
}

// Text past the block end is dropped, and reaching the end still marks the notes complete.
TEST(RunlogixLogfile, RunNotesStopAtTheBlockEnd)
{
    test::SLogfileEnvironment environment;
    CLgvRunlogixLogfile logfile(nullptr, environment.env);
    logfile.ParseCANFirstPass(Record(0x07FD, 5, {0x0C, 0x6E, 'p', 'q', 'r'})); // 3182: 'r' does not fit
    EXPECT_EQ(logfile.GetRunNotes()[3182], 'p');
    EXPECT_EQ(logfile.GetRunNotes()[3183], 'q');
    EXPECT_TRUE(logfile.IsRunNotesComplete());
}

// One replay of session-control records and the zero offset, truncation point and repair flag
// expected after the last of them.
struct SSessionControlCase {
    const char* name;
    std::vector<SCanRecord> records;
    std::int32_t zeroOffset;
    std::int32_t truncationPoint;
    bool timeShiftRepaired;
};

class SessionControl : public testing::TestWithParam<SSessionControlCase> {};

// Each case starts from a fresh logfile and feeds its records through the first pass in order, so
// a later record of a kind overrides an earlier one.
TEST_P(SessionControl, LastRecordOfEachKindWins)
{
    test::SLogfileEnvironment environment;
    CLgvRunlogixLogfile logfile(nullptr, environment.env);
    for (const SCanRecord& record : GetParam().records)
        logfile.ParseCANFirstPass(record);
    EXPECT_EQ(logfile.GetZeroOffset(), GetParam().zeroOffset);
    EXPECT_EQ(logfile.GetTruncationPoint(), GetParam().truncationPoint);
    EXPECT_EQ(logfile.IsTimeShiftRepaired(), GetParam().timeShiftRepaired);
}

// The first data byte picks the sub-type: 0 zero time, 1 truncate, 2 restore, 3 repaired, 4
// undone. The next four bytes are a little-endian value: 0x2710 is 10000, 0xFFFFFF06 is -250, and
// 0x03E8 then 0x07D0 end at 2000. Sub-type 9 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionControl,
    testing::Values(
        SSessionControlCase{"Truncate", {Record(0x07FE, 5, {1, 0x10, 0x27, 0, 0})}, 0, 10000, false},
        SSessionControlCase{
            "TruncateThenRestore", {Record(0x07FE, 5, {1, 0x10, 0x27, 0, 0}), Record(0x07FE, 1, {2})}, 0, 0, false},
        SSessionControlCase{"NegativeZeroTime", {Record(0x07FE, 5, {0, 0x06, 0xFF, 0xFF, 0xFF})}, -250, 0, false},
        SSessionControlCase{"LaterZeroTimeWins",
                            {Record(0x07FE, 5, {0, 0xE8, 0x03, 0, 0}), Record(0x07FE, 5, {0, 0xD0, 0x07, 0, 0})},
                            2000,
                            0,
                            false},
        SSessionControlCase{"TimeShiftRepaired", {Record(0x07FE, 1, {3})}, 0, 0, true},
        SSessionControlCase{"TimeShiftRepairUndone", {Record(0x07FE, 1, {3}), Record(0x07FE, 1, {4})}, 0, 0, false},
        SSessionControlCase{"UnknownSubTypeIgnored", {Record(0x07FE, 5, {9, 1, 2, 3, 4})}, 0, 0, false}),
    [](const testing::TestParamInfo<SSessionControlCase>& testCase) { return std::string(testCase.param.name); });

// The sample pass runs ten percent past the truncation point, to 22 ms here, before stopping, yet
// the run length is cut to the truncation point itself.
TEST(RunlogixLogfile, TruncationStopsTheSamplePassTenPercentBeyond)
{
    std::vector<SCanRecord> records = ConfiguredModules();
    records.push_back(Record(0x07FE, 5, {1, 20, 0, 0, 0})); // truncated at 20 ms
    // 13 switch samples each: sequences 1, 14 and 11.
    for (const int seq : {1, 14, 11})
        records.push_back(SamplePacket(CID_SWITCH_1, {seq << 4, 0x35, 0xA0}));
    CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    // 13 ms is within 22; 26 ms is past it: the pass ends there and the run ends at the truncation point.
    EXPECT_EQ(run.Samples(CID_SWITCH_1).size(), 26u);
    EXPECT_EQ(run.logfile->GetRunLength(), 20);
    EXPECT_EQ(run.logfile->GetTruncationPoint(), 20);
}

// With the truncation point at the largest 32-bit time (0x7FFFFFFF, little-endian), the single
// 13-sample packet is read whole and the run length stays 13.
TEST(RunlogixLogfile, TruncationPointAtTheLargestTimeNeverCutsTheRun)
{
    std::vector<SCanRecord> records = ConfiguredModules();
    records.push_back(Record(0x07FE, 5, {1, 0xFF, 0xFF, 0xFF, 0x7F}));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x35, 0xA0}));
    CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    EXPECT_EQ(run.logfile->GetRunLength(), 13);
}

// Places a battery sensor's cursor one 1000 ms step below INT32_MAX and adds two samples directly,
// testing the reader's upper time limit.
TEST(RunlogixLogfile, SamplesPastTheLargestLogfileTimeAreDropped)
{
    test::SLogfileEnvironment environment;
    CLgvRunlogixLogfile logfile(nullptr, environment.env);
    CSensorGeneric sensor(CID_BATTERY);
    sensor.m_config.m_msPerSample = 1000;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    sensor.m_sampleState.cursorMs = kLargest - 1000;
    logfile.AddSensorSample(CID_BATTERY, sensor); // lands exactly on the largest time
    logfile.AddSensorSample(CID_BATTERY, sensor); // would lie beyond it
    // The run ends at the largest time, the cursor does not move past it, and only the first
    // sample is stored.
    EXPECT_EQ(logfile.GetRunLength(), kLargest);
    EXPECT_EQ(sensor.m_sampleState.cursorMs, kLargest);
    const auto& channel = dynamic_cast<const CLgvChannelContinuous&>(*logfile.FindChannel(CID_BATTERY));
    EXPECT_EQ(channel.GetStoredCount(false), 1);
}

TEST(RunlogixLogfile, PreparedMarkerSkipsTheConfigurationPass)
{
    const std::vector<SCanRecord> records{kVersion, Record(0x07FE, 5, {0, 0xE8, 0x03, 0, 0})};
    const std::string configurationNotice =
        "Runlogix: Please note that this file is a Calibration/Configuration file.\nIt is not an actual logfile "
        "recording and it contains no data.\n\nIn order to find your data, please open the previous or next "
        "logfile.\n\nYou can, however, use this file for Calibration/Configuration purposes.\n";
    struct SCase {
        std::string tail;
        std::int32_t zeroOffset;
        std::vector<std::string> messages;
    };
    // The two eight-byte tails differ in one byte. With the first, the configuration pass is
    // skipped: the zero-time record is never applied and no notice appears. With the second, the
    // pass runs, the zero offset becomes 1000 and the configuration-file notice is shown.
    for (const SCase& testCase :
         {SCase{test::Bytes({0x0D, 0x0D, 0x0D, 0x0D, 0xB9, 0x52, 0x00, 0x00}), 0, {}},
          SCase{test::Bytes({0x0D, 0x0D, 0x0D, 0x0D, 0xB8, 0x52, 0x00, 0x00}), 1000, {configurationNotice}}}) {
        CRunlogixRun run;
        ASSERT_EQ(run.Open(records, testCase.tail), 1);
        EXPECT_EQ(run.logfile->GetZeroOffset(), testCase.zeroOffset);
        EXPECT_EQ(run.MessageTexts(), testCase.messages);
        // No sensor is configured, so in either case only the time channel and the three derived
        // channels exist.
        EXPECT_EQ(CidsOf(*run.logfile),
                  (std::vector<std::int32_t>{CID_TIME, CID_CONVERTERSLIP, CID_CLUTCHSLIP, CID_GEARRATIO}));
    }
}

TEST(RunlogixLogfile, FileShorterThanEightBytesOpensNoRun)
{
    struct SCase {
        std::string content;
        std::int32_t opened;
    };
    // Seven bytes open no session; the same bytes plus one more 0x0D open session 1.
    for (const SCase& testCase : {SCase{test::Bytes({0x03, 0x80, 0x01, 0x05, 0x0D, 0x0D, 0x0D}), 0},
                                  SCase{test::Bytes({0x03, 0x80, 0x01, 0x05, 0x0D, 0x0D, 0x0D, 0x0D}), 1}}) {
        CRunlogixRun run;
        EXPECT_EQ(run.OpenBytes(testCase.content), testCase.opened);
        EXPECT_EQ(run.logfile->GetCurrentSession(), testCase.opened);
        // A failed open reports the invalid session and builds no channels.
        if (testCase.opened == 0) {
            EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{"Open Run: Invalid session number."});
            EXPECT_TRUE(run.logfile->GetChannels().empty());
        }
    }
}

TEST(RunlogixLogfile, OpenRunWithoutSessionsSaysSo)
{
    test::SLogfileEnvironment environment;
    CLgvRunlogixLogfile logfile(nullptr, environment.env);
    CFile file;
    // An unopened CFile offers no session, so OpenRun returns 0 and explains why in one message
    // captioned Open Run.
    EXPECT_EQ(logfile.OpenRun(file), 0);
    ASSERT_EQ(environment.prompter.Messages().size(), 1u);
    EXPECT_EQ(environment.prompter.Messages()[0].text, "NO SESSIONS exist in this logfile.");
    EXPECT_EQ(environment.prompter.Messages()[0].caption, "Open Run");
}

TEST(RunlogixLogfile, SequenceGapsAreFilledAndToldWhenAsked)
{
    std::vector<SCanRecord> records = ConfiguredModules();
    records.push_back(test::SyncPacket(CID_BATTERY));     // sequence 3
    records.push_back(SamplePacket(CID_BATTERY, {0x50})); // sequence 5: 3 and 4 are missing
    // Sequence 5 after the sync at 3 leaves 3 and 4 missing. The gap is filled in both rounds;
    // tellAboutMissingPackets only decides whether details are kept and two messages shown.
    for (const int tell : {0, 1}) {
        CRunlogixRun run;
        run.environment.switches.tellAboutMissingPackets = tell;
        ASSERT_EQ(run.Open(records), 1);
        EXPECT_TRUE(run.logfile->HasMissingPackets());
        // Two fill samples for the two missing sequences, each repeating the last value, 0.
        EXPECT_EQ(run.Samples(CID_BATTERY), (std::vector<std::int32_t>{0, 0}));
        if (tell == 0) {
            // With the switch off, the gap still counts as missing, but nothing is told and the
            // details stay empty.
            EXPECT_TRUE(run.MessageTexts().empty());
            EXPECT_EQ(run.logfile->GetMissingPacketDetails(), "");
            continue;
        }
        const std::string details = "ID=24,Seq=5,Expect=3;Cursor=0ms,Max=0ms\n";
        EXPECT_EQ(run.logfile->GetMissingPacketDetails(), details);
        const auto messages = run.Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].caption, "Parsing CAN bus data...");
        EXPECT_EQ(messages[0].text,
                  "Note that some data packet sequence numbers are missing from this logfile.\nPlease email this "
                  "logfile to Kestronix Systems and mention this message.\nYour data should still be in pretty good "
                  "shape, however, so continue with what you're doing!");
        EXPECT_EQ(messages[0].icon, EIcon::Warning);
        EXPECT_EQ(messages[1].caption, "Parsing CAN bus data (DETAILS)...");
        EXPECT_EQ(messages[1].text, details);
    }
}

// Runs only the counting scan over an encoded file: it finds the three sample packets and creates
// no channels.
TEST(RunlogixLogfile, CountingPassCountsSamplePacketsOnly)
{
    std::vector<SCanRecord> records = ConfiguredModules();
    for (const int seq : {1, 14, 11})
        records.push_back(SamplePacket(CID_SWITCH_1, {seq << 4, 0x35, 0xA0}));
    CRunlogixRun run;
    // The records are encoded and written to COUNT.LOG, which is opened for reading before the
    // scan.
    run.path = run.environment.folder.Write("COUNT.LOG", test::Bytes(EncodeCanRecords(records)));
    ASSERT_TRUE(run.file.Open(run.path, CFile::EMode::Read));
    CLgvRunlogixLogfile logfile(nullptr, run.environment.env);
    EXPECT_EQ(logfile.ScanCAN(run.file, EScanPass::Counting).fileError, 0);
    EXPECT_TRUE(logfile.HasSamples());
    EXPECT_EQ(logfile.GetSamplePacketCount(), 3);
    EXPECT_TRUE(logfile.GetChannels().empty());
}

// With autodump on, the sample pass writes each record to the log path plus ' DUMP.TXT'. The file
// starts with a header naming the dump file, then has one CRLF-ended line per record: identifier,
// length, data bytes and a description.
TEST(RunlogixLogfile, AutodumpTracesEveryRecordOfTheSamplePass)
{
    const std::vector<SCanRecord> records{kVersion, Record(0x07FE, 5, {0, 0xE8, 0x03, 0, 0}),
                                          SamplePacket(CID_SWITCH_1, {0x10, 0x35})};
    CRunlogixRun run;
    run.environment.switches.autoDump = 1;
    ASSERT_EQ(run.Open(records), 1);

    const std::string dumpPath = run.path + " DUMP.TXT";
    std::ifstream dump(dumpPath, std::ios::binary);
    std::stringstream content;
    content << dump.rdbuf();
    EXPECT_EQ(content.str(), "Dump of logfile: " + dumpPath +
                                 "\r\n"
                                 "0380 [1] 05                      - Version 5\r\n"
                                 "07FE [5] 00 E8 03 00 00          - sscZEROTIMEOFFSET 1000\r\n"
                                 "0410 [2] 10 35                   - SampleData\r\n");
    // Finishing the dump adds a last information message that tells how to turn autodump off.
    const auto last = run.Messages().back();
    EXPECT_EQ(last.text, "Autodump Complete.\n\nTo turn off autodump, set autodump=0 in Runlogix.ini .");
    EXPECT_EQ(last.caption, "OnOpenSession");
    EXPECT_EQ(last.icon, EIcon::Information);
}

TEST(RunlogixLogfile, AutodumpThatCanNotBeCreatedLetsTheRunOpen)
{
    CRunlogixRun run;
    run.environment.switches.autoDump = 1;
    // A directory already at the dump path makes creating the dump file fail. The error is
    // reported under Autodump Error, and the run still opens with all 5 switch samples.
    std::filesystem::create_directory(run.environment.folder.File("RUNLGX01.LOG DUMP.TXT"));
    ASSERT_EQ(run.Open(std::vector<SCanRecord>{kVersion, SamplePacket(CID_SWITCH_1, {0x10, 0x35})}), 1);
    const auto& messages = run.environment.prompter.Messages();
    const auto dumpError = std::find_if(messages.begin(), messages.end(),
                                        [](const auto& message) { return message.caption == "Autodump Error"; });
    ASSERT_NE(dumpError, messages.end());
    EXPECT_TRUE(dumpError->text.starts_with("Error 21 creating autodump file\n" + run.path + " DUMP.TXT\n"));
    EXPECT_EQ(run.Samples(CID_SWITCH_1).size(), 5u);
}

} // namespace
} // namespace rlx

namespace rlx {
namespace {

// A display record left on auto takes its zone and band from the library entry of the sensor that
// recorded the channel; a channel without a sensor (the time axis) has none to offer.
TEST(RunlogixLogfile, AutoZoneComesFromTheSensorOfTheChannel)
{
    CRunlogixRun run;
    ASSERT_EQ(run.Open(ConfiguredModules()), 1);
    ASSERT_TRUE(run.environment.settings.WriteString("graphs,timegraph,runlogix", "Battery",
                                                     "zone=0,subzonetop=0,subzonebottom=0"));
    ASSERT_TRUE(run.environment.settings.WriteString("sensors,runlogix_analog", "sensor1",
                                                     "defzone=4,defsubzonetop=50,defsubzonebottom=10,name=CUSTOM"));
    const CLgvRunlogixLogfile& logfile = *run.logfile;

    // The time channel has no recording sensor, so it has no placement to offer.
    EXPECT_EQ(logfile.FindSensorPlacement(*logfile.FindTimeChannel()), std::nullopt);

    CChannelDisplayProps record;
    // Battery's display record is all zeros (auto), so zone, top and bottom come from the sensor1
    // library entry: 4, 50 and 10.
    ResolveChannelProperties(record, logfile.FindChannel(CID_BATTERY), run.environment.env, &logfile);
    EXPECT_EQ(record.zone, 4);
    EXPECT_EQ(record.subzonetop, 50);
    EXPECT_EQ(record.subzonebottom, 10);
}

} // namespace
} // namespace rlx
