#pragma once

#include "comm/echoed_command.h"
#include "comm/resend_tracker.h"
#include "comm/serial_framing.h"
#include "platform/file.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;
class CLgvLogfile;
class CSerialPort;
struct CLgvEnvironment;

// Where a file download puts what it receives: "download.log" in the program's cache folder, which
// is made when missing. Kept after a failed download, so that nothing received is lost.
[[nodiscard]] std::string DownloadTemporaryPath();

// The port the settings name for transfers with the hardware (`communications`/`comport`); "1" when
// they name none.
[[nodiscard]] std::string ConfiguredPortName(const CIniFile& settings);

// How long the transfer waits for things; tests shorten them so that a stalled peer does not take
// minutes.
struct SDownloadTimings {
    std::chrono::milliseconds poll{100};      // the longest the engine goes without being run
    std::chrono::milliseconds silence{2000};  // nothing arriving for longer: the hardware did not answer
    std::chrono::milliseconds echoWait{100};  // a command byte's echo
    std::chrono::milliseconds quietLine{100}; // after a damaged block, the line is quiet this long before "N"
};

// What a transfer is for. Without memory it downloads the hardware's whole memory into the temporary
// file; with memory and without upload it downloads the configuration into memory; with both it
// writes the bytes of upload that differ from memory (the configuration read before) to the hardware.
struct SDownloadJob {
    std::string portName;      // "1" to "4", "USB_Adapter" or a device path
    std::string temporaryPath; // the file a file download fills ("download.log")
    std::span<std::uint8_t> memory;
    std::span<const std::uint8_t> upload;
    int pages = 0;           // 256-byte pages of configuration
    std::optional<int> baud; // the line speed to download at instead of the settings' `baud`
};

// Where the transfer shows how it goes: the dialog's status line and progress bar.
class CDownloadView {
public:
    virtual ~CDownloadView() = default;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual void ShowProgress(int percent) = 0;
};

// What the transfer has done, for the figures of tests and benchmarks.
struct SDownloadCounts {
    std::int64_t goodBlocks = 0;
    std::int64_t badBlocks = 0; // in all
    std::int64_t copies = 0;    // blocks sent again that were answered or ignored, never stored
    std::int64_t timeouts = 0;  // "N" sent because nothing came
};

// The serial transfer with the legacy hardware: download of its memory to a file or of its
// configuration to memory, with the optional change of line speed, and the upload of changed
// configuration bytes. A state machine that never waits: every wait is a state and a deadline. Its
// owner runs Service() whenever bytes arrive and at the latest at NextDue(), tells it when the user
// cancels, and closes it when the result is known.
class CDownload {
public:
    using TClock = std::chrono::steady_clock;

    enum class EResult { Running, Completed, Cancelled };

    CDownload(CSerialPort& port, CLgvEnvironment& env, CDownloadView& view, SDownloadJob job,
              SDownloadTimings timings = {});
    ~CDownload();
    CDownload(const CDownload&) = delete;
    CDownload& operator=(const CDownload&) = delete;

    // Creates the temporary file (file downloads) and starts at the base speed; Service() is due at once.
    void Start();
    // Runs the transfer as far as what arrived and the clock allow.
    void Service();
    // The user gave up.
    void Cancel();
    [[nodiscard]] TClock::time_point NextDue() const { return m_due; }
    [[nodiscard]] EResult Result() const { return m_result; }
    // Closes the port and the temporary file, telling the user when that fails. Also done on destruction.
    void Close();

    [[nodiscard]] const std::string& TemporaryPath() const { return m_job.temporaryPath; }
    [[nodiscard]] const SDownloadCounts& Counts() const { return m_counts; }

private:
    // The states, numbered as the hardware's manuals number them; DrainBadBlock is this program's own.
    enum class EState {
        Choose = 0,       // download, upload or change of speed
        SendDownload = 1, // "d"
        Anthem = 2,
        Blocks = 3,
        Finish = 4,
        Idle = 5,
        UploadNext = 6,
        UploadSend = 7,
        UploadDone = 8,
        SpeedCommand = 9,
        SpeedBytes = 10,
        SpeedSwitch = 11,
        DrainBadBlock, // the rest of a damaged block passes before "N", so that each "N" asks for one block
    };

    // Runs the current state once; true when the next state is to run at once.
    [[nodiscard]] bool Step();
    [[nodiscard]] bool StepChoose();
    [[nodiscard]] bool StepSendDownload();
    [[nodiscard]] bool StepAnthem();
    [[nodiscard]] bool StepBlocks();
    [[nodiscard]] bool StepDrain();
    [[nodiscard]] bool StepFinish();
    [[nodiscard]] bool StepUploadStart();
    [[nodiscard]] bool StepUploadNext();
    [[nodiscard]] bool StepEchoedCommand(EState next, std::string_view failedStep);

    // Back to the base speed and state 0: a download that starts over.
    void Restart();
    // The speed the settings (or the job) ask for, unchecked; and checked, told when not one of ours.
    [[nodiscard]] int RequestedBaud() const;
    [[nodiscard]] int WantedBaud();
    // Opens and configures the port at the current speed, sends "x" at the base speeds and purges.
    [[nodiscard]] bool SetUpPort();
    // Tells the user which serial step failed and puts the port's settings back.
    void ReportSerialFailure(std::string_view step);
    void RestoreLine();
    // Sends bytes; false after the failure was told.
    [[nodiscard]] bool Send(std::span<const std::uint8_t> bytes, std::string_view failedStep);
    // What arrived; none after the failure was told and the transfer aborted.
    [[nodiscard]] std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer);

    [[nodiscard]] bool TakeAnthem(const SAnthem& anthem);
    [[nodiscard]] bool TimedOutWaitingForAnthem();
    // Waits for the next event of a receiving state: a byte, or the hardware's silence running out.
    [[nodiscard]] bool WaitForSilence(std::chrono::milliseconds limit);
    [[nodiscard]] bool TimedOutWaitingForBlock();
    // One received byte of the block stream; false once the transfer left the block state.
    [[nodiscard]] bool TakeBlockByte(std::uint8_t byte);
    [[nodiscard]] bool TakeGoodBlock(std::span<const std::uint8_t, kSerialBlockSize> block);
    [[nodiscard]] bool TakeBadBlock();
    [[nodiscard]] bool StoreBlock(std::span<const std::uint8_t, kSerialBlockSize> block);
    [[nodiscard]] bool WriteBlockToFile(std::span<const std::uint8_t, kSerialBlockSize> block);

    void Abort(std::string_view text = {}, std::string_view caption = {});
    void SetStatus(std::string text);
    void SetProgress(int percent);
    void WaitUntil(TClock::time_point due) { m_due = std::min(m_due, due); }
    [[nodiscard]] static TClock::time_point Now() { return TClock::now(); }
    [[nodiscard]] bool IsFileDownload() const { return m_job.memory.empty(); }
    [[nodiscard]] bool IsUpload() const { return !m_job.upload.empty(); }

    CSerialPort& m_port;
    CLgvEnvironment& m_env;
    CDownloadView& m_view;
    SDownloadJob m_job;
    SDownloadTimings m_timings;

    EState m_state = EState::Idle;
    EResult m_result = EResult::Running;
    bool m_running = false; // Service() is on the stack: a question's own event loop must not run it again
    bool m_portConfigured = false;
    TClock::time_point m_due;
    TClock::time_point m_lastActivity; // the last byte sent or received
    std::string m_status;
    int m_percent = -1;

    int m_portSpeed = 9600;
    int m_wantedSpeed = 9600;
    int m_anthemTimeouts = 0;
    int m_retries = 0; // time-outs since the last good block
    std::vector<std::uint8_t> m_anthem;
    CBlockReceiver m_receiver;
    CResendTracker m_resends;
    std::int64_t m_announcedBlocks = 0; // by the anthem
    std::int64_t m_blockCount = 0;      // wanted
    std::int64_t m_goodBlocks = 0;
    int m_consecutiveBad = 0;
    SDownloadCounts m_counts;
    std::size_t m_memoryFilled = 0;
    std::size_t m_memoryWanted = 0;

    std::unique_ptr<CLgvLogfile> m_schema; // upload: decides which bytes may be written
    std::size_t m_uploadIndex = 0;
    CEchoedCommand m_command;

    CFile m_file;
};

} // namespace rlx
