// The configuration copy: to and from the simulated logger, a logfile and the library, with the
// messages and status-log lines of each refusal.
#include "comm/copy_cal.h"
#include "comm/hardware_link.h"
#include "comm/logger_session.h"

#include "formats/legacy/drag_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CLoggerThread;
using test::CTransferEnvironment;
using test::TBytes;

// Hardware that keeps its configuration in memory, for the copy's own decisions.
class CMemoryHardware final : public CHardwareLink {
public:
    // Takes the bytes that both downloads and uploads work against, like a logger's configuration
    // memory.
    explicit CMemoryHardware(TBytes contents) : memory(std::move(contents)) {}

    // Public so a test can swap in another kind of hardware after the thinking area has been
    // filled.
    TBytes memory;
    // Counts upload transfers only; a download never changes it, so a refused upload leaves it at
    // zero.
    int uploads = 0;
    // When set, an upload still counts and returns true, but memory keeps every byte it had.
    bool forgetsWrites = false;

private:
    // An empty upload marks a download: job.memory gets the leading bytes of memory, as many as
    // both hold, and any bytes past that keep their contents.
    bool Transfer(SDownloadJob job) override
    {
        if (job.upload.empty()) {
            std::copy_n(memory.begin(), std::min(memory.size(), job.memory.size()), job.memory.begin());
            return true;
        }
        // Writes only the bytes where the upload differs from job.memory, over pages * 256 bytes;
        // forgetsWrites in the loop condition stops it before the first byte.
        ++uploads;
        for (std::size_t i = 0; i < static_cast<std::size_t>(job.pages) * 256 && !forgetsWrites; ++i)
            if (job.memory[i] != job.upload[i])
                memory[i] = job.upload[i];
        return true;
    }
};

// rfind at position 0 is a prefix test, so only the start of a message's text has to match; an
// empty textStart matches every message with that caption.
bool Told(const CRecordingPrompter& prompter, std::string_view caption, std::string_view textStart)
{
    return std::any_of(prompter.Messages().begin(), prompter.Messages().end(), [&](const auto& message) {
        return message.caption == caption && message.text.rfind(textStart, 0) == 0;
    });
}

// Reads the simulated logger's configuration into the thinking area, edits it and writes it back: only
// the changed bytes go over the line, and the hardware shows them.
TEST(CopyCalTest, AnEditedConfigurationGoesToTheHardwareAndIsReadBack)
{
    const TBytes memory = test::VeltrixMemory(1.0);
    CLoggerThread logger(memory);
    CTransferEnvironment transfer;
    CTermiosSerialPort port;
    CSerialHardwareLink link(port, transfer.env, transfer.view, logger.PortPath(), test::TestTimings());
    // No logfile and an empty path: only the hardware and the library are sources here.
    CCopyCal copy(transfer.env, link, nullptr, {});

    copy.HardwareToThinkingArea();
    ASSERT_TRUE(copy.IsFilled());
    EXPECT_TRUE(copy.ThinkingArea() == ImageToThinkingArea(memory, ELogfileType::Veltrix));
    SThinkingArea& area = copy.EditableThinkingArea();
    // The cast wraps the sum modulo 65536, so the field always changes by 500 even near its top.
    area.redline = static_cast<std::uint16_t>(area.redline + 500);
    area.analogNames[4] = MakeThinkingName("Oil Press");
    copy.ThinkingAreaToHardware();
    // Joins the logger's thread, so its memory and write record are read only after it has
    // finished serving.
    logger.Stop();

    // The status log numbers its entries and puts the newest first.
    EXPECT_EQ(copy.StatusLog(), "2: Configuration uploaded to Hardware SUCCESSFULLY\r\n"
                                "1: Configuration downloaded from Hardware SUCCESSFULLY\r\n");
    EXPECT_TRUE(Told(transfer.prompter, "Copy Configuration", "Configuration uploaded to Hardware SUCCESSFULLY!"));
    EXPECT_TRUE(ImageToThinkingArea(logger.Logger().Memory(), ELogfileType::Veltrix) == area);
    // Counting the bytes that differ from the original and comparing with the logger's writes
    // shows that each changed byte is written once and unchanged bytes are not sent.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < kVeltrixConfigurationSize; ++i)
        changed += logger.Logger().Memory()[i] != memory[i] ? 1 : 0;
    EXPECT_EQ(logger.Logger().Record().writes.size(), changed);
    // Bytes past the configuration are left as they were by the upload.
    EXPECT_TRUE(std::equal(memory.begin() + kVeltrixConfigurationSize, memory.end(),
                           logger.Logger().Memory().begin() + kVeltrixConfigurationSize));
}

TEST(CopyCalTest, UploadsThatCanNotBeDoneAreTold)
{
    struct SCase {
        const char* name;
        bool fill;          // the thinking area holds a configuration
        bool otherHardware; // the hardware is a Chronova
        bool forgetsWrites;
        const char* log;
        const char* message;
        int uploads;
    };
    // Each case gives the log lines added by the upload, the start of the message shown and how
    // many upload transfers the hardware saw.
    const SCase cases[] = {
        {"nothing to upload", false, false, false, "",
         "You can't copy from the thinking area\nuntil after you copy something into it.", 0},
        {"another kind of hardware", true, true, false,
         "2: Configuration upload AVOIDED because of mismatched Schema\r\n",
         "WARNING:  The Thinking Area contains\nconfiguration information that is NOT\nappropriate", 0},
        {"hardware that does not take the bytes", true, false, true,
         "4: Configuration upload to Hardware FAILED\r\n3: Configuration upload to Hardware FAILED\r\n2: "
         "Configuration upload to Hardware FAILED\r\n",
         "WARNING:  Due to the upload failure,\nyour Hardware currently has\nquestionable configuration.", 3},
    };
    // A fresh environment and hardware for each case, so no message, log entry or upload count
    // carries over.
    for (const SCase& c : cases) {
        CTransferEnvironment transfer;
        CMemoryHardware hardware(test::VeltrixMemory(1.0));
        hardware.forgetsWrites = c.forgetsWrites;
        CCopyCal copy(transfer.env, hardware, nullptr, {});
        // Filling first and then moving redline away from the hardware's value gives the upload a
        // byte to send.
        if (c.fill) {
            copy.HardwareToThinkingArea();
            copy.EditableThinkingArea().redline = 12345;
        }
        // Swapping the memory after the fill leaves the thinking area holding a configuration of
        // another kind than the hardware now reports.
        if (c.otherHardware)
            hardware.memory = test::ChronovaMemory(EChronovaEdition::Drag, 1.0);
        // Holds any entry from the fill, since the upload's lines are expected in front of it with
        // numbers that go on from it; in the empty case it is "".
        const std::string before = copy.StatusLog();
        copy.ThinkingAreaToHardware();

        EXPECT_EQ(copy.StatusLog(), c.log + before) << c.name;
        EXPECT_TRUE(Told(transfer.prompter, "Copy Configuration", c.message)) << c.name;
        // The failing case expects three upload transfers and three FAILED lines, numbered 2 to 4.
        EXPECT_EQ(hardware.uploads, c.uploads) << c.name;
        // Neither a refused nor a failed upload empties the thinking area.
        EXPECT_EQ(copy.IsFilled(), c.fill) << c.name;
    }
}

// Two Yes answers zero every byte of the first configuration page that is not zero yet; a No does
// nothing.
TEST(CopyCalTest, FactoryResetZeroesTheFirstPage)
{
    for (const EAnswer second : {EAnswer::Yes, EAnswer::No}) {
        const TBytes memory = test::ChronovaMemory(EChronovaEdition::Drag, 1.0);
        CLoggerThread logger(memory);
        CTransferEnvironment transfer;
        // A new prompter drops the Cancel answer that the environment's constructor scripts, so
        // the two answers below are the only ones.
        transfer.prompter = CRecordingPrompter();
        transfer.prompter.ScriptAnswer(EAnswer::Yes);
        transfer.prompter.ScriptAnswer(second);
        CTermiosSerialPort port;
        CSerialHardwareLink link(port, transfer.env, transfer.view, logger.PortPath(), test::TestTimings());
        CCopyCal copy(transfer.env, link, nullptr, {});

        copy.FactoryReset();
        logger.Stop();

        const TBytes& after = logger.Logger().Memory();
        // With No, the logger's memory is unchanged and no download is recorded, so nothing was
        // read from the logger either.
        if (second == EAnswer::No) {
            EXPECT_EQ(copy.StatusLog(), "1: Factory Reset ABORTED\r\n");
            EXPECT_TRUE(after == memory);
            EXPECT_EQ(logger.Logger().Record().downloads, 0);
            continue;
        }
        EXPECT_EQ(copy.StatusLog(), "1: Factory Reset PERFORMED\r\n");
        EXPECT_TRUE(Told(transfer.prompter, "Factory Reset", "Temporarily remove the power from"));
        EXPECT_TRUE(std::all_of(after.begin(), after.begin() + 256, [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(after.begin() + 256, after.end(), memory.begin() + 256));
        // The writes match the bytes of the first page that were not zero; a byte that is already
        // zero is not written again.
        const auto nonZero = std::count_if(memory.begin(), memory.begin() + 256, [](std::uint8_t b) { return b != 0; });
        EXPECT_EQ(static_cast<std::ptrdiff_t>(logger.Logger().Record().writes.size()), nonZero);
    }
}

TEST(CopyCalTest, LibraryChoicesThatAreNoProfiles)
{
    CTransferEnvironment transfer;
    CMemoryHardware hardware(test::ChronovaMemory(EChronovaEdition::Drag, 1.0));
    CCopyCal copy(transfer.env, hardware, nullptr, {});

    // No selection returns false, and no status line is logged for it.
    EXPECT_FALSE(copy.RetrieveFromLibrary(std::nullopt));
    // The separator entry is refused with a message and returns false.
    EXPECT_FALSE(copy.RetrieveFromLibrary("--------------------"));
    EXPECT_TRUE(Told(transfer.prompter, "Library on Disk", "Please select a valid configuration!"));
    EXPECT_TRUE(copy.RetrieveFromLibrary("Not There")); // no schema: as if cancelled
    EXPECT_EQ(copy.StatusLog(), "1: Configuration retrieval from Library on Disk ABORTED\r\n");

    // Storing is refused until the thinking area holds a configuration.
    EXPECT_FALSE(copy.CanStore());
    copy.HardwareToThinkingArea();
    ASSERT_TRUE(copy.CanStore());
    // The separator and the menu caption are both refused as profile names; each logs an ABORTED
    // storage line, entries 3 and 4.
    for (const char* refused : {"--------------------", "Copy Configuration from Thinking Area to Disk"})
        copy.StoreToLibrary(refused);
    EXPECT_TRUE(Told(transfer.prompter, "Library on Disk",
                     "Please select a valid profile name! (Configuration not "
                     "saved!)"));
    copy.StoreToLibrary("Sportsman");
    // Stored as "Sportsman" and found as "sportsman": the expected SUCCESSFULLY line shows the
    // lookup ignores case.
    EXPECT_TRUE(copy.RetrieveFromLibrary("sportsman"));
    EXPECT_EQ(copy.StatusLog(), "6: Configuration retrieved from Library on Disk SUCCESSFULLY\r\n"
                                "5: Configuration stored to Library on Disk SUCCESSFULLY\r\n"
                                "4: Configuration storage to Library on Disk ABORTED\r\n"
                                "3: Configuration storage to Library on Disk ABORTED\r\n"
                                "2: Configuration downloaded from Hardware SUCCESSFULLY\r\n"
                                "1: Configuration retrieval from Library on Disk ABORTED\r\n");
    // The profile list keeps the spelling it was stored with.
    EXPECT_EQ(copy.ProfileNames(), std::vector<std::string>{"Sportsman"});
}

// The open logfile's header into the thinking area and back: the edited byte is written into the file,
// a configuration of another kind is refused.
TEST(CopyCalTest, TheOpenLogfilesHeaderIsCopiedBothWays)
{
    CTransferEnvironment transfer;
    const TBytes bytes = test::ChronovaMemory(EChronovaEdition::Drag, 1.0);
    // The logfile on disk is a Drag logger's memory, while the hardware below is a Veltrix.
    const std::string path = transfer.folder.Write("run.log", std::string(bytes.begin(), bytes.end()));
    CLgvDragLogfile logfile(nullptr, transfer.env);
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    LogfileHeader header{};
    // The header passed to OnOpenLogfile is the file's own leading bytes.
    std::copy_n(bytes.begin(), header.size(), header.begin());
    ASSERT_TRUE(logfile.OnOpenLogfile(header, file));
    CMemoryHardware veltrix(test::VeltrixMemory(1.0));
    CCopyCal copy(transfer.env, veltrix, &logfile, path);

    copy.LogfileToThinkingArea();
    EXPECT_TRUE(copy.ThinkingArea() == ImageToThinkingArea(bytes, ELogfileType::Drag));
    copy.EditableThinkingArea().cylinders = 6;
    copy.ThinkingAreaToLogfile();
    TBytes expected = bytes;
    // Byte 11 holds cylinders; the rewritten file must differ from the original in that byte
    // alone.
    expected[11] = 6;
    const std::string written = transfer.folder.Read("run.log");
    EXPECT_TRUE(TBytes(written.begin(), written.end()) == expected);
    EXPECT_TRUE(copy.LogfileRewritten());

    // Filling from the Veltrix hardware replaces the area with a configuration of another kind
    // than the logfile's, so writing it back is refused.
    copy.HardwareToThinkingArea();
    copy.ThinkingAreaToLogfile();
    // The refusal names the schema of the thinking area and that of the logfile.
    EXPECT_TRUE(Told(transfer.prompter, "Copy Configuration",
                     "Thinking Area and Logfile\nare not from the same type\nof Veltrix or Chronova!\n\nThinking Area "
                     "Schema 70\nLogfile Schema 50\n"));
    EXPECT_EQ(copy.StatusLog(), "4: Configuration write to Logfile FAILED\r\n"
                                "3: Configuration downloaded from Hardware SUCCESSFULLY\r\n"
                                "2: Configuration written to Logfile SUCCESSFULLY\r\n"
                                "1: Configuration copied from Logfile SUCCESSFULLY\r\n");

    // Built without a logfile, the copy refuses to read one and says why.
    CCopyCal withoutLogfile(transfer.env, veltrix, nullptr, {});
    withoutLogfile.LogfileToThinkingArea();
    EXPECT_TRUE(Told(transfer.prompter, "Copy Configuration", "You can't copy to the thinking area\nunless a logfile"));
}

} // namespace
} // namespace rlx
