// Copying an SD card of 20 ten-minute 40-channel runs (about 5 MB each) into an event, with the check of
// each copy against the card, the counting pass, pushing the copies to the disk and the deletion from the
// card. The baseline is `cp` of the same files, timed as a whole process, followed by one whole counting
// pass over each copy; the figure is reported as a multiple of it ("x_baseline"). A second baseline does
// the same work as the copy with the system's tools: it adds `sync -f` of the copies and `rm` of the
// card's files ("x_cp_sync_rm"). Every iteration measures the baselines and the copy one after the other;
// the card is laid out again, and pushed to the disk, before each of them, outside the clock.
#include "collect/card_copy.h"
#include "collect/collect_context.h"
#include "formats/runlogix/can_messages.h"
#include "formats/runlogix/can_record_reader.h"
#include "platform/file.h"
#include "platform/file_system.h"

#include "bench_recording.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kCardFiles = 20;
constexpr double kRunSeconds = 600.0;

// A card's worth of runs, written once; each iteration gets a fresh card and event from it.
class CCardImage {
public:
    CCardImage() : m_recording(kRunSeconds)
    {
        for (int i = 1; i <= kCardFiles; ++i)
            m_names.push_back("RUNLGX" + std::to_string(i) + ".LOG");
    }

    // An empty event folder and a card holding every run.
    void LayOut(const std::string& card, const std::string& event) const
    {
        fs::remove_all(card);
        fs::remove_all(event);
        fs::create_directories(card);
        fs::create_directories(event);
        for (const std::string& name : m_names)
            fs::copy_file(m_recording.Path(), card + "/" + name);
    }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    rlx::bench::CRecording m_recording;
    std::vector<std::string> m_names;
};

const CCardImage& CardImage()
{
    static const CCardImage image;
    return image;
}

// Runs a program and waits for it to end.
void RunProcess(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

// The counting pass over a whole logfile, as the copy's check ran it before it stopped at 100 packets.
int CountSamplePackets(const std::string& path, rlx::CPrompter& prompter)
{
    rlx::CFile file;
    if (!file.Open(path, rlx::CFile::EMode::Read))
        std::abort();
    rlx::CCanRecordReader reader(file, prompter);
    rlx::SCanRecord record;
    int count = 0;
    while (reader.Next(record))
        count += rlx::IsSamplePacket(record.identifier) ? 1 : 0;
    return count;
}

// Lays out a fresh card and an empty event, then times work on them.
template <class TWork> double TimeOnFreshCard(const std::string& card, const std::string& event, TWork work)
{
    CardImage().LayOut(card, event);
    // A card holds its files for good: its runs are not waiting in memory to reach this disk, where
    // they would take the disk's time from the copies being pushed to it.
    RunProcess({"sync", "-f", card});
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baselines' work with the system's tools: cp and a counting pass each, and with the whole work also
// sync and rm.
enum class EBaseline { CopyAndCount, WholeWork };

void RunBaseline(EBaseline baseline, const std::string& card, const std::string& event, rlx::CPrompter& prompter)
{
    std::vector<std::string> cardFiles;
    for (const std::string& name : CardImage().Names())
        cardFiles.push_back(card + "/" + name);
    std::vector<std::string> copy{"cp"};
    copy.insert(copy.end(), cardFiles.begin(), cardFiles.end());
    copy.push_back(event);
    RunProcess(std::move(copy));
    for (const std::string& name : CardImage().Names())
        benchmark::DoNotOptimize(CountSamplePackets(event + "/" + name, prompter));
    if (baseline == EBaseline::CopyAndCount)
        return;
    RunProcess({"sync", "-f", event});
    std::vector<std::string> remove{"rm"};
    remove.insert(remove.end(), cardFiles.begin(), cardFiles.end());
    RunProcess(std::move(remove));
}

// Each iteration times the two baselines and the copy back to back, so that the machine's load, which
// drifts, weighs on all three alike.
void BM_CardCopy(benchmark::State& state)
{
    (void)CardImage(); // synthesised before any clock starts
    rlx::bench::SBenchEnvironment environment;
    rlx::bench::CTempFolder folder;
    const std::string card = folder.Path() + "/card";
    rlx::CPosixFileSystem files;
    rlx::SCollectContext context{files, environment.prompter, environment.settings, folder.Path()};
    rlx::SCurrentEvent event{"event", folder.Path() + "/event", true};
    double copySeconds = 0.0;
    double baselineSeconds = 0.0;
    double wholeWorkSeconds = 0.0;
    for (auto _ : state) {
        baselineSeconds += TimeOnFreshCard(
            card, event.path, [&] { RunBaseline(EBaseline::CopyAndCount, card, event.path, environment.prompter); });
        wholeWorkSeconds += TimeOnFreshCard(
            card, event.path, [&] { RunBaseline(EBaseline::WholeWork, card, event.path, environment.prompter); });
        const double seconds = TimeOnFreshCard(card, event.path, [&] {
            const rlx::SCardCopyResult result = rlx::ActualDownloadCopycard(
                context, event, card, rlx::ECopyCaller::MediaInserted, [] { return std::nullopt; });
            if (result.recordings.size() != static_cast<std::size_t>(kCardFiles))
                std::abort();
        });
        state.SetIterationTime(seconds);
        copySeconds += seconds;
    }
    state.counters["x_baseline"] = copySeconds / baselineSeconds;
    state.counters["x_cp_sync_rm"] = copySeconds / wholeWorkSeconds;
}
BENCHMARK(BM_CardCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
