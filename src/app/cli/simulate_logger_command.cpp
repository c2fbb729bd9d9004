/*
 * Runs a simulated legacy logger from the command line: it reads the fault names and stall time,
 * builds a logfile's bytes with the synth command's code, opens the logger on a pseudo-terminal
 * and prints that terminal's path on out. The logger serves on its own thread while the calling
 * thread, with the ending signals blocked, waits in sigwait for SIGINT, SIGTERM or SIGHUP. It then
 * sets the shared stop flag and joins the thread. Log lines reach err under a mutex, so they do
 * not interleave with each other.
 */
#include "app/cli/simulate_logger_command.h"

#include "app/cli/commands.h"
#include "platform/file.h"
#include "simlogger/simulated_logger.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <ostream>
#include <pthread.h>
#include <thread>

namespace rlx::cli {

namespace {

// Stops the calling thread's delivery of the ending signals while alive: the logger's thread
// inherits that, and the signals wait for sigwait.
class CEndingSignals {
public:
    CEndingSignals()
    {
        sigemptyset(&m_signals);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&m_signals, signal);
        pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    }
    ~CEndingSignals() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    CEndingSignals(const CEndingSignals&) = delete;
    CEndingSignals& operator=(const CEndingSignals&) = delete;

    void Wait() const
    {
        int signal = 0;
        sigwait(&m_signals, &signal);
    }

private:
    sigset_t m_signals{};
    sigset_t m_previous{};
};

} // namespace

std::vector<std::string> SimulatedLoggerFormats()
{
    return {"veltrix", "drag_pro", "drag_sportsman", "standard"};
}

int RunSimulateLogger(const SSimulateLoggerOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    std::optional<SLoggerFaults> faults = ParseLoggerFaults(options.faults, error);
    if (!faults) {
        err << "simulate-logger: " << error << '\n';
        return kExitUsage;
    }
    // The stall time comes from its own option and overrides whatever the parsed faults held.
    faults->stallTime = std::chrono::milliseconds(options.stallMs);
    // On failure SynthesizeLogfile has already told the usage error on err, so only the exit code
    // is left to give.
    std::optional<std::vector<std::uint8_t>> memory = SynthesizeLogfile(options.synth, err);
    if (!memory)
        return kExitUsage;

    CSimulatedLogger logger(std::move(*memory), *faults, !options.noPace);
    if (!logger.Open()) {
        err << "simulate-logger: no pseudo-terminal: " << SystemErrorText(errno) << '\n';
        return kExitFailed;
    }
    std::mutex errLock;
    logger.SetLog([&](std::string_view line) {
        const std::lock_guard lock(errLock);
        err << "logger: " << line << '\n';
    });
    // Flushed right away, so that a script reading out learns the port before the logger starts
    // serving.
    out << logger.PortPath() << '\n';
    out.flush();

    // Built before the thread at the next lines, so the serving thread inherits the blocked
    // signals and cannot take one itself, which would end the process without a join.
    const CEndingSignals signals;
    std::atomic<bool> stop = false;
    std::thread serving([&] { logger.Run(stop); });
    signals.Wait();
    stop = true;
    serving.join();
    return kExitOk;
}

} // namespace rlx::cli
