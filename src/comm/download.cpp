/*
 * Runs a serial transfer with the hardware as a non-blocking state machine: a download of its
 * whole memory into a temporary file, a download of its configuration into the job's memory, or an
 * upload of changed configuration bytes. Each Service() call resets the deadline and runs Step()
 * until a state returns false; states that must wait only pull m_due earlier through WaitUntil. A
 * download goes from Choose through optional speed negotiation to "d", the anthem, the block
 * stream and Finish. Every failure goes through Abort, which sets the Cancelled result, sends
 * "ssss" once the port is configured, and may tell the user.
 */
#include "comm/download.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/logfile_type.h"
#include "core/text.h"
#include "formats/logfile_factory.h"
#include "logfile/logfile.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace rlx {

namespace {

using namespace std::chrono_literals;

constexpr const char* kErrorCaption = "Download Error";
constexpr int kSlowBaseSpeed = 9600;
constexpr int kFastBaseSpeed = 14400;

// The anthem is looked at once this much came, and at most this much is kept while waiting for it.
constexpr std::size_t kAnthemDecisionSize = 64;
// Caps how many bytes the anthem buffer may hold and how much one read takes while waiting for it.
constexpr std::size_t kReceiveBufferSize = 1056;
// Only this many received bytes are shown in the message when something other than an anthem
// arrived.
constexpr int kAnthemShownCharacters = 60;
// The largest memory of any of the loggers (255 blocks of 128 KiB), in 256-byte blocks: an anthem that
// announces more is not believed.
constexpr std::int64_t kMostBlocks = 255 * 512;
// A configuration is at most four pages; the Chronova's is two.
constexpr std::int64_t kConfigurationBlocks = 4;
// TakeAnthem picks between these two configuration sizes by schema: below kFirstVeltrixSchema the
// configuration is taken as the Chronova's 512 bytes, otherwise 1024.
constexpr std::size_t kVeltrixConfigurationSize = 1024;
constexpr std::size_t kChronovaConfigurationSize = 512;
constexpr std::int64_t kFirstVeltrixSchema = 70;

// The first two anthem time-outs restart without a question; from the third on, each one asks the
// user.
constexpr int kSilentRestarts = 2;
// Time-outs allowed since the last good block before the user is asked whether to go on.
constexpr int kRetriesAllowed = 100;
// Bad blocks in a row that abort the download; a good block or an answered copy resets the run.
constexpr int kBadBlocksAllowed = 50;
// Bytes taken per run of the engine, so that the window stays responsive at any line speed.
constexpr std::size_t kMostBytesPerService = 8192;
// Size of one read while blocks arrive or a damaged block is drained.
constexpr std::size_t kReadSize = 512;
// The base speeds: the hardware listens at them after "x".
bool IsBaseSpeed(int baud)
{
    return baud == kSlowBaseSpeed || baud == kFastBaseSpeed;
}

// Shown when the anthem does not come after the silent restarts.
constexpr const char* kNoAnswerText =
    "Unable to communicate with Hardware.\nPlease make sure Hardware is turned on and\nthat the download cable is "
    "properly connected.\n\nSelect 'Retry' to try downloading again.\nSelect 'Cancel' to abort download.";
// Shown when block time-outs pass kRetriesAllowed.
constexpr const char* kLostText =
    "Communications with Hardware has been lost.\nPlease make sure Hardware is turned on and\nthat the download cable "
    "is properly connected.\n\nSelect 'Retry' to try downloading again.\nSelect 'Cancel' to abort download.";
// Shown whenever the hardware's prompt byte arrives during the block stream or a drain.
constexpr const char* kPromptText =
    "Download terminated by Hardware prompt!\n\nA FACTORY RESET may be necessary.\n\nFor Veltrix, remove power, then "
    "hold the TELLTALE\nbutton while replacing power.  'Factory Reset'\nwill be displayed.\n\nFor Chronova, press "
    "and hold the bottom right\nbutton until 'LCD Light?' is displayed.  Then\ntap the button once more so that "
    "'Power...' is\ndisplayed.  Then press and hold the RESET button\nuntil 'FACTORY...' is displayed.  Then "
    "remove\nand replace power.";

// What came instead of the anthem, as a line of text can show it.
std::string ShownInstead(std::span<const std::uint8_t> received)
{
    // Non-printable bytes become '.', so "AB\x01" shows as "AB."; carriage return and line feed
    // are kept so that line breaks still show.
    std::string shown;
    for (const std::uint8_t byte : received.first(std::min<std::size_t>(received.size(), kAnthemShownCharacters))) {
        const bool printable = (byte >= ' ' && byte < 127) || byte == '\r' || byte == '\n';
        shown.push_back(printable ? static_cast<char>(byte) : '.');
    }
    return shown;
}

// The single-byte answers and commands of the protocol; the abort command is four 's' bytes.
const std::uint8_t kAck[] = {'Y'};
const std::uint8_t kNack[] = {'N'};
const std::uint8_t kDownloadCommand[] = {'d'};
const std::uint8_t kBaseSpeedCommand[] = {'x'};
const std::uint8_t kAbortCommand[] = {'s', 's', 's', 's'};

} // namespace

std::string DownloadTemporaryPath()
{
    const std::string folder = CacheFolder();
    (void)MakeFolders(folder); // a folder that can not be made shows when the file is created
    return folder + "/download.log";
}

std::string ConfiguredPortName(const CIniFile& settings)
{
    return settings.GetString("communications", "comport", "1");
}

// The echoed command gets the echo wait, so every speed or upload byte waits at most that long for
// each echo.
CDownload::CDownload(CSerialPort& port, CLgvEnvironment& env, CDownloadView& view, SDownloadJob job,
                     SDownloadTimings timings)
    : m_port(port), m_env(env), m_view(view), m_job(std::move(job)), m_timings(timings), m_command(timings.echoWait)
{
}

CDownload::~CDownload()
{
    Close();
}

void CDownload::Start()
{
    // The file is made only for a file download; when it can not be made, the result is Cancelled
    // before the port is touched and the state stays Idle.
    if (IsFileDownload() && !m_file.Open(m_job.temporaryPath, CFile::EMode::Create)) {
        m_env.prompter.Message(
            Sprintf("Error %d creating temporary file\n%s", m_file.LastError(), m_job.temporaryPath.c_str()),
            kErrorCaption, EIcon::Error);
        m_result = EResult::Cancelled;
        return;
    }
    Restart();
}

void CDownload::Restart()
{
    // Starts at the slow base speed only when that is the requested speed; any other request
    // starts at the fast one. Example: a request for 57600 starts the port at 14400, and
    // StepChoose then negotiates up.
    m_portSpeed = RequestedBaud() == kSlowBaseSpeed ? kSlowBaseSpeed : kFastBaseSpeed;
    m_state = EState::Choose;
    m_due = Now();
}

void CDownload::Service()
{
    // m_running stops a nested call, made while a question to the user runs its own event loop,
    // from stepping the machine again.
    if (m_result != EResult::Running || m_running)
        return;
    m_running = true;
    // The deadline is set to one poll ahead first, because WaitUntil only moves it earlier.
    m_due = Now() + m_timings.poll;
    while (m_result == EResult::Running && Step()) {
    }
    m_running = false;
}

void CDownload::Cancel()
{
    // After a result is known, Cancel does nothing, so no abort command follows a completed
    // transfer.
    if (m_result == EResult::Running)
        Abort();
}

void CDownload::Close()
{
    // Port and file failures are both told; the file is flushed before it is closed so that a
    // failed write to disk is not lost silently.
    if (m_port.IsOpen() && !m_port.Close())
        m_env.prompter.Message("Error closing communications port", "ERROR Closing Communications Port", EIcon::Error);
    if (m_file.IsOpen()) {
        if (!m_file.Flush())
            m_env.prompter.Message(
                Sprintf("Error %d closing temporary file\n%s", m_file.LastError(), m_job.temporaryPath.c_str()),
                kErrorCaption, EIcon::Error);
        m_file.Close();
    }
}

bool CDownload::Step()
{
    // Each state returns true to go on at once or false to end this Service() run; Idle and
    // UploadDone always end it.
    switch (m_state) {
    case EState::Choose:
        return StepChoose();
    case EState::SendDownload:
        return StepSendDownload();
    case EState::Anthem:
        return StepAnthem();
    case EState::Blocks:
        return StepBlocks();
    case EState::DrainBadBlock:
        return StepDrain();
    case EState::Finish:
        return StepFinish();
    case EState::UploadNext:
        return StepUploadNext();
    case EState::UploadSend:
        // Every uploaded byte goes back to UploadNext, which finds the next changed byte.
        return StepEchoedCommand(EState::UploadNext, "Transmit to Chronova");
    case EState::SpeedCommand:
        SetStatus(Sprintf("Negotiating Baud Rate %d", m_wantedSpeed));
        // WantedBaud returned a speed that SpeedCode accepted, or the slow base speed.
        m_command.Begin(SpeedCommand(*SpeedCode(m_wantedSpeed)));
        m_state = EState::SpeedBytes;
        return true;
    case EState::SpeedBytes:
        return StepEchoedCommand(EState::SpeedSwitch, "Negotiate Baud Rate");
    case EState::SpeedSwitch:
        // Only the recorded speed changes here; the next StepChoose finds it equal to the wanted
        // one and SendDownload reconfigures the port at it. Example: 14400 negotiates 57600, then
        // SendDownload sets up the line at 57600 without "x".
        m_portSpeed = m_wantedSpeed;
        m_state = EState::Choose;
        return true;
    case EState::Idle:
    case EState::UploadDone:
        break;
    }
    return false;
}

bool CDownload::StepChoose()
{
    // An upload skips speed negotiation and runs at the current port speed.
    if (IsUpload())
        return StepUploadStart();
    m_wantedSpeed = WantedBaud();
    if (m_wantedSpeed == m_portSpeed) {
        m_state = EState::SendDownload;
        return true;
    }
    // The port is set up at the current (base) speed so that the speed command is sent at a speed
    // the hardware listens at.
    if (!SetUpPort()) {
        Abort();
        return false;
    }
    SetStatus("Negotiating Baud Rate");
    m_state = EState::SpeedCommand;
    // Ends this run and comes back about a millisecond later to send the speed command.
    WaitUntil(Now() + 1ms);
    return false;
}

int CDownload::RequestedBaud() const
{
    // A speed in the job wins over the settings; with neither, the slow base speed is used.
    return m_job.baud.value_or(m_env.settings.GetInt("communications", "baud", kSlowBaseSpeed));
}

int CDownload::WantedBaud()
{
    const int requested = RequestedBaud();
    if (SpeedCode(requested))
        return requested;
    // An invalid speed falls back to the slow base speed after the warning.
    m_env.prompter.Message(Sprintf("Invalid baud rate (%d) in configuration file.\nValid Values: 115200, 57600, 28800, "
                                   "14400, 9600\n\nUsing %d baud instead\nDOWNLOAD ABORTED",
                                   requested, kSlowBaseSpeed),
                           "Bad Baud Rate", EIcon::Warning);
    return kSlowBaseSpeed;
}

bool CDownload::StepSendDownload()
{
    SetStatus("Establishing communication with Hardware");
    if (!SetUpPort()) {
        Abort();
        return false;
    }
    if (!m_port.Write(kDownloadCommand)) {
        // A write that ran out of time got only part of the way.
        ReportSerialFailure(m_port.LastError() == ETIMEDOUT ? "Starting Download"
                                                            : "Establish communication with Hardware");
        Abort();
        return false;
    }
    // Everything of one attempt is reset here, so a restart after an anthem time-out begins clean;
    // m_counts is not reset and sums all attempts.
    m_anthem.clear();
    m_receiver.Reset();
    m_resends = CResendTracker();
    m_blockCount = 0;
    m_goodBlocks = 0;
    m_consecutiveBad = 0;
    m_retries = 0;
    m_memoryFilled = 0;
    m_lastActivity = Now();
    m_state = EState::Anthem;
    // Waits for bytes from the owner's Service() calls or for the silence to run out.
    return WaitForSilence(m_timings.silence);
}

bool CDownload::StepAnthem()
{
    std::array<std::uint8_t, kReceiveBufferSize> buffer{};
    // The read is limited to the room left, so the anthem never grows past kReceiveBufferSize.
    const std::size_t room = kReceiveBufferSize - m_anthem.size();
    const std::optional<std::size_t> got = Receive(std::span(buffer).first(room));
    if (!got)
        return false;
    if (*got > 0) {
        m_anthem.insert(m_anthem.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*got));
        m_lastActivity = Now();
    }
    if (const std::optional<SAnthem> anthem = ParseAnthem(m_anthem))
        return TakeAnthem(*anthem);
    // More than kAnthemDecisionSize bytes that still do not parse mean something else is talking:
    // the transfer is aborted with what arrived.
    if (m_anthem.size() > kAnthemDecisionSize) {
        Abort(Sprintf("Error communicating with Hardware.\nExpected download anthem but received instead:\n%s\n\n"
                      "DOWNLOAD ABORTED",
                      ShownInstead(m_anthem).c_str()),
              kErrorCaption);
        return false;
    }
    // Strictly longer than the silence since the last byte; WaitForSilence schedules one
    // millisecond past it so this test holds when the run comes.
    if (Now() - m_lastActivity > m_timings.silence)
        return TimedOutWaitingForAnthem();
    return WaitForSilence(m_timings.silence);
}

bool CDownload::WaitForSilence(std::chrono::milliseconds limit)
{
    // One millisecond past the limit, so that the strict comparison in the caller finds the
    // silence over.
    WaitUntil(m_lastActivity + limit + 1ms);
    return false;
}

bool CDownload::TakeAnthem(const SAnthem& anthem)
{
    // The accepted range is 1 to 255 * 512 = 130560 blocks.
    if (anthem.blocks < 1 || anthem.blocks > kMostBlocks) {
        Abort(Sprintf("Error communicating with Hardware.\nThe download anthem announces %lld blocks, more than any "
                      "Veltrix or Chronova memory holds (%lld).\n\nDOWNLOAD ABORTED",
                      static_cast<long long>(anthem.blocks), static_cast<long long>(kMostBlocks)),
              kErrorCaption);
        return false;
    }
    m_announcedBlocks = anthem.blocks;
    m_blockCount = anthem.blocks;
    // A configuration download stops after at most four blocks and fills at most the
    // configuration's size of the job's memory. Example: a 2048-byte memory and a schema below 70
    // want 512 bytes.
    if (!IsFileDownload()) {
        m_blockCount = std::min(m_blockCount, kConfigurationBlocks);
        const std::size_t configuration =
            anthem.schema < kFirstVeltrixSchema ? kChronovaConfigurationSize : kVeltrixConfigurationSize;
        m_memoryWanted = std::min(m_job.memory.size(), configuration);
    }
    SetStatus(Sprintf("Communications established.  Downloading at %d baud.", m_portSpeed));
    SetProgress(0);
    m_state = EState::Blocks;
    // Block bytes that came in the same read as the anthem are copied out before the buffer is
    // cleared and fed to the block receiver, so none are lost.
    const std::vector<std::uint8_t> early(m_anthem.begin() + static_cast<std::ptrdiff_t>(anthem.dataStart),
                                          m_anthem.end());
    m_anthem.clear();
    for (const std::uint8_t byte : early)
        if (!TakeBlockByte(byte))
            break;
    // True, so that StepBlocks runs at once for what follows.
    return true;
}

bool CDownload::TimedOutWaitingForAnthem()
{
    // The counter is not reset in this file, so once past two, every later anthem time-out asks
    // again; Retry or a silent restart goes back to the base speed.
    if (++m_anthemTimeouts > kSilentRestarts && m_env.prompter.Ask(kNoAnswerText, kErrorCaption, EButtons::RetryCancel,
                                                                   EAnswer::Retry, EIcon::Error) != EAnswer::Retry) {
        Abort();
        return false;
    }
    Restart();
    return true;
}

bool CDownload::StepBlocks()
{
    std::array<std::uint8_t, kReadSize> buffer{};
    std::size_t taken = 0;
    // At most kMostBytesPerService bytes per run; the loop also ends when a byte moves the state
    // on.
    while (m_state == EState::Blocks && taken < kMostBytesPerService) {
        const std::optional<std::size_t> got = Receive(buffer);
        if (!got)
            return false;
        if (*got == 0)
            break;
        taken += *got;
        m_lastActivity = Now();
        for (std::size_t i = 0; i < *got; ++i)
            if (!TakeBlockByte(buffer[i]))
                break;
    }
    // The state changed (drain, finish or abort): true lets Step run the new state at once.
    if (m_state != EState::Blocks)
        return true;
    if (taken >= kMostBytesPerService) {
        // The cap was reached: end this run but be due again at once so the window can update in
        // between.
        WaitUntil(Now());
        return false;
    }
    if (Now() - m_lastActivity > m_timings.silence)
        return TimedOutWaitingForBlock();
    return WaitForSilence(m_timings.silence);
}

bool CDownload::TimedOutWaitingForBlock()
{
    ++m_counts.timeouts;
    // The check comes before the increment, so 101 "N"s go out since the last good block before
    // the user is asked.
    if (m_retries > kRetriesAllowed) {
        if (m_env.prompter.Ask(kLostText, kErrorCaption, EButtons::RetryCancel, EAnswer::Retry, EIcon::Error) !=
            EAnswer::Retry) {
            Abort();
            return false;
        }
        // Retry starts a new count and waits a full silence without sending "N".
        m_retries = 0;
        m_lastActivity = Now();
        return WaitForSilence(m_timings.silence);
    }
    // Setting up the port again reapplies the line, sends "x" at a base speed and purges the
    // queues.
    if (!SetUpPort()) {
        Abort();
        return false;
    }
    ++m_retries;
    SetStatus(Sprintf("Downloading at %d baud.  %d Retr%s (%d Allowed)", m_portSpeed, m_retries,
                      m_retries == 1 ? "y" : "ies", kRetriesAllowed));
    // A block whose end came without its checksum (or that is already too long) will not go on: the
    // hardware waits for an answer to it, and this "N" is that answer.
    if (m_receiver.IsOverdue())
        m_receiver.Reset();
    else
        m_resends.OnTimeoutNack(!m_receiver.IsEmpty());
    if (!Send(kNack, "Send NACK")) {
        Abort();
        return false;
    }
    m_lastActivity = Now();
    return WaitForSilence(m_timings.silence);
}

bool CDownload::TakeBlockByte(std::uint8_t byte)
{
    switch (m_receiver.Feed(byte)) {
    case CBlockReceiver::EEvent::None:
        return true;
    case CBlockReceiver::EEvent::Prompt:
        Abort(kPromptText, kErrorCaption);
        return false;
    case CBlockReceiver::EEvent::GoodBlock:
        return TakeGoodBlock(m_receiver.Block());
    case CBlockReceiver::EEvent::BadBlock:
        return TakeBadBlock();
    }
    return false;
}

bool CDownload::TakeGoodBlock(std::span<const std::uint8_t, kSerialBlockSize> block)
{
    // A copy already answered is counted only; a copy still to answer gets "Y" again. Neither is
    // stored, so a resent block is never stored twice.
    switch (m_resends.OnGoodBlock(block)) {
    case CResendTracker::EVerdict::CopyAnswered:
        ++m_counts.copies;
        return true;
    case CResendTracker::EVerdict::CopyToAnswer:
        ++m_counts.copies;
        m_consecutiveBad = 0;
        if (Send(kAck, "Send ACK"))
            return true;
        Abort();
        return false;
    case CResendTracker::EVerdict::New:
        break;
    }
    if (!StoreBlock(block))
        return false;
    // A configuration download takes the first blocks only. The hardware is told to stop instead of
    // being sent on to its next block, which would still be arriving when the next transfer starts.
    const bool lastWanted = m_goodBlocks + 1 >= m_blockCount && m_blockCount < m_announcedBlocks;
    const std::span<const std::uint8_t> answer = lastWanted ? std::span<const std::uint8_t>(kAbortCommand) : kAck;
    if (!Send(answer, "Send ACK")) {
        Abort();
        return false;
    }
    m_consecutiveBad = 0;
    m_retries = 0;
    ++m_goodBlocks;
    ++m_counts.goodBlocks;
    // Example: 1 of 4 blocks shows 25 percent.
    SetProgress(static_cast<int>(m_goodBlocks * 100 / m_blockCount));
    if (m_goodBlocks < m_blockCount)
        return true;
    SetProgress(100);
    SetStatus("Download COMPLETE");
    m_state = EState::Finish;
    // False ends this run; StepBlocks then sees the state changed and returns true so Finish runs.
    return false;
}

bool CDownload::StoreBlock(std::span<const std::uint8_t, kSerialBlockSize> block)
{
    if (IsFileDownload())
        return WriteBlockToFile(block);
    // Once the wanted bytes are filled, count is 0, so later blocks are acknowledged but not
    // copied.
    const std::size_t count = std::min(kSerialBlockSize, m_memoryWanted - m_memoryFilled);
    std::copy_n(block.begin(), count, m_job.memory.begin() + static_cast<std::ptrdiff_t>(m_memoryFilled));
    m_memoryFilled += count;
    return true;
}

bool CDownload::WriteBlockToFile(std::span<const std::uint8_t, kSerialBlockSize> block)
{
    for (;;) {
        // The length before the write lets a failed write be rolled back, so Retry never leaves
        // part of a block in the file.
        const std::int64_t length = m_file.Position();
        if (m_file.Write(block.data(), block.size()))
            return true;
        m_file.RollBackTo(length);
        const EAnswer answer = m_env.prompter.Ask(
            Sprintf("Error %d writing temporary file\n%s", m_file.LastError(), m_job.temporaryPath.c_str()),
            kErrorCaption, EButtons::RetryCancel, EAnswer::Retry, EIcon::Error);
        if (answer != EAnswer::Retry) {
            // Giving up counts the block as bad and aborts; the loop only ends through a good
            // write or that choice.
            ++m_counts.badBlocks;
            Abort();
            return false;
        }
    }
}

bool CDownload::TakeBadBlock()
{
    ++m_consecutiveBad;
    ++m_counts.badBlocks;
    SetStatus(
        Sprintf("Downloading at %d baud. (%ld retry blocks)", m_portSpeed, static_cast<long>(m_counts.badBlocks)));
    if (m_consecutiveBad >= kBadBlocksAllowed) {
        Abort("Too many bad blocks received.\nRetry count exhausted.", kErrorCaption);
        return false;
    }
    // False stops the caller feeding the rest of the buffer; those bytes belong to the damaged
    // block and are drained.
    m_state = EState::DrainBadBlock;
    m_lastActivity = Now();
    return false;
}

bool CDownload::StepDrain()
{
    std::array<std::uint8_t, kReadSize> buffer{};
    for (std::size_t taken = 0; taken < kMostBytesPerService;) {
        const std::optional<std::size_t> got = Receive(buffer);
        if (!got)
            return false;
        if (*got == 0)
            break;
        taken += *got;
        m_lastActivity = Now();
        // Escaping never lets the prompt through as data: wherever it comes, the hardware stopped.
        const std::span<const std::uint8_t> drained = std::span(buffer).first(*got);
        // One prompt byte anywhere in what is drained aborts the transfer.
        if (std::find(drained.begin(), drained.end(), kHardwarePrompt) != drained.end()) {
            Abort(kPromptText, kErrorCaption);
            return false;
        }
    }
    // The line must stay quiet for quietLine before "N", so the rest of the damaged block is not
    // taken as the start of the resent one.
    if (Now() - m_lastActivity < m_timings.quietLine)
        return WaitForSilence(m_timings.quietLine);
    // The receiver is emptied so the resent block is read from its first byte.
    m_receiver.Reset();
    if (!Send(kNack, "Send NACK")) {
        Abort();
        return false;
    }
    m_lastActivity = Now();
    m_state = EState::Blocks;
    return true;
}

bool CDownload::StepFinish()
{
    // After a download at a negotiated speed, "x" sends the hardware back to its base speed.
    if (!IsBaseSpeed(m_portSpeed))
        (void)Send(kBaseSpeedCommand, "Reset Baud"); // told; the data is complete all the same
    if (IsFileDownload() && !m_file.Flush()) {
        Abort(Sprintf("Error %d closing temporary file\n%s", m_file.LastError(), m_job.temporaryPath.c_str()),
              kErrorCaption);
        return false;
    }
    m_file.Close();
    m_state = EState::Idle;
    m_result = EResult::Completed;
    return false;
}

bool CDownload::StepUploadStart()
{
    const std::optional<ELogfileType> type =
        m_job.upload.size() > 3 ? LegacyTypeFromByte(m_job.upload[3]) : std::nullopt;
    if (!type) {
        Abort(kUnknownLogfileTypeText, "GetSchema");
        return false;
    }
    m_schema = MakeLogfile(*type, nullptr, m_env);
    if (!SetUpPort()) {
        Abort();
        return false;
    }
    SetStatus("Uploading CHANGES ONLY to Chronova");
    m_uploadIndex = 0;
    m_state = EState::UploadNext;
    return true;
}

bool CDownload::StepUploadNext()
{
    // A negative page count is taken as zero, and the upload never goes past pages, memory or
    // upload, whichever is shortest.
    const std::size_t pageBytes = static_cast<std::size_t>(std::max(m_job.pages, 0)) * kSerialBlockSize;
    const std::size_t total = std::min({pageBytes, m_job.memory.size(), m_job.upload.size()});
    for (; m_uploadIndex < total; ++m_uploadIndex) {
        const std::size_t index = m_uploadIndex;
        // Only bytes that differ from the configuration read before and that the schema allows are
        // sent, one command each.
        if (m_job.memory[index] == m_job.upload[index] ||
            !m_schema->IsWritableAddress(static_cast<std::int32_t>(index)))
            continue;
        // Example: pageBytes 512 and index 255 show (25500 + 100) / 512 = 50 percent.
        SetProgress(static_cast<int>((index * 100 + 100) / pageBytes));
        m_command.Begin(WriteByteCommand(index, m_job.upload[index]));
        // Moved past the byte before the command is sent, so the next UploadNext resumes after it.
        ++m_uploadIndex;
        m_state = EState::UploadSend;
        return true;
    }
    SetProgress(100);
    SetStatus("Upload COMPLETE");
    m_state = EState::UploadDone;
    m_result = EResult::Completed;
    return false;
}

bool CDownload::StepEchoedCommand(EState next, std::string_view failedStep)
{
    // The echoed command sends its bytes and checks echoes against the clock; Waiting asks to be
    // run again at its deadline.
    switch (m_command.Step(m_port, Now())) {
    case CEchoedCommand::EStep::Failed:
        ReportSerialFailure(failedStep);
        Abort();
        return false;
    case CEchoedCommand::EStep::Waiting:
        WaitUntil(m_command.Due());
        return false;
    case CEchoedCommand::EStep::Done:
        break;
    }
    if (m_state == EState::UploadSend)
        SetStatus(m_command.LastEchoLate() ? "Uploading SLOW" : "Uploading FAST");
    m_state = next;
    return true;
}

bool CDownload::SetUpPort()
{
    // The port is opened only once; later calls just reconfigure it.
    if (!m_port.IsOpen() && !m_port.Open(m_job.portName)) {
        const std::string step = "Open Communications Port " + m_port.DeviceName();
        m_env.prompter.Message(m_port.LastErrorText(),
                               Sprintf("Error %ld w %s", static_cast<long>(m_port.LastError()), step.c_str()),
                               EIcon::Error);
        return false;
    }
    SSerialLine line;
    line.baud = m_portSpeed;
    line.writeConstant = 10ms;
    // Write time allowed per byte: 19200 / 9600 = 2 ms at the slow speed, 1 ms at 14400, and 0 ms
    // from 28800 up.
    line.writePerByte = std::chrono::milliseconds(std::min(19200 / m_portSpeed, 2));
    if (!m_port.Configure(line)) {
        m_env.prompter.Message("Unable to set Comm state", "ERROR Opening Communications Port", EIcon::Error);
        RestoreLine();
        return false;
    }
    // From here on Abort may send the abort command over the line.
    m_portConfigured = true;
    // At a base speed "x" is sent first, so the hardware listens at that speed before anything
    // else.
    if (IsBaseSpeed(m_portSpeed) && !Send(kBaseSpeedCommand, "Send NACK"))
        return false;
    // Purging drops what is left in the queues, so stale bytes are not read as an answer.
    if (!m_port.Purge()) {
        ReportSerialFailure("Purge Input/Output Queues");
        return false;
    }
    return true;
}

void CDownload::ReportSerialFailure(std::string_view step)
{
    m_env.prompter.Message(m_port.LastErrorText(),
                           Sprintf("Error %ld w %s", static_cast<long>(m_port.LastError()), std::string(step).c_str()),
                           EIcon::Error);
    // Every reported serial failure also puts the port's settings back.
    RestoreLine();
}

void CDownload::RestoreLine()
{
    if (m_port.IsOpen() && !m_port.RestoreSettings())
        m_env.prompter.Message("Unable to reset Comm State", "ERROR Resetting Communications Port", EIcon::Error);
}

bool CDownload::Send(std::span<const std::uint8_t> bytes, std::string_view failedStep)
{
    if (m_port.Write(bytes))
        return true;
    ReportSerialFailure(failedStep);
    return false;
}

std::optional<std::size_t> CDownload::Receive(std::span<std::uint8_t> buffer)
{
    const std::optional<std::size_t> got = m_port.Read(buffer);
    if (!got) {
        ReportSerialFailure("Receive from Hardware");
        // A failed read aborts here, so callers only return false on an empty result.
        Abort();
    }
    return got;
}

void CDownload::Abort(std::string_view text, std::string_view caption)
{
    SetStatus("Download ABORTED");
    m_state = EState::Idle;
    m_result = EResult::Cancelled;
    // The hardware is told to stop only on a configured port; whether the write succeeds is not
    // checked.
    if (m_portConfigured && m_port.IsOpen())
        (void)m_port.Write(kAbortCommand);
    if (!text.empty())
        m_env.prompter.Message(text, caption, EIcon::Error);
}

void CDownload::SetStatus(std::string text)
{
    // Unchanged text is not sent to the view again.
    if (text == m_status)
        return;
    m_status = std::move(text);
    m_view.ShowStatus(m_status);
}

void CDownload::SetProgress(int percent)
{
    // m_percent starts at -1, so the first 0 percent is shown.
    if (percent == m_percent)
        return;
    m_percent = percent;
    m_view.ShowProgress(m_percent);
}

} // namespace rlx
