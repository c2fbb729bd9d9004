// The transfer engine against the simulated logger on a pseudo-terminal: whole downloads of every
// format, the line's troubles it rides out, those it gives up on with the hardware's own messages,
// configuration downloads and uploads.
#include "comm/logger_session.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace rlx {
namespace {

using namespace std::chrono_literals;
using test::ChronovaMemory;
using test::CLoggerThread;
using test::CTransferEnvironment;
using test::TBytes;
using test::VeltrixMemory;
using EResult = CDownload::EResult;

bool Told(const CRecordingPrompter& prompter, std::string_view caption, std::string_view textStart)
{
    for (const CRecordingPrompter::SMessage& message : prompter.Messages())
        if (message.caption == caption && message.text.rfind(textStart, 0) == 0)
            return true;
    return false;
}

TEST(DownloadTest, EveryFormatDownloadsWholeAtBaseAndNegotiatedSpeed)
{
    struct SFormat {
        const char* name;
        TBytes memory;
    };
    const SFormat formats[] = {
        {"veltrix", VeltrixMemory()},
        {"drag_pro", ChronovaMemory(EChronovaEdition::DragPro)},
        {"drag_sportsman", ChronovaMemory(EChronovaEdition::Drag)},
        {"standard", ChronovaMemory(EChronovaEdition::Standard)},
    };
    for (const SFormat& format : formats) {
        for (const int baud : {9600, 57600}) {
            SCOPED_TRACE(std::string(format.name) + " at " + std::to_string(baud));
            CLoggerThread logger(format.memory);
            CTransferEnvironment transfer(baud);
            EXPECT_EQ(transfer.Run(logger.PortPath(), {}), EResult::Completed);
            logger.Stop();

            EXPECT_TRUE(transfer.Downloaded() == format.memory);
            EXPECT_TRUE(transfer.prompter.Messages().empty());
            EXPECT_EQ(transfer.view.progress, 100);
            EXPECT_EQ(transfer.view.statuses.back(), "Download COMPLETE");
            // 57600 is asked for from the base speed; 9600 is the base speed itself.
            EXPECT_EQ(logger.Logger().Record().speedsAsked, baud == 9600 ? std::vector<int>{} : std::vector{baud});
            EXPECT_EQ(logger.Logger().Record().downloads, 1);
        }
    }
}

// Changed and lost bytes, a logger that stalls mid-block for longer than the time-out, and a lost
// answer that makes the logger send a block again: the download completes, each block written once.
TEST(DownloadTest, RidesOutNoiseStallsAndBlocksSentAgain)
{
    const TBytes memory = VeltrixMemory();
    SLoggerFaults faults;
    faults.noise = true;
    faults.drop = true;
    faults.stall = true;
    faults.duplicate = true;
    faults.stallTime = 2500ms;
    CLoggerThread logger(memory, faults);
    CTransferEnvironment transfer(57600);

    EXPECT_EQ(transfer.Run(logger.PortPath(), {}), EResult::Completed);
    EXPECT_TRUE(transfer.Downloaded() == memory);
    EXPECT_TRUE(transfer.prompter.Messages().empty());
    const std::int64_t blocks = static_cast<std::int64_t>(memory.size() / 256);
    EXPECT_EQ(transfer.counts.goodBlocks, blocks);
    EXPECT_GE(transfer.counts.badBlocks, blocks / 5);
    // Two time-outs in the stall, one for the lost answer; each brings a copy that is not stored.
    EXPECT_GE(transfer.counts.timeouts, 3);
    EXPECT_GE(transfer.counts.copies, 3);
}

TEST(DownloadTest, GivesUpWithTheHardwaresMessages)
{
    struct SCase {
        const char* name;
        SLoggerFaults faults;
        int baud;
        const char* caption;
        const char* textStart;
        std::size_t blocksKept; // in the temporary file, which stays
    };
    SLoggerFaults garble;
    garble.garble = true;
    SLoggerFaults prompt;
    prompt.prompt = true;
    SLoggerFaults absurd;
    absurd.absurdAnthem = true;
    SLoggerFaults wrongSpeed;
    wrongSpeed.wrongSpeed = true;
    const SCase cases[] = {
        {"fifty bad blocks", garble, 9600, "Download Error", "Too many bad blocks received.\nRetry count exhausted.",
         1},
        {"hardware prompt", prompt, 57600, "Download Error",
         "Download terminated by Hardware prompt!\n\nA FACTORY RESET", 2},
        {"absurd anthem", absurd, 9600, "Download Error",
         "Error communicating with Hardware.\nThe download anthem announces 999999999999 blocks", 0},
        {"answers at the wrong speed", wrongSpeed, 57600, "Download Error",
         "Error communicating with Hardware.\nExpected download anthem but received instead:\n", 0},
    };
    const TBytes memory = VeltrixMemory();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLoggerThread logger(memory, c.faults);
        CTransferEnvironment transfer(c.baud);
        EXPECT_EQ(transfer.Run(logger.PortPath(), {}), EResult::Cancelled);
        EXPECT_TRUE(Told(transfer.prompter, c.caption, c.textStart));
        EXPECT_EQ(transfer.view.statuses.back(), "Download ABORTED");
        const TBytes kept = transfer.Downloaded();
        EXPECT_TRUE(kept == TBytes(memory.begin(), memory.begin() + 256 * static_cast<std::ptrdiff_t>(c.blocksKept)));
    }
}

TEST(DownloadTest, AnUnknownSpeedInTheSettingsDownloadsAtTheBaseSpeed)
{
    const TBytes memory = ChronovaMemory(EChronovaEdition::Standard);
    CLoggerThread logger(memory);
    CTransferEnvironment transfer(38400);

    EXPECT_EQ(transfer.Run(logger.PortPath(), {}), EResult::Completed);
    logger.Stop();
    EXPECT_TRUE(Told(transfer.prompter, "Bad Baud Rate",
                     "Invalid baud rate (38400) in configuration file.\nValid Values: 115200, 57600, 28800, 14400, "
                     "9600\n\nUsing 9600 baud instead\nDOWNLOAD ABORTED"));
    EXPECT_TRUE(transfer.Downloaded() == memory);
    // The settings did not ask for the base speed, so the transfer starts at the other one.
    EXPECT_EQ(logger.Logger().Record().speedsAsked, std::vector{9600});
}

TEST(DownloadTest, APortThatIsNotThereIsTold)
{
    CTransferEnvironment transfer;
    const std::string missing = transfer.folder.File("ttyUSB9");

    EXPECT_EQ(transfer.Run(missing, {}), EResult::Cancelled);
    ASSERT_EQ(transfer.prompter.Messages().size(), 1u);
    EXPECT_EQ(transfer.prompter.Messages()[0].caption, "Error 2 w Open Communications Port " + missing);
    EXPECT_EQ(transfer.prompter.Messages()[0].text, std::strerror(ENOENT));
}

// The USB adapter pulled in the middle: the failure is told, what came stays in the temporary file.
TEST(DownloadTest, APortThatVanishesEndsTheDownload)
{
    const TBytes memory = VeltrixMemory();
    CLoggerThread logger(memory);
    CTransferEnvironment transfer(57600);
    transfer.view.onProgress = [&](int percent) {
        if (percent >= 30)
            logger.Vanish();
    };

    EXPECT_EQ(transfer.Run(logger.PortPath(), {}), EResult::Cancelled);
    EXPECT_TRUE(Told(transfer.prompter, "Error 5 w Receive from Hardware", std::strerror(EIO)));
    const TBytes kept = transfer.Downloaded();
    EXPECT_GE(kept.size(), memory.size() * 3 / 10);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), memory.begin()));
}

// An anthem of schema 65 and 12 blocks: a configuration download takes 4 blocks, of which the first two
// pages are the configuration.
TEST(DownloadTest, AConfigurationDownloadTakesFourBlocks)
{
    TBytes memory(12 * 256);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    memory[3] = 65;
    CLoggerThread logger(memory);
    CTransferEnvironment transfer;

    TBytes configuration(1024, 0xEE);
    SDownloadJob job;
    job.memory = configuration;
    job.pages = 4;
    EXPECT_EQ(transfer.Run(logger.PortPath(), job), EResult::Completed);
    logger.Stop();
    EXPECT_EQ(transfer.counts.goodBlocks, 4);
    // Told to stop after the fourth, the logger sends no fifth block to spoil the next transfer.
    EXPECT_EQ(logger.Logger().Record().blockSendings, 4);
    EXPECT_TRUE(std::equal(configuration.begin(), configuration.begin() + 512, memory.begin()));
    EXPECT_TRUE(
        std::all_of(configuration.begin() + 512, configuration.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

// Only bytes that differ and that the schema lets be written go to the hardware; reading it again
// shows them.
TEST(DownloadTest, AnUploadWritesOnlyChangedWritableBytes)
{
    const TBytes memory = ChronovaMemory(EChronovaEdition::Drag);
    CLoggerThread logger(memory);
    CTransferEnvironment transfer;

    TBytes before(memory.begin(), memory.begin() + 512);
    TBytes after = before;
    after[11] = static_cast<std::uint8_t>(after[11] + 1); // cylinders
    after[300] ^= 0xFF;                                   // a byte the Drag's hardware keeps to itself
    ASSERT_NE(before[356] * before[357], 0);
    after[356] = 0;   // the first input's name: the zero travels escaped
    after[357] = 190; // and the end marker's value too
    SDownloadJob upload;
    upload.memory = before;
    upload.upload = after;
    upload.pages = 2;
    EXPECT_EQ(transfer.Run(logger.PortPath(), upload), EResult::Completed);
    EXPECT_EQ(transfer.view.statuses.back(), "Upload COMPLETE");
    EXPECT_NE(std::find(transfer.view.statuses.begin(), transfer.view.statuses.end(), "Uploading FAST"),
              transfer.view.statuses.end());

    TBytes readBack(1024);
    SDownloadJob download;
    download.memory = readBack;
    download.pages = 4;
    EXPECT_EQ(transfer.Run(logger.PortPath(), download), EResult::Completed);
    logger.Stop();

    using TWrite = std::pair<std::size_t, std::uint8_t>;
    EXPECT_EQ(logger.Logger().Record().writes, (std::vector<TWrite>{{11, after[11]}, {356, 0}, {357, 190}}));
    TBytes expected = after;
    expected[300] = before[300];
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), readBack.begin()));
    EXPECT_TRUE(transfer.prompter.Messages().empty());
}

} // namespace
} // namespace rlx
