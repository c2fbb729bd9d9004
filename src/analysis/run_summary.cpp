/*
 * Works out the headline figures of one open run: time-slip values from the run notes, readings at
 * time 0, gear changes found in the engine RPM, and the peaks and lows of chosen channels.
 * WindowOf first fixes the base indexes where time 0 and the end of the window lie. The builder's
 * constructor then looks up the engine, driveshaft and input shaft once. Build adds the groups in
 * a fixed order, and Add keeps only the first figure of each label. Readings pass through ValueAt
 * or ForEachReading, which turn a stored integer sample into its value.
 */
#include "analysis/run_summary.h"

#include "analysis/channel_roles.h"
#include "analysis/gear_changes.h"
#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "channels/derived_channels.h"
#include "channels/drv_distance.h"
#include "channels/sample_text.h"
#include "core/cid.h"
#include "core/logfile_type.h"
#include "core/sample.h"
#include "core/text.h"
#include "core/ticks.h"
#include "core/windows_1252.h"
#include "logfile/launch_position.h"
#include "logfile/logfile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rlx {

namespace {

constexpr int kSecondsDecimals = 3;
constexpr int kMphDecimals = 2;

// Where a run's figures are read: from time 0 to the finish line, or to the driveshaft's peak.
struct SRunWindow {
    std::int32_t zero = 0;
    std::int32_t end = 0;
    double samplesPerSecond = 1.0;

    // Seconds from time 0: with zero at 100 and 1000 samples per second, index 1600 gives 1.5;
    // indexes before zero give negative seconds.
    [[nodiscard]] double SecondsAt(std::int32_t index) const { return (index - zero) / samplesPerSecond; }
};

// The lowest and highest reading of a channel in a window.
struct SExtremes {
    double low = 0.0;
    double high = 0.0;
};

double Engineering(std::int32_t sample)
{
    // Stored samples are integers scaled by kSampIntScale, and dividing by it restores the
    // reading.
    return sample / kSampIntScale;
}

int DecimalsOf(const CLgvChannel* channel)
{
    // Only integer channels carry a decimal count; any other channel, or a null one, gives 0.
    const auto* integer = dynamic_cast<const CLgvChannelInt*>(channel);
    return integer != nullptr ? integer->GetDecimals() : 0;
}

std::optional<double> Positive(double value)
{
    // The run notes hold 0 for a time they lack, so zero or less reads as no value.
    return value > 0.0 ? std::optional<double>(value) : std::nullopt;
}

// The reading the channel stores at a base index; none where it stores no sample.
std::optional<double> ValueAt(CLgvChannelContinuous* channel, std::int32_t index)
{
    // Indexes 0 through the run length inclusive can be read.
    if (channel == nullptr || index < 0 || index > channel->GetLogfile().GetRunLength() ||
        !HoldsSampleAt(*channel, index))
        return std::nullopt;
    return Engineering(channel->PeekSample(index, channel->UsesFiltered()));
}

// Calls visit(index, value) for each reading the channel stores from base index first on, for as long as
// visit answers true. Channels that store fewer samples than base indexes are read once per sample.
template <class TVisit> void ForEachReading(CLgvChannelContinuous& channel, std::int32_t first, TVisit visit)
{
    const std::int32_t last = channel.GetLogfile().GetRunLength();
    const bool filtered = channel.UsesFiltered();
    // Stops at the first index with no sample or past the run length; stepping at least to index +
    // 1 keeps the loop moving even if NextIndex does not advance.
    for (std::int32_t index = std::max(first, 0); index <= last && HoldsSampleAt(channel, index);
         index = std::max(channel.NextIndex(index), index + 1)) {
        if (!visit(index, Engineering(channel.PeekSample(index, filtered))))
            return;
    }
}

std::optional<SExtremes> ExtremesIn(CLgvChannelContinuous* channel, const SRunWindow& window)
{
    std::optional<SExtremes> extremes;
    if (channel == nullptr)
        return extremes;
    ForEachReading(*channel, window.zero, [&](std::int32_t index, double value) {
        // Readings count from time 0 through the end index inclusive; a channel with no reading in
        // that span gives no extremes.
        if (index > window.end)
            return false;
        extremes = extremes ? SExtremes{std::min(extremes->low, value), std::max(extremes->high, value)}
                            : SExtremes{value, value};
        return true;
    });
    return extremes;
}

std::optional<double> PeakIn(CLgvChannelContinuous* channel, const SRunWindow& window)
{
    const std::optional<SExtremes> extremes = ExtremesIn(channel, window);
    return extremes ? std::optional<double>(extremes->high) : std::nullopt;
}

std::optional<double> LowestIn(CLgvChannelContinuous* channel, const SRunWindow& window)
{
    const std::optional<SExtremes> extremes = ExtremesIn(channel, window);
    return extremes ? std::optional<double>(extremes->low) : std::nullopt;
}

std::vector<SGearChange> FindGearChanges(CLgvChannelContinuous& engine, const SRunWindow& window)
{
    CGearChangeFinder finder(window.samplesPerSecond);
    ForEachReading(engine, window.zero, [&](std::int32_t index, double rpm) {
        // A fall that starts before the end is followed to its lowest reading.
        if (index > window.end && !finder.IsFollowingDrop())
            return false;
        finder.Add(index, rpm);
        return true;
    });
    return finder.Finish();
}

// The finish line the notes give: the quarter mile, else the eighth.
std::optional<double> FinishSeconds(const SRunTimes& slip)
{
    // The quarter-mile time is used as it stands; the eighth-mile time is used only if positive,
    // and otherwise there is no finish.
    if (slip.et1320 > 0.0)
        return slip.et1320;
    return Positive(slip.et660);
}

SRunWindow WindowOf(CLgvLogfile& logfile, const SRunTimes& slip)
{
    const std::int32_t runLength = logfile.GetRunLength();
    SRunWindow window;
    window.samplesPerSecond = static_cast<double>(kTicksPerSecond) / static_cast<double>(logfile.GetTimeScale());
    bool found = false;
    const std::int32_t launch = FindLaunchPosition(logfile, found);
    // The launch replaces the recorded zero time only when it is found and lies later; the chosen
    // index is clamped into 0 through the run length.
    window.zero =
        std::clamp(found && launch > logfile.GetZeroOffset() ? launch : logfile.GetZeroOffset(), 0, runLength);
    // Without a finish the window ends at the driveshaft's peak. With one it ends that many
    // seconds after time 0: zero at 200 and a 6.5 s finish at 100 samples per second give 850.
    std::int64_t end = logfile.GetPeakDriveshaftTime();
    if (const std::optional<double> finish = FinishSeconds(slip))
        end = window.zero + std::llround(*finish * window.samplesPerSecond);
    // An end not after time 0, such as a peak before the launch, widens the window to the rest of
    // the run.
    if (end <= window.zero)
        end = runLength;
    // The end is kept in 64 bits until it is clamped between time 0 and the run length.
    window.end = static_cast<std::int32_t>(std::clamp<std::int64_t>(end, window.zero, runLength));
    return window;
}

CLgvChannelContinuous* Continuous(CLgvChannel* channel)
{
    return dynamic_cast<CLgvChannelContinuous*>(channel);
}

// A derived channel counts once its sources gave it a value.
CLgvChannelContinuous* DerivedWithData(const CLgvLogfile& logfile, std::int32_t cid)
{
    CLgvChannelContinuous* channel = Continuous(logfile.FindChannel(cid));
    // A derived channel whose readings are all zero counts as absent.
    return channel != nullptr && channel->HasNonZero() ? channel : nullptr;
}

// A shaft as the derived channels find it by its label, else by the id its input has in the logfile's
// family (the Standard logger names its engine "RPM"). It counts once it holds a reading other than 0.
CLgvChannelContinuous* ShaftWithData(const CLgvLogfile& logfile, EDerivedSource source)
{
    CLgvChannelContinuous* channel = FindDerivedSource(logfile, source);
    if (channel == nullptr) {
        const bool runlogix = logfile.GetTypeCode() == TypeCode(ELogfileType::Runlogix);
        // The logfile's type code picks which of two channel ids is tried for each shaft.
        const std::int32_t cid = source == EDerivedSource::Engine       ? (runlogix ? CID_ENGINE : CID_RPM)
                                 : source == EDerivedSource::Driveshaft ? (runlogix ? CID_DRVSHF : CID_DRV)
                                                                        : (runlogix ? CID_INPSHF : CID_INP);
        // The fallback accepts only an integer channel; a channel of another kind under that id
        // leaves the shaft absent.
        channel = dynamic_cast<CLgvChannelInt*>(logfile.FindChannel(cid));
    }
    return channel != nullptr && channel->HasNonZero() ? channel : nullptr;
}

class CSummaryBuilder {
public:
    CSummaryBuilder(CLgvLogfile& logfile, const SRunTimes& slip)
        : m_logfile(logfile), m_slip(slip), m_window(WindowOf(logfile, slip)),
          m_engine(ShaftWithData(logfile, EDerivedSource::Engine)),
          m_driveshaft(ShaftWithData(logfile, EDerivedSource::Driveshaft)),
          m_inputShaft(ShaftWithData(logfile, EDerivedSource::InputShaft))
    {
    }

    SRunSummary Build()
    {
        AddTimeSlip();
        AddLaunch();
        AddGearChanges();
        AddPeaks();
        return std::move(m_summary);
    }

private:
    void Add(std::string label, EFigureGroup group, int decimals, EBetter better, std::optional<double> value)
    {
        // The first figure of a label wins; a later one, such as a second exhaust channel with the
        // same name, is dropped.
        if (m_summary.Find(label) == nullptr)
            m_summary.figures.push_back({std::move(label), group, decimals, better, value});
    }

    void AddTimeSlip()
    {
        const std::array<std::pair<const char*, double>, 5> elapsed = {{{"E.T. 60 ft (s)", m_slip.et60},
                                                                        {"E.T. 330 ft (s)", m_slip.et330},
                                                                        {"E.T. 660 ft (s)", m_slip.et660},
                                                                        {"E.T. 1000 ft (s)", m_slip.et1000},
                                                                        {"E.T. 1320 ft (s)", m_slip.et1320}}};
        // Every time-slip figure is added even without notes, then with an empty value.
        for (const auto& [label, seconds] : elapsed)
            Add(label, EFigureGroup::TimeSlip, kSecondsDecimals, EBetter::Lower, Positive(seconds));
        Add("MPH at 660 ft", EFigureGroup::TimeSlip, kMphDecimals, EBetter::Higher, Positive(m_slip.mph660));
        Add("MPH at 1320 ft", EFigureGroup::TimeSlip, kMphDecimals, EBetter::Higher, Positive(m_slip.mph1320));
    }

    void AddLaunch()
    {
        // Read at the base index of time 0; empty when there is no engine channel or it stores no
        // sample there.
        Add("Launch engine RPM", EFigureGroup::Launch, DecimalsOf(m_engine), EBetter::Neither,
            ValueAt(m_engine, m_window.zero));
        CLgvChannelContinuous* slip = DerivedWithData(m_logfile, CID_CONVERTERSLIP);
        Add("Launch converter slip (%)", EFigureGroup::Launch, DecimalsOf(slip), EBetter::Neither,
            ValueAt(slip, m_window.zero));
        Add("Transbrake release (s)", EFigureGroup::Launch, kSecondsDecimals, EBetter::Neither, TransbrakeRelease());
    }

    // The last moment the transbrake held the car, on the graph's time axis.
    std::optional<double> TransbrakeRelease() const
    {
        // Uses the first boolean channel named Transbrake, in any letter case, that was ever on; a
        // channel that was never on is passed over.
        for (const auto& channel : m_logfile.GetChannels()) {
            auto* transbrake = dynamic_cast<CLgvChannelBool*>(channel.get());
            if (transbrake == nullptr || !EqualsNoCase(channel->GetName(), "Transbrake"))
                continue;
            const int lastOn = transbrake->FindLastOn();
            if (lastOn >= 0)
                return m_window.SecondsAt(lastOn);
        }
        return std::nullopt;
    }

    void AddGearChanges()
    {
        // With no engine channel no shift figures are added, so runs can differ in how many shift
        // rows they give.
        if (m_engine == nullptr)
            return;
        int shift = 0;
        for (const SGearChange& change : FindGearChanges(*m_engine, m_window)) {
            // Shifts are numbered from 1 in the order the finder returns them, which gives each
            // its own labels, such as Shift 2 engine RPM after.
            const std::string prefix = Sprintf("Shift %d ", ++shift);
            const int rpmDecimals = DecimalsOf(m_engine);
            Add(prefix + "time (s)", EFigureGroup::GearChange, kSecondsDecimals, EBetter::Neither,
                m_window.SecondsAt(change.index));
            Add(prefix + "engine RPM before", EFigureGroup::GearChange, rpmDecimals, EBetter::Neither,
                change.rpmBefore);
            Add(prefix + "engine RPM after", EFigureGroup::GearChange, rpmDecimals, EBetter::Neither, change.rpmAfter);
            // The driveshaft is read at the shift's own index, and the value is empty where it
            // stores no sample.
            Add(prefix + "driveshaft RPM", EFigureGroup::GearChange, DecimalsOf(m_driveshaft), EBetter::Neither,
                ValueAt(m_driveshaft, change.index));
        }
    }

    void AddPeaks()
    {
        Add("Peak engine RPM", EFigureGroup::Peak, DecimalsOf(m_engine), EBetter::Neither, PeakIn(m_engine, m_window));
        Add("Peak driveshaft RPM", EFigureGroup::Peak, DecimalsOf(m_driveshaft), EBetter::Neither,
            PeakIn(m_driveshaft, m_window));
        Add("Peak input shaft RPM", EFigureGroup::Peak, DecimalsOf(m_inputShaft), EBetter::Neither,
            PeakIn(m_inputShaft, m_window));
        AddExhaustPeaks();
        AddLowest(EChannelRole::OilPressure, "Lowest oil pressure");
        AddLowest(EChannelRole::FuelPressure, "Lowest fuel pressure");
        AddLowest(EChannelRole::Battery, "Lowest battery voltage");
        AddPeakPower();
    }

    void AddExhaustPeaks()
    {
        // The spread covers only exhaust channels with a peak in the window, and its decimals are
        // the most of any exhaust channel. Peaks of 1250, 1310 and 1280 give 60; fewer than two
        // peaks give no value.
        std::optional<SExtremes> spread;
        int cylinders = 0;
        int decimals = 0;
        for (const auto& channel : m_logfile.GetChannels()) {
            if (RoleOf(*channel, m_logfile.GetTypeCode()) != EChannelRole::ExhaustTemperature)
                continue;
            const std::optional<double> peak = PeakIn(Continuous(channel.get()), m_window);
            decimals = std::max(decimals, DecimalsOf(channel.get()));
            Add("Peak " + Windows1252ToUtf8(channel->GetName()), EFigureGroup::Peak, DecimalsOf(channel.get()),
                EBetter::Neither, peak);
            // A peak counts toward the spread even when Add dropped its figure for a repeated
            // label.
            if (!peak)
                continue;
            ++cylinders;
            spread = spread ? SExtremes{std::min(spread->low, *peak), std::max(spread->high, *peak)}
                            : SExtremes{*peak, *peak};
        }
        // How far apart the hottest and the coldest cylinder ran; even is better.
        Add("Exhaust spread", EFigureGroup::Peak, decimals, EBetter::Lower,
            cylinders >= 2 ? std::optional<double>(spread->high - spread->low) : std::nullopt);
    }

    void AddLowest(EChannelRole role, const char* label)
    {
        // Only the first channel with the role is used. If it is not continuous, or no channel has
        // the role, the figure is empty; in the latter case its decimals are 0.
        CLgvChannel* found = nullptr;
        for (const auto& channel : m_logfile.GetChannels()) {
            if (RoleOf(*channel, m_logfile.GetTypeCode()) == role) {
                found = channel.get();
                break;
            }
        }
        Add(label, EFigureGroup::Peak, DecimalsOf(found), EBetter::Higher, LowestIn(Continuous(found), m_window));
    }

    // The horsepower the extended calculations give, from the driveshaft, else the accelerometer, else a
    // torque sensor.
    void AddPeakPower()
    {
        CLgvChannelContinuous* power = nullptr;
        // The first of the three with a non-zero reading is used; if none has one, the figure is
        // empty.
        for (const std::int32_t cid : {CID_HP_DRVSHF, CID_HP_ACCEL, CID_HP_TORQUE}) {
            power = DerivedWithData(m_logfile, cid);
            if (power != nullptr)
                break;
        }
        Add("Peak HP", EFigureGroup::Peak, DecimalsOf(power), EBetter::Higher, PeakIn(power, m_window));
    }

    CLgvLogfile& m_logfile;
    // Held by reference, so the caller's notes must outlive the builder; SummarizeRun keeps the
    // builder a temporary within the call.
    const SRunTimes& m_slip;
    SRunWindow m_window;
    CLgvChannelContinuous* m_engine;
    CLgvChannelContinuous* m_driveshaft;
    CLgvChannelContinuous* m_inputShaft;
    SRunSummary m_summary;
};

} // namespace

const SFigure* SRunSummary::Find(std::string_view label) const
{
    // A linear search that returns the first figure with the label, or nullptr.
    const auto found =
        std::find_if(figures.begin(), figures.end(), [label](const SFigure& figure) { return figure.label == label; });
    return found == figures.end() ? nullptr : &*found;
}

SRunSummary SummarizeRun(CLgvLogfile& logfile, const SRunTimes& slip)
{
    return CSummaryBuilder(logfile, slip).Build();
}

} // namespace rlx
