// A logfile is read once per pass, so the record reader decides how long a run takes to open.
// Baseline: reading the same file in the same blocks and summing its bytes, the least any pass
// over the file can cost. Each reader figure carries its time as a multiple of that baseline.
#include "formats/runlogix/can_record_reader.h"
#include "formats/runlogix/can_record_writer.h"
#include "formats/runlogix/can_scan.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include "byte_sum.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t kStreamSize = 45 * 1000 * 1000;

// Sample packets of 2 to 8 data bytes from a dozen sensors; about one data byte in 40 needs an escape.
std::vector<rlx::SCanRecord> MakeSampleRecords(std::mt19937& random, std::size_t count)
{
    std::uniform_int_distribution<int> sensor(11, 23);
    std::uniform_int_distribution<int> length(2, 8);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> escapeChance(0, 39);
    std::vector<rlx::SCanRecord> records(count);
    for (rlx::SCanRecord& record : records) {
        record.identifier = 0x0400 + sensor(random);
        record.length = static_cast<std::uint8_t>(length(random));
        for (std::size_t i = 0; i < record.length; ++i) {
            const bool escaped = escapeChance(random) == 0;
            record.data[i] = static_cast<std::uint8_t>(escaped ? (byte(random) & 1 ? 0x0D : 0x5C) : byte(random));
        }
    }
    return records;
}

// The synthetic logfile, written once per run of the benchmarks and removed at the end.
class CStreamFile {
public:
    CStreamFile()
    {
        std::string pattern = "/tmp/runlogix-can-bench-XXXXXX";
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0)
            std::abort();
        ::close(descriptor);
        m_path = pattern;
        rlx::CFile file;
        if (!file.Open(m_path, rlx::CFile::EMode::ReadWrite))
            std::abort();
        std::mt19937 random(45);
        const std::vector<rlx::SCanRecord> version{{0x0380, 1, {7}}};
        bool written = rlx::WriteCanRecords(file, version);
        for (std::int64_t size = 0; written && size < kStreamSize; size = file.Position()) {
            const std::vector<rlx::SCanRecord> records = MakeSampleRecords(random, 100'000);
            written = rlx::WriteCanRecords(file, records);
        }
        if (!written)
            std::abort();
        m_size = file.Length();
    }
    ~CStreamFile() { std::remove(m_path.c_str()); }
    CStreamFile(const CStreamFile&) = delete;
    CStreamFile& operator=(const CStreamFile&) = delete;

    const std::string& Path() const { return m_path; }
    std::int64_t Size() const { return m_size; }

private:
    std::string m_path;
    std::int64_t m_size = 0;
};

const CStreamFile& Stream()
{
    static const CStreamFile stream;
    return stream;
}

rlx::CFile OpenStream()
{
    rlx::CFile file;
    if (!file.Open(Stream().Path(), rlx::CFile::EMode::Read))
        std::abort();
    return file;
}

// Seconds per pass of the baseline, once it has run.
double& BaselineSecondsPerPass()
{
    static double seconds = 0.0;
    return seconds;
}

// Runs one pass per iteration and reports its speed and, when the baseline ran, the ratio to it.
template <typename Pass> void MeasurePasses(benchmark::State& state, Pass pass, bool isBaseline)
{
    const std::int64_t size = Stream().Size();
    // Processor time, so that other work on the machine does not tilt the ratio.
    const std::clock_t start = std::clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    const double seconds =
        static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * size);
    if (isBaseline)
        BaselineSecondsPerPass() = seconds;
    else if (BaselineSecondsPerPass() > 0.0)
        state.counters["x_baseline"] = seconds / BaselineSecondsPerPass();
}

void BM_SumBytesBaseline(benchmark::State& state)
{
    MeasurePasses(
        state, [] { return rlx::bench::SumFileBytes(Stream().Path().c_str(), rlx::CCanRecordReader::kBlockSize); },
        true);
}
BENCHMARK(BM_SumBytesBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadCanRecords(benchmark::State& state)
{
    std::int64_t records = 0;
    MeasurePasses(
        state,
        [&records] {
            rlx::CFile file = OpenStream();
            rlx::CRecordingPrompter prompter;
            rlx::CCanRecordReader reader(file, prompter);
            rlx::SCanRecord record;
            records = 0;
            while (reader.Next(record))
                ++records;
            return records;
        },
        false);
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadCanRecords)->Unit(benchmark::kMillisecond);

void BM_ScanCanRecords(benchmark::State& state)
{
    std::int64_t records = 0;
    MeasurePasses(
        state,
        [&records] {
            rlx::CFile file = OpenStream();
            rlx::CRecordingPrompter prompter;
            records = 0;
            const rlx::SCanScanResult result = rlx::ScanCanRecords(file, prompter, [&records](const rlx::SCanRecord&) {
                ++records;
                return rlx::EScanStep::Continue;
            });
            return result.fileError;
        },
        false);
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ScanCanRecords)->Unit(benchmark::kMillisecond);

} // namespace
