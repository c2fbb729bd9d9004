#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvLogfile;
struct SRunTimes;

// The part of a run a figure tells about.
enum class EFigureGroup { TimeSlip, Launch, GearChange, Peak };

// Which way a change of a figure is good news; most figures are neither.
enum class EBetter { Neither, Higher, Lower };

// One figure of a run, as a racer reads it first after a pass. The label names it across runs; it is
// UTF-8, a channel's name in it decoded from the logfile's Windows-1252.
struct SFigure {
    std::string label;
    EFigureGroup group = EFigureGroup::TimeSlip;
    int decimals = 0;
    EBetter better = EBetter::Neither;
    // Empty when the run lacks the notes or the channels the figure comes from.
    std::optional<double> value;
};

// The figures of one run: the time slip, the launch, each gear change and the peaks, in that order.
// The fixed figures are always there, empty or not; there is a set of gear change figures per gear change
// found and a peak per exhaust temperature.
struct SRunSummary {
    std::vector<SFigure> figures;

    [[nodiscard]] const SFigure* Find(std::string_view label) const;
};

// Sums up the open run of a logfile. slip holds the times of its run notes (all 0 without notes). Time 0
// is where the viewer puts it when the run opens: the launch the automatic zero finds, when that lies after
// the recorded zero time. The peaks and gear changes are looked for from time 0 to the finish line the
// notes give, or to the driveshaft's peak without one.
[[nodiscard]] SRunSummary SummarizeRun(CLgvLogfile& logfile, const SRunTimes& slip);

} // namespace rlx
