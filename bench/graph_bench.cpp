// The time graph on a 1920x1080 pane (offscreen) with the 40 channels of the benchmark recording in
// the shipped "all" view, for a run of one minute and one of an hour side by side: they must cost
// about the same, because every trace draws one segment per pixel column from its min/max pyramid.
// Full repaints of the whole run and of 2 seconds are reported against one frame at 60 Hz
// ("x_frame", 16 ms), a cursor move and a one-column scroll against 2 ms ("x_2ms"); building the
// pyramids of every channel is reported against one sequential read of all of them ("x_read",
// which the channel benchmarks' cursor pass measures; the read runs first).
#include "channels/channel_continuous.h"
#include "channels/sample_cursor.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "platform/file.h"
#include "ui/graph/time_view.h"
#include "ui/graph/trace_pyramid.h"
#include "ui/view_host.h"

#include "bench_recording.h"
#include "bench_timing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using rlx::bench::SecondsPerIteration;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr double kFrameSeconds = 0.016;
constexpr double kCursorSeconds = 0.002;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "runlogix_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: torn down among the exit handlers, after the graphics library's own, it crashed.
    static const QApplication* const application = new QApplication(argc, argv);
    (void)application;
}

// The frame of one time pane: updates go back to the pane.
class CPaneHost final : public rlx::ui::CViewHost {
public:
    explicit CPaneHost(rlx::CLgvEnvironment& env) : m_env(env) {}
    rlx::CLgvEnvironment& Environment() override { return m_env; }
    void UpdateAllViews(rlx::ui::EUpdateHint hint) override
    {
        if (pane)
            pane->OnUpdate(hint);
    }
    rlx::ui::CTimePane* TimePane() override { return pane; }
    void SetPaneColumnWidth(rlx::ui::CDocView&, int, int) override {}
    void PostCommand(rlx::ui::ECommand) override {}
    void ShowChannelProperties(const rlx::CLgvRun&) override {}

    rlx::ui::CTimePane* pane = nullptr;

private:
    rlx::CLgvEnvironment& m_env;
};

// A recording opened and shown in a time pane of screen size, painted once (which builds the pyramids).
struct SShownRun {
    rlx::bench::SBenchEnvironment environment;
    rlx::CLgvRunlogixLogfile logfile{nullptr, environment.env};
    CPaneHost host{environment.env};
    std::unique_ptr<rlx::ui::CLgvVTime> view;

    explicit SShownRun(const std::string& path)
    {
        EnsureApplication();
        rlx::CFile file;
        if (!file.Open(path, rlx::CFile::EMode::Read) || !logfile.OnOpenLogfile({}, file))
            std::abort();
        logfile.CountSessions(file);
        if (logfile.OpenRun(file) == 0)
            std::abort();
        view = std::make_unique<rlx::ui::CLgvVTime>(host);
        host.pane = view.get();
        view->resize(kScreenWidth, kScreenHeight + view->ScrollBar().sizeHint().height());
        view->AddLogfile(logfile);
        for (const auto& channel : logfile.GetChannels())
            view->RegisterChannel(logfile, *channel, "Run");
        benchmark::DoNotOptimize(view->Frame().constBits());
    }

    rlx::ui::CLgvTimeGraph& Graph() { return view->Graph(); }
    void Show(const rlx::ui::STimeView& requested)
    {
        if (const auto hint = Graph().Navigate(requested))
            host.UpdateAllViews(*hint);
        benchmark::DoNotOptimize(view->Frame().constBits());
    }
};

SShownRun& Shown(int minutes)
{
    if (minutes == 1) {
        static SShownRun minute(rlx::bench::MinuteRecording().Path());
        return minute;
    }
    static SShownRun hour(rlx::bench::HourRecording().Path());
    return hour;
}

void FullRepaint(benchmark::State& state, std::int64_t width)
{
    SShownRun& run = Shown(static_cast<int>(state.range(0)));
    const rlx::ui::SDataRange& range = run.Graph().Range();
    run.Show({range.earliest, width > 0 ? width : range.Span(), range.earliest});
    const double seconds = SecondsPerIteration(state, [&run] {
        run.view->OnUpdate(rlx::ui::EUpdateHint::FullRedraw);
        benchmark::DoNotOptimize(run.view->Frame().constBits());
    });
    state.counters["x_frame"] = seconds / kFrameSeconds;
}

void BM_FullRepaintWholeRun(benchmark::State& state)
{
    FullRepaint(state, 0);
}
BENCHMARK(BM_FullRepaintWholeRun)->ArgName("minutes")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_FullRepaintTwoSeconds(benchmark::State& state)
{
    FullRepaint(state, 2 * rlx::kTicksPerSecond);
}
BENCHMARK(BM_FullRepaintTwoSeconds)->ArgName("minutes")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_CursorMove(benchmark::State& state)
{
    SShownRun& run = Shown(static_cast<int>(state.range(0)));
    const rlx::ui::SDataRange& range = run.Graph().Range();
    run.Show({range.earliest, range.Span(), range.earliest + range.Span() / 2});
    bool right = true;
    const double seconds = SecondsPerIteration(state, [&run, &right] {
        const QKeyEvent key(QEvent::KeyRelease, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        right = !right;
        benchmark::DoNotOptimize(run.view->OnKeyRelease(key));
        benchmark::DoNotOptimize(run.view->Frame().constBits());
    });
    state.counters["x_2ms"] = seconds / kCursorSeconds;
}
BENCHMARK(BM_CursorMove)->ArgName("minutes")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_OneColumnScroll(benchmark::State& state)
{
    SShownRun& run = Shown(static_cast<int>(state.range(0)));
    const std::int64_t width = 2 * rlx::kTicksPerSecond;
    const std::int64_t start = run.Graph().Range().earliest + run.Graph().Range().Span() / 2;
    run.Show({start, width, start + width / 2});
    const rlx::ui::SPlotSpan plot = run.Graph().PlotSpan();
    const std::int64_t column = (width + plot.right - plot.left - 1) / (plot.right - plot.left);
    bool later = true;
    const double seconds = SecondsPerIteration(state, [&] {
        const rlx::ui::STimeView& view = run.Graph().View();
        run.Show({view.start + (later ? column : -column), view.width, view.cursor});
        later = !later;
    });
    state.counters["x_2ms"] = seconds / kCursorSeconds;
}
BENCHMARK(BM_OneColumnScroll)->ArgName("minutes")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

// Seconds of the last sequential read of all channels.
double g_readSeconds = 0.0;

void BM_SequentialReadAllChannels(benchmark::State& state)
{
    SShownRun& run = Shown(static_cast<int>(state.range(0)));
    g_readSeconds = SecondsPerIteration(state, [&run] {
        std::int64_t sum = 0;
        for (const auto& channel : run.logfile.GetChannels()) {
            const auto* continuous = dynamic_cast<const rlx::CLgvChannelContinuous*>(channel.get());
            if (!continuous)
                continue;
            rlx::CSampleCursor cursor(*continuous, 0, continuous->UsesFiltered());
            for (std::int32_t value = 0; cursor.Next(value);)
                sum += value;
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_SequentialReadAllChannels)->ArgName("minutes")->Arg(60)->Unit(benchmark::kMillisecond);

void BM_PyramidBuildAllChannels(benchmark::State& state)
{
    SShownRun& run = Shown(static_cast<int>(state.range(0)));
    const double seconds = SecondsPerIteration(state, [&run] {
        for (const auto& channel : run.logfile.GetChannels()) {
            const auto* continuous = dynamic_cast<const rlx::CLgvChannelContinuous*>(channel.get());
            if (!continuous)
                continue;
            const rlx::ui::CTracePyramid pyramid(*continuous, continuous->UsesFiltered());
            benchmark::DoNotOptimize(pyramid.RangeOfBaseIndexes(0, 0));
        }
    });
    if (g_readSeconds > 0.0)
        state.counters["x_read"] = seconds / g_readSeconds;
}
BENCHMARK(BM_PyramidBuildAllChannels)->ArgName("minutes")->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
