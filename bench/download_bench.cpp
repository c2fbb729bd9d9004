// Downloading a full Veltrix memory (1 MiB: four runs, the rest erased) at 115200 baud from the
// simulated logger over a pseudo-terminal, the logger keeping to the line's speed. Two figures:
// "x_wire" is the download's time over the time the logger's bytes take on the wire (bytes sent at
// 11,520 per second; the goal is at most 1.2), "x_baseline" its time over the baseline measured in the
// same run: the same framed blocks sent down the same paced line to a reader that only counts them.
#include "comm/download.h"
#include "comm/serial_framing.h"
#include "comm/transfer_runner.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/pseudo_terminal.h"
#include "platform/recording_prompter.h"
#include "platform/termios_serial_port.h"
#include "simlogger/logger_line.h"
#include "simlogger/simulated_logger.h"
#include "synth/veltrix_synth.h"

#include "bench_recording.h"
#include "bench_timing.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr int kBaud = 115200;
constexpr double kWireBytesPerSecond = kBaud / 10.0;
constexpr std::size_t kVeltrixMemorySize = 8 * 128 * 1024;

const TBytes& FullVeltrixMemory()
{
    static const TBytes memory = [] {
        rlx::SVeltrixSynthOptions options;
        options.runs = 4;
        options.seconds = 30.0;
        TBytes bytes = rlx::SynthesizeVeltrix(options).bytes;
        if (bytes.size() > kVeltrixMemorySize)
            std::abort();
        bytes.resize(kVeltrixMemorySize);
        return bytes;
    }();
    return memory;
}

class CNoView final : public rlx::CDownloadView {
public:
    void ShowStatus(std::string_view) override {}
    void ShowProgress(int) override {}
};

double g_baselineSeconds = 0.0;

// The line alone: every block framed as the logger frames it, sent at the line's pace, read until all
// have come.
void BM_DownloadBaselinePacedLine(benchmark::State& state)
{
    TBytes framed;
    const TBytes& memory = FullVeltrixMemory();
    for (std::size_t at = 0; at < memory.size(); at += rlx::kSerialBlockSize) {
        const auto block = std::span(memory).subspan(at).first<rlx::kSerialBlockSize>();
        const TBytes sending = rlx::FrameBlock(block);
        framed.insert(framed.end(), sending.begin(), sending.end());
    }
    g_baselineSeconds = rlx::bench::SecondsPerIteration(state, [&framed] {
        rlx::CPseudoTerminal terminal;
        rlx::CTermiosSerialPort reader;
        if (!terminal.Open() || !reader.Open(terminal.PortPath()) || !reader.Configure({kBaud}))
            std::abort();
        rlx::CLoggerLine line(terminal, true);
        line.SetSpeed(kBaud);
        std::atomic<bool> stop = false;
        std::thread sender([&] { (void)line.Send(framed, stop); });
        std::size_t received = 0;
        std::array<std::uint8_t, 4096> buffer{};
        while (received < framed.size()) {
            reader.WaitReadable(std::chrono::milliseconds(100));
            received += reader.Read(buffer).value_or(0);
        }
        sender.join();
    });
}
BENCHMARK(BM_DownloadBaselinePacedLine)->Unit(benchmark::kSecond)->Iterations(1);

void BM_DownloadFullVeltrixMemory(benchmark::State& state)
{
    rlx::bench::SBenchEnvironment environment;
    double wireSeconds = 0.0;
    const double seconds = rlx::bench::SecondsPerIteration(state, [&environment, &wireSeconds] {
        rlx::CSimulatedLogger logger(FullVeltrixMemory(), {}, true);
        if (!logger.Open())
            std::abort();
        std::atomic<bool> stop = false;
        std::thread serving([&] { logger.Run(stop); });
        rlx::bench::CTempFolder folder;
        rlx::CTermiosSerialPort port;
        CNoView view;
        rlx::SDownloadJob job;
        job.portName = logger.PortPath();
        job.temporaryPath = folder.Path() + "/download.log";
        job.baud = kBaud;
        rlx::CDownload download(port, environment.env, view, job);
        const rlx::CDownload::EResult result = rlx::RunTransfer(download, port);
        download.Close();
        stop = true;
        serving.join();
        if (result != rlx::CDownload::EResult::Completed)
            std::abort();
        wireSeconds = static_cast<double>(logger.BytesSent()) / kWireBytesPerSecond;
    });
    state.counters["x_wire"] = seconds / wireSeconds;
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = seconds / g_baselineSeconds;
}
BENCHMARK(BM_DownloadFullVeltrixMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
