#pragma once

#include "platform/pseudo_terminal.h"
#include "simlogger/logger_faults.h"
#include "simlogger/logger_line.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rlx {

// What a simulated logger went through, for the tests and the benchmark.
struct SLoggerRecord {
    int downloads = 0;
    std::int64_t blockSendings = 0;                           // sendings again included
    std::vector<int> speedsAsked;                             // in order
    std::vector<std::pair<std::size_t, std::uint8_t>> writes; // configuration bytes written, in order
};

// A Veltrix or Chronova logger on the other end of a pseudo-terminal: it serves its memory (a
// logfile as it would download, whose header is its configuration) to "d", changes its line speed on
// "B", writes configuration bytes on "D" and puts the faults it was given on the line. Its memory is
// kept across downloads, so a configuration written can be read back.
class CSimulatedLogger {
public:
    CSimulatedLogger(std::vector<std::uint8_t> memory, SLoggerFaults faults, bool paced);

    // Makes the pseudo-terminal; false with errno set on failure.
    [[nodiscard]] bool Open();
    [[nodiscard]] const std::string& PortPath() const { return m_terminal.PortPath(); }
    // Tells what it does, a line at a time (the command line shows it).
    void SetLog(std::function<void(std::string_view)> log) { m_log = std::move(log); }

    // Plays the logger until stop is set.
    void Run(const std::atomic<bool>& stop);

    // Read these while Run is not running.
    [[nodiscard]] const std::vector<std::uint8_t>& Memory() const { return m_memory; }
    [[nodiscard]] const SLoggerRecord& Record() const { return m_record; }
    [[nodiscard]] std::int64_t BytesSent() const { return m_line.BytesSent(); }

private:
    // Carries out one command; the command that broke it off, if one did.
    [[nodiscard]] std::optional<std::uint8_t> Obey(std::uint8_t command, const std::atomic<bool>& stop);
    // Serves a download; the command that broke it off, if one did.
    [[nodiscard]] std::optional<std::uint8_t> ServeDownload(const std::atomic<bool>& stop);
    // Sends block index; false when the transfer ended (the logger stopped it, or nobody listens).
    [[nodiscard]] bool SendBlock(std::int64_t index, bool firstSending, const std::atomic<bool>& stop);
    void ChangeSpeed(const std::atomic<bool>& stop);
    void WriteConfigurationByte(const std::atomic<bool>& stop);
    // The next argument of a command, echoed as it arrives and unescaped.
    [[nodiscard]] std::optional<std::uint8_t> ReceiveArgument(const std::atomic<bool>& stop);
    [[nodiscard]] bool Echo(std::uint8_t byte, const std::atomic<bool>& stop);
    void Log(const std::string& line) const;

    [[nodiscard]] std::int64_t BlockCount() const;
    [[nodiscard]] std::size_t ConfigurationSize() const;

    std::vector<std::uint8_t> m_memory;
    SLoggerFaults m_faults;
    CPseudoTerminal m_terminal;
    CLoggerLine m_line;
    SLoggerRecord m_record;
    bool m_answerLost = false; // the duplicate fault happens once
    std::function<void(std::string_view)> m_log;
};

} // namespace rlx
