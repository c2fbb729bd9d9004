#include "channels/channel_continuous.h"
#include "core/sample.h"
#include "core/text.h"
#include "core/ticks.h"
#include "core/windows_1252.h"
#include "export/lapvault_query.h"
#include "logfile/logfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace rlx {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNoValue = "NAN";

// The channels of the open run that hold samples, by label as the requester wrote it.
class CLabelMap {
public:
    CLabelMap(const CLgvLogfile& logfile, const std::vector<SLapvaultQuery>& queries)
    {
        for (const SLapvaultQuery& query : queries) {
            for (const std::string& label : query.labels) {
                if (!m_channels.contains(label))
                    m_channels.emplace(label, FindByLabel(logfile, label));
            }
        }
    }
    [[nodiscard]] CLgvChannelContinuous* Find(const std::string& label) const
    {
        const auto found = m_channels.find(label);
        return found == m_channels.end() ? nullptr : found->second;
    }

    static CLgvChannelContinuous* FindByLabel(const CLgvLogfile& logfile, std::string_view label)
    {
        // The request is Unicode; the channels' names are the logfile's Windows-1252 bytes.
        const std::string name = Utf8ToWindows1252(label);
        for (const auto& channel : logfile.GetChannels()) {
            if (EqualsNoCase(channel->GetName(), name))
                return dynamic_cast<CLgvChannelContinuous*>(channel.get());
        }
        return nullptr;
    }

private:
    std::map<std::string, CLgvChannelContinuous*> m_channels;
};

// As the channel shows it, in Unicode for the answer: a switch's labels are the logfile's text.
std::string SampleText(const CLgvChannel& channel, std::int32_t sample)
{
    return Windows1252ToUtf8(channel.GetSampleType() == SAMP_BOOL ? channel.FormatBool(0, sample)
                                                                  : channel.FormatInt(0, sample));
}

// A number written with six decimals, then cut to the digits asked for (before the point for -1).
std::string CutDecimals(double value, int decimals)
{
    const std::string text = Sprintf("%f", value);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    if (decimals < 0)
        return text.substr(0, point);
    return text.substr(0, std::min(text.size(), point + 1 + static_cast<std::size_t>(decimals)));
}

// The base index value seconds after the zero time; none outside the run, and none when the time lies so
// far out that the index does not fit.
std::optional<int> IndexAtSeconds(const CLgvLogfile& logfile, double seconds)
{
    const auto ticks = static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    const std::int32_t index = logfile.TicksToUnits(ticks);
    const std::int64_t back = logfile.UnitsToTicks(index);
    if (back < ticks || back - ticks >= logfile.GetTimeScale())
        return std::nullopt;
    if (index < 0 || index > logfile.GetRunLength())
        return std::nullopt;
    return index;
}

// An instant query: the value of one channel, or an aggregate over several, at one moment.
Json AnswerAtInstant(const CLgvLogfile& logfile, const CLabelMap& labels, const SLapvaultQuery& query)
{
    const std::optional<int> index = IndexAtSeconds(logfile, query.value);
    if (!index)
        return kNoValue;
    if (!query.isArray) {
        CLgvChannelContinuous* channel = labels.Find(query.labels.front());
        if (query.option != ELapvaultOption::Value || channel == nullptr)
            return kNoValue;
        bool valid = false;
        const std::int32_t sample = channel->GetSample(*index, valid);
        return valid ? Json(SampleText(*channel, sample)) : Json(kNoValue);
    }
    std::vector<std::int64_t> values;
    for (const std::string& label : query.labels) {
        bool valid = false;
        if (CLgvChannelContinuous* channel = labels.Find(label)) {
            const std::int32_t sample = channel->GetSample(*index, valid);
            if (valid)
                values.push_back(sample / static_cast<std::int32_t>(kSampIntScale));
        }
    }
    if (values.empty())
        return kNoValue;
    const auto count = static_cast<std::int64_t>(values.size());
    std::int64_t sum = 0;
    for (const std::int64_t value : values)
        sum += value;
    switch (query.option) {
    case ELapvaultOption::StdDev: {
        const float mean = static_cast<float>(sum) / static_cast<float>(count);
        float squares = 0.0f;
        for (const std::int64_t value : values)
            squares += (static_cast<float>(value) - mean) * (static_cast<float>(value) - mean);
        return CutDecimals(std::sqrt(squares / static_cast<float>(count)), query.decimals);
    }
    case ELapvaultOption::Avg:
        return count >= 2 ? Json(CutDecimals(static_cast<double>(sum / count), query.decimals)) : Json(kNoValue);
    case ELapvaultOption::Max:
        return count >= 2 ? Json(*std::max_element(values.begin(), values.end())) : Json(kNoValue);
    case ELapvaultOption::Min:
        return count >= 2 ? Json(*std::min_element(values.begin(), values.end())) : Json(kNoValue);
    default:
        return kNoValue;
    }
}

// The time-scan queries of one channel, answered in one pass over the run.
class CChannelScan {
public:
    CChannelScan(CLgvLogfile& logfile, CLgvChannelContinuous& channel, std::vector<Json>& results)
        : m_logfile(logfile), m_channel(channel), m_results(results)
    {
    }

    // The largest (smallest) sample at the base indexes from first up to but not including last.
    void AddExtreme(std::size_t query, bool largest, std::int64_t first, std::int64_t last)
    {
        m_extremes.push_back({query, largest, first, last});
    }
    // The time of the first sample whose whole part exceeds limit.
    void AddFirstAbove(std::size_t query, double limit) { m_thresholds.push_back({query, limit}); }

    void Run();

private:
    struct SExtreme {
        std::size_t query;
        bool largest;
        std::int64_t first;
        std::int64_t last;
    };
    struct SThreshold {
        std::size_t query;
        double limit;
    };
    struct SSegment {
        std::int32_t max = std::numeric_limits<std::int32_t>::min();
        std::int32_t min = std::numeric_limits<std::int32_t>::max();
    };

    void AnswerExtremes(const std::vector<std::int64_t>& bounds, const std::vector<SSegment>& segments);

    CLgvLogfile& m_logfile;
    CLgvChannelContinuous& m_channel;
    std::vector<Json>& m_results;
    std::vector<SExtreme> m_extremes;
    std::vector<SThreshold> m_thresholds;
};

void CChannelScan::Run()
{
    // Indexes in 64 bits: one past the longest run still fits.
    const std::int64_t lastIndex = m_logfile.GetRunLength();
    if (lastIndex < 0)
        return;
    // The ranges asked for cut the run into segments; the pass keeps each segment's extremes.
    std::vector<std::int64_t> bounds{0, lastIndex + 1};
    for (const SExtreme& extreme : m_extremes) {
        bounds.push_back(extreme.first);
        bounds.push_back(extreme.last);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    std::vector<SSegment> segments(bounds.size() - 1);

    std::stable_sort(m_thresholds.begin(), m_thresholds.end(),
                     [](const SThreshold& a, const SThreshold& b) { return a.limit < b.limit; });
    std::size_t nextThreshold = 0;
    const CLgvChannel* time = nullptr;
    for (const auto& channel : m_logfile.GetChannels()) {
        if (EqualsNoCase(channel->GetName(), "Time")) {
            time = channel.get();
            break;
        }
    }

    // Reads follow each other, except where a shift back in time makes base indexes repeat a sample.
    const bool sequential = m_channel.GetShift() >= 0;
    std::size_t segment = 0;
    for (std::int64_t wide = 0; wide <= lastIndex; ++wide) {
        const auto index = static_cast<int>(wide);
        bool valid = false;
        std::int32_t sample = 0;
        if (index > 0 && sequential)
            sample = m_channel.GetNextSample(valid);
        if (!valid)
            sample = m_channel.GetSample(index, valid);
        while (index >= bounds[segment + 1])
            ++segment;
        SSegment& current = segments[segment];
        current.max = std::max(current.max, sample);
        current.min = std::min(current.min, sample);
        // The limits still open are sorted, so the sample passes the smallest first.
        const std::int32_t whole = sample / static_cast<std::int32_t>(kSampIntScale);
        while (nextThreshold < m_thresholds.size() && whole > m_thresholds[nextThreshold].limit) {
            if (time != nullptr)
                m_results[m_thresholds[nextThreshold].query] = time->FormatTime(0, m_logfile.UnitsToTicks(index));
            ++nextThreshold;
        }
        if (m_extremes.empty() && nextThreshold == m_thresholds.size())
            break;
    }
    AnswerExtremes(bounds, segments);
}

void CChannelScan::AnswerExtremes(const std::vector<std::int64_t>& bounds, const std::vector<SSegment>& segments)
{
    // Every range asked for starts at the run's start or ends at its end, so running extremes from either
    // side answer each in one step.
    std::vector<SSegment> fromStart(segments.size() + 1);
    std::vector<SSegment> toEnd(segments.size() + 1);
    for (std::size_t k = 0; k < segments.size(); ++k) {
        fromStart[k + 1].max = std::max(fromStart[k].max, segments[k].max);
        fromStart[k + 1].min = std::min(fromStart[k].min, segments[k].min);
    }
    for (std::size_t k = segments.size(); k-- > 0;) {
        toEnd[k].max = std::max(toEnd[k + 1].max, segments[k].max);
        toEnd[k].min = std::min(toEnd[k + 1].min, segments[k].min);
    }
    const auto segmentAt = [&bounds](std::int64_t index) {
        return static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), index) - bounds.begin());
    };
    for (const SExtreme& extreme : m_extremes) {
        if (extreme.first >= extreme.last)
            continue;
        const std::size_t first = segmentAt(extreme.first);
        const std::size_t last = segmentAt(extreme.last);
        const SSegment& range = first == 0 ? fromStart[last] : toEnd[first];
        m_results[extreme.query] = SampleText(m_channel, extreme.largest ? range.max : range.min);
    }
}

// The first base index whose time passes limit ticks (> for after, >= for not before); one past the run
// when none does. Times grow with the index.
std::int64_t FirstIndexPast(const CLgvLogfile& logfile, double limit, bool orEqual)
{
    std::int64_t low = 0;
    std::int64_t high = std::int64_t{logfile.GetRunLength()} + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        const auto now = static_cast<double>(logfile.UnitsToTicks(static_cast<std::int32_t>(middle)));
        if (now > limit || (orEqual && now == limit))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

std::vector<Json> AnswerLapvaultQueries(CLgvLogfile& logfile, const std::vector<SLapvaultQuery>& queries)
{
    std::vector<Json> results(queries.size(), Json(kNoValue));
    if (logfile.GetChannels().empty())
        return results;
    const CLabelMap labels(logfile, queries);
    std::map<CLgvChannelContinuous*, CChannelScan> scans;
    const auto scanOf = [&](CLgvChannelContinuous* channel) -> CChannelScan& {
        return scans.try_emplace(channel, logfile, *channel, results).first->second;
    };
    const std::int64_t pastRun = std::int64_t{logfile.GetRunLength()} + 1;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const SLapvaultQuery& query = queries[i];
        if (query.op == ELapvaultOperator::At) {
            results[i] = AnswerAtInstant(logfile, labels, query);
            continue;
        }
        CLgvChannelContinuous* channel = query.isArray ? nullptr : labels.Find(query.labels.front());
        if (channel == nullptr)
            continue;
        const double limitTicks = query.value * static_cast<double>(kTicksPerSecond);
        const bool after = query.op == ELapvaultOperator::After;
        const bool before = query.op == ELapvaultOperator::Before;
        if (query.option == ELapvaultOption::Time && after)
            scanOf(channel).AddFirstAbove(i, query.value);
        else if ((query.option == ELapvaultOption::Max && (after || before)) ||
                 (query.option == ELapvaultOption::Min && after)) {
            const bool largest = query.option == ELapvaultOption::Max;
            if (after)
                scanOf(channel).AddExtreme(i, largest, FirstIndexPast(logfile, limitTicks, false), pastRun);
            else
                scanOf(channel).AddExtreme(i, largest, 0, FirstIndexPast(logfile, limitTicks, true));
        }
    }
    for (auto& [channel, scan] : scans)
        scan.Run();
    return results;
}

} // namespace rlx
