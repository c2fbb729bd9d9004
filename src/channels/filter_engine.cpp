#include "channels/filter_engine.h"

#include "channels/channel_continuous.h"
#include "channels/channel_frequency.h"
#include "channels/filter_kernels.h"
#include "channels/filter_plan.h"
#include "channels/run.h"
#include "core/environment.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace rlx {
namespace {

// Results reach the channel, and the continue flag is looked at, at least this often.
constexpr std::size_t kPieceVisits = 16384;

// The status-line texts of one pass: each tenth of the run as it is crossed, then 100% at the end.
class CFilterProgress {
public:
    CFilterProgress(CPrompter& prompter, int lastIndex) : m_prompter(prompter), m_lastIndex(lastIndex) {}

    void StartPass() { m_percent = 0; }

    // The first base index whose report shows a new percentage.
    [[nodiscard]] std::int64_t NextTextIndex() const
    {
        if (m_lastIndex < 1)
            return std::numeric_limits<std::int64_t>::max();
        // (index * 100 / lastIndex) reaches percent + 10 at the first index with index * 100 >= that.
        return ((m_percent + 10) * std::int64_t{m_lastIndex} + 99) / 100;
    }

    void Report(int baseIndex)
    {
        if (m_lastIndex < 1)
            return;
        const auto percent = static_cast<int>(std::int64_t{baseIndex} * 100 / m_lastIndex / 10 * 10);
        if (percent <= m_percent)
            return;
        m_percent = percent;
        // The last index's 100% is the end-of-pass text.
        if (percent < 100)
            m_prompter.Status(Sprintf("Processing Filters (%d%%)", percent));
    }

    void FinishPass() { m_prompter.Status("Processing Filters (100%)"); }

private:
    CPrompter& m_prompter;
    int m_lastIndex;
    int m_percent = 0;
};

// The run as the filters see it. Visit k reads stored sample k: stepping from one base index to the
// next index that reads another stored sample walks the stored samples in order.
struct SRunSamples {
    CVisits visits{0};
    std::vector<std::int32_t> raw;
    // One raw sample per base index, for channels that store fewer samples than base indexes.
    std::vector<std::int32_t> rawByBase;

    [[nodiscard]] std::span<const std::int32_t> ByBase() const
    {
        return rawByBase.empty() ? std::span<const std::int32_t>(raw) : rawByBase;
    }
};

CVisits VisitsOf(const CLgvChannelContinuous& channel, int lastIndex)
{
    if (lastIndex < 0)
        return CVisits(0);
    if (channel.StoresEveryBaseIndex())
        return CVisits(static_cast<std::size_t>(lastIndex) + 1);
    std::vector<std::int32_t> positions;
    for (std::int64_t index = 0; index <= lastIndex;) {
        positions.push_back(static_cast<std::int32_t>(index));
        // Never stand still, whatever the channel answers.
        index = std::max<std::int64_t>(channel.NextIndex(static_cast<int>(index)), index + 1);
    }
    return CVisits(std::move(positions));
}

// Visits beyond the stored samples read 0.
std::vector<std::int32_t> ReadRaw(const CLgvChannelContinuous& channel, std::size_t visits)
{
    std::vector<std::int32_t> raw;
    raw.reserve(visits);
    if (visits > 0) {
        channel.ForEachRawBlock(0, static_cast<int>(visits - 1),
                                [&raw](int /*first*/, std::span<const std::int32_t> part) {
                                    raw.insert(raw.end(), part.begin(), part.end());
                                });
    }
    raw.resize(visits, 0);
    return raw;
}

std::vector<std::int32_t> SpreadOverBaseIndexes(const SRunSamples& run, int lastIndex)
{
    std::vector<std::int32_t> byBase(static_cast<std::size_t>(lastIndex) + 1);
    const std::size_t visits = run.visits.Size();
    for (std::size_t k = 0; k < visits; ++k) {
        const std::size_t end = k + 1 < visits ? static_cast<std::size_t>(run.visits[k + 1]) : byBase.size();
        std::fill(byBase.begin() + run.visits[k], byBase.begin() + static_cast<std::ptrdiff_t>(end), run.raw[k]);
    }
    return byBase;
}

bool ReadsWindows(const SFilterPlan& plan)
{
    return std::any_of(plan.passes.begin(), plan.passes.end(), [](EFilterPass pass) {
        return pass == EFilterPass::WindowedAverage || pass == EFilterPass::WindowedMaximum ||
               pass == EFilterPass::WindowedMinimum || pass == EFilterPass::AccelerometerZero;
    });
}

EFilterStatistic StatisticOf(EFilterPass pass)
{
    switch (pass) {
    case EFilterPass::WindowedMaximum:
    case EFilterPass::HalfLifeMaximum:
        return EFilterStatistic::Maximum;
    case EFilterPass::WindowedMinimum:
    case EFilterPass::HalfLifeMinimum:
        return EFilterStatistic::Minimum;
    default:
        return EFilterStatistic::Average;
    }
}

// Runs the planned passes over one channel. The first pass appends to the channel's filtered array,
// later passes rewrite it in place; the engine works on a copy of the filtered array and hands each
// piece to the channel as soon as it is computed, so that a cancelled run leaves what was done.
class CFilterEngine {
public:
    CFilterEngine(CLgvChannelContinuous& channel, int lastIndex, SFilterPlan plan)
        : m_channel(channel), m_logfile(channel.GetLogfile()), m_plan(std::move(plan)),
          m_progress(m_logfile.GetEnvironment().prompter, lastIndex)
    {
        m_run.visits = VisitsOf(channel, lastIndex);
        const std::size_t visits = m_run.visits.Size();
        m_run.raw = ReadRaw(channel, visits);
        if (!channel.StoresEveryBaseIndex() && ReadsWindows(m_plan))
            m_run.rawByBase = SpreadOverBaseIndexes(m_run, lastIndex);
        // Every pass writes a visit before it reads it back.
        m_filteredStore = std::make_unique_for_overwrite<std::int32_t[]>(visits);
        m_filtered = std::span(m_filteredStore.get(), visits);
        m_pieceIndexes.resize(std::min(visits, kPieceVisits));
    }

    void Run()
    {
        for (std::size_t n = 0; n < m_plan.passes.size() && m_logfile.ShouldContinue(); ++n)
            RunPass(m_plan.passes[n], n == 0);
    }

private:
    // What a kernel returns: the range of the values it wrote, or nothing when that is the range
    // of the piece it filled.
    using Written = std::optional<SValueRange>;

    void RunPass(EFilterPass pass, bool appending);
    // Calls kernel(begin, end) over the visits piece by piece while the continue flag is set; the
    // kernel fills m_filtered for those visits.
    template <typename TKernel> void Sweep(bool appending, TKernel&& kernel);
    [[nodiscard]] std::size_t PieceEnd(std::size_t begin) const;
    void Publish(bool appending, std::size_t begin, std::size_t end, const Written& written);
    // The zero pass works with ten times the filter's width (0.4 s after Accelerometer Zero's 0.04 s),
    // on a trailing window, and finds the offset afresh.
    [[nodiscard]] CZeroPass StartZeroPass();

    std::span<std::int32_t> Filtered(std::size_t begin, std::size_t end)
    {
        return m_filtered.subspan(begin, end - begin);
    }

    CLgvChannelContinuous& m_channel;
    CLgvRun& m_logfile;
    SFilterPlan m_plan;
    CFilterProgress m_progress;
    SRunSamples m_run;
    std::unique_ptr<std::int32_t[]> m_filteredStore;
    std::span<std::int32_t> m_filtered;
    // The base indexes of the piece being appended.
    std::vector<std::int32_t> m_pieceIndexes;
};

void CFilterEngine::RunPass(EFilterPass pass, bool appending)
{
    const CVisits& visits = m_run.visits;
    const std::span<const std::int32_t> raw = m_run.raw;
    // What the pass reads as "this sample": the raw array on the first pass, the filtered one later.
    const std::span<const std::int32_t> source = appending ? raw : std::span<const std::int32_t>(m_filtered);
    const CLgvChannelIsFrequency* frequency = m_channel.GetFrequency();
    const PulseStepFunction pulseStep = [frequency](std::int32_t reading) {
        return frequency != nullptr ? frequency->GetPulseStep(reading) : 0;
    };
    switch (pass) {
    case EFilterPass::WindowedAverage:
    case EFilterPass::WindowedMaximum:
    case EFilterPass::WindowedMinimum: {
        CSlidingWindow window(m_run.ByBase(), StatisticOf(pass), m_plan.window);
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            window.Evaluate(visits, begin, end, m_filtered);
            return Written();
        });
        break;
    }
    case EFilterPass::HalfLifeAverage:
    case EFilterPass::HalfLifeMaximum:
    case EFilterPass::HalfLifeMinimum:
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            HalfLifeFilter(raw, m_filtered, begin, end, m_plan.halfLifeWeight, StatisticOf(pass));
            return Written();
        });
        break;
    case EFilterPass::Interpolate:
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            Interpolate(raw, visits, m_plan.pulseLimit, begin, end, m_filtered);
            return Written();
        });
        break;
    case EFilterPass::DespikeStep:
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            DespikeStep(source, m_filtered, begin, end, pulseStep);
            return Written();
        });
        break;
    case EFilterPass::DespikeZigzag:
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            return Written(DespikeZigzag(m_filtered, begin, end, pulseStep));
        });
        break;
    case EFilterPass::AccelerometerZero: {
        CZeroPass zero = StartZeroPass();
        Sweep(appending, [&](std::size_t begin, std::size_t end) {
            zero.Apply(source, visits, begin, end, m_filtered);
            m_channel.SetZeroOffset(zero.Offset());
            return Written();
        });
        break;
    }
    }
}

template <typename TKernel> void CFilterEngine::Sweep(bool appending, TKernel&& kernel)
{
    if (!appending)
        m_channel.ResetFilteredRange();
    m_progress.StartPass();
    const std::size_t visits = m_run.visits.Size();
    for (std::size_t begin = 0; begin < visits && m_logfile.ShouldContinue();) {
        const std::size_t end = PieceEnd(begin);
        Publish(appending, begin, end, kernel(begin, end));
        m_progress.Report(m_run.visits[end - 1]);
        begin = end;
    }
    m_progress.FinishPass();
}

std::size_t CFilterEngine::PieceEnd(std::size_t begin) const
{
    const std::size_t last = std::min(m_run.visits.Size(), begin + kPieceVisits);
    // A piece ends with the visit whose progress text is due.
    const std::size_t due = m_run.visits.FirstAtOrAfter(m_progress.NextTextIndex(), begin, last);
    return due == last ? last : due + 1;
}

void CFilterEngine::Publish(bool appending, std::size_t begin, std::size_t end, const Written& written)
{
    if (appending) {
        const std::span<std::int32_t> baseIndexes = std::span(m_pieceIndexes).first(end - begin);
        m_run.visits.Fill(begin, baseIndexes);
        m_channel.AddSamples(Filtered(begin, end), true, baseIndexes);
        return;
    }
    // DespikeZigzag may have rewritten the visit before the piece.
    const std::size_t first = begin > 0 ? begin - 1 : 0;
    m_channel.SetStoredSamples(static_cast<int>(first), Filtered(first, end), true);
    const SValueRange range = written ? *written : RangeOf(Filtered(begin, end));
    if (range.min <= range.max) {
        m_channel.WidenFilteredRange(range.min);
        m_channel.WidenFilteredRange(range.max);
    }
}

CZeroPass CFilterEngine::StartZeroPass()
{
    m_channel.SetFilterCode(10);
    m_channel.SetFilterNumbers(m_channel.GetFilterWidth() * 10.0f, 0.0f, m_channel.GetFilterHalfLife(),
                               m_channel.GetFilterZero());
    m_channel.SetZeroOffset(0);
    const std::int32_t width = std::max(SamplesIn(m_channel.GetFilterWidth(), m_channel.GetBaseRate()), 1);
    return CZeroPass(m_run.ByBase(), width, m_logfile.GetZeroOffset());
}

} // namespace

void RunFilterEngine(CLgvChannelContinuous& channel, int lastIndex, CLgvChannel* driveshaft)
{
    // One value serves the whole run of a single-value channel: there is nothing to smooth.
    if (!channel.IsContinuous())
        return;
    SFilterPlan plan = PlanFilter(channel, driveshaft, channel.GetLogfile().GetEnvironment().prompter);
    if (plan.passes.empty())
        return;
    // The first pass appends: a channel filtered before (a filter changed while its run is open) starts
    // from an empty filtered array, never with a second copy behind the first.
    channel.DiscardFiltered();
    CFilterEngine(channel, lastIndex, std::move(plan)).Run();
}

} // namespace rlx
