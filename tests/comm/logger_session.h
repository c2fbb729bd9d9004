// A simulated logger serving on its own thread, and what a transfer with it needs around it: settings,
// a recording prompter, a view that remembers what it was shown and short time-outs.
#pragma once

#include "comm/download.h"
#include "comm/transfer_runner.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "platform/termios_serial_port.h"
#include "simlogger/simulated_logger.h"
#include "support/temp_folder.h"
#include "synth/chronova_synth.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rlx::test {

using TBytes = std::vector<std::uint8_t>;

// A logger's memory: the logfile of one short run, as the logger would download it.
inline TBytes VeltrixMemory(double seconds = 2.0)
{
    SVeltrixSynthOptions options;
    options.runs = 1;
    options.seconds = seconds;
    return SynthesizeVeltrix(options).bytes;
}

inline TBytes ChronovaMemory(EChronovaEdition edition, double seconds = 2.0)
{
    SChronovaSynthOptions options;
    options.edition = edition;
    options.runs = 1;
    options.seconds = seconds;
    return SynthesizeChronova(options).bytes;
}

// The engine's time-outs, shortened so that a stalled logger costs a second, not minutes; long enough
// that a busy machine does not run into them by accident (and the transfer survives it when it does).
inline SDownloadTimings TestTimings()
{
    using namespace std::chrono_literals;
    SDownloadTimings timings;
    timings.silence = 1000ms;
    timings.quietLine = 30ms;
    return timings;
}

class CRecordingDownloadView final : public CDownloadView {
public:
    void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
    void ShowProgress(int percent) override
    {
        progress = percent;
        if (onProgress)
            onProgress(percent);
    }

    std::vector<std::string> statuses;
    int progress = -1;
    std::function<void(int)> onProgress;
};

// A logger on its own thread; stops when destroyed.
class CLoggerThread {
public:
    CLoggerThread(TBytes memory, SLoggerFaults faults = {}, bool paced = false)
        : m_logger(std::make_unique<CSimulatedLogger>(std::move(memory), faults, paced))
    {
        EXPECT_TRUE(m_logger->Open());
        m_thread = std::thread([this] { m_logger->Run(m_stop); });
    }
    ~CLoggerThread() { Stop(); }
    CLoggerThread(const CLoggerThread&) = delete;
    CLoggerThread& operator=(const CLoggerThread&) = delete;

    [[nodiscard]] std::string PortPath() const { return m_logger->PortPath(); }
    // Stops the logger; its memory and record can be read afterwards.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Pulls the cable: the pseudo-terminal goes away.
    void Vanish()
    {
        Stop();
        m_logger.reset();
    }
    [[nodiscard]] const CSimulatedLogger& Logger() const { return *m_logger; }

private:
    std::unique_ptr<CSimulatedLogger> m_logger;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// Settings with the line speed asked for, a prompter and the engine's environment.
class CTransferEnvironment {
public:
    explicit CTransferEnvironment(int baud = 9600)
        : settings(folder.Write("Runlogix.ini", "[communications]\ncomport=1\nbaud=" + std::to_string(baud) + "\n"))
    {
        // A transfer that goes wrong gives up at the first question instead of retrying for ever.
        prompter.ScriptAnswer(EAnswer::Cancel);
    }

    // Runs one transfer to its end with port as the device.
    CDownload::EResult Run(const std::string& port, SDownloadJob job)
    {
        job.portName = port;
        if (job.memory.empty())
            job.temporaryPath = TemporaryPath();
        CTermiosSerialPort serialPort;
        CDownload download(serialPort, env, view, std::move(job), TestTimings());
        const CDownload::EResult result = RunTransfer(download, serialPort);
        download.Close();
        counts = download.Counts();
        return result;
    }

    [[nodiscard]] std::string TemporaryPath() const { return folder.File("download.log"); }
    [[nodiscard]] TBytes Downloaded() const
    {
        const std::string text = folder.Read("download.log");
        return {text.begin(), text.end()};
    }

    CTempFolder folder;
    CIniFile settings;
    CRecordingPrompter prompter;
    CLgvSwitches switches;
    CLgvEnvironment env{prompter, settings, switches};
    CRecordingDownloadView view;
    SDownloadCounts counts;
};

} // namespace rlx::test
