/*
 * Turns a channel's filter code into an ordered list of filter passes before any sample is read.
 * PlanFilter picks one helper per code; each helper sets the plan's parameters and appends its
 * passes, or appends nothing when the channel cannot take the filter or the user declines. A
 * requested accelerometer zero pass is appended last. Code 10 also rewrites the channel's filter
 * settings, so afterwards the channel reads as a centred windowed average.
 */
#include "channels/filter_plan.h"

#include "channels/channel_continuous.h"
#include "channels/channel_frequency.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <string>
#include <string_view>

namespace rlx {
namespace {

constexpr std::string_view kCaption = "Channel Filter";
// Wider windows used to take long enough to be worth a question.
constexpr std::int32_t kWindowQuestionSamples = 1001;
// Below this rate a pulse counted in the wrong period is not told apart from a real change.
constexpr double kDespikeRecommendedRate = 100.0;
// Accelerometer Zero first smooths over 0.04 s centred on each sample.
constexpr float kAccelerometerWidth = 0.04f;
constexpr float kAccelerometerOffset = 0.02f;

bool UserAgrees(CPrompter& prompter, const std::string& question)
{
    // The default answer is No, and any answer other than Yes skips the filter.
    return prompter.Ask(question, kCaption, EButtons::YesNo, EAnswer::No, EIcon::Question) == EAnswer::Yes;
}

void Tell(CPrompter& prompter, const std::string& notice)
{
    prompter.Message(notice, kCaption, EIcon::Information);
}

void PlanWindowed(const CLgvChannelContinuous& channel, CPrompter& prompter, EFilterPass pass, SFilterPlan& plan)
{
    const float width = channel.GetFilterWidth();
    plan.window = WindowFromSeconds(width, channel.GetFilterOffset(), channel.GetBaseRate());
    // Declining returns before the pass is appended, so the plan has no pass for this code, though
    // plan.window is already set.
    if (plan.window.width > kWindowQuestionSamples &&
        !UserAgrees(prompter, Sprintf("Filter window for channel '%s' is %g seconds wide.\nThat's %d samples and may "
                                      "take a long time.\n\nDo you want to run filter?",
                                      channel.GetName().c_str(), static_cast<double>(width), plan.window.width)))
        return;
    plan.passes.push_back(pass);
}

void PlanHalfLife(const CLgvChannelContinuous& channel, EFilterPass pass, SFilterPlan& plan)
{
    // Uses the channel's own rate, not the base rate, because the half-life filter steps by visits
    // (stored samples) rather than by base indexes.
    plan.halfLifeWeight = HalfLifeWeight(channel.GetFilterHalfLife(), channel.GetRate());
    plan.passes.push_back(pass);
}

void PlanInterpolate(const CLgvChannelContinuous& channel, SFilterPlan& plan)
{
    if (const CLgvChannelIsFrequency* frequency = channel.GetFrequency()) {
        plan.pulseLimit = frequency->GetPulseValue();
        plan.passes.push_back(EFilterPass::Interpolate);
    }
}

void PlanDespike(const CLgvChannelContinuous& channel, CPrompter& prompter, bool interpolateFirst, SFilterPlan& plan)
{
    const CLgvChannelIsFrequency* frequency = channel.GetFrequency();
    if (frequency == nullptr) {
        Tell(prompter, Sprintf("Channel '%s' is NOT frequency based.\nDeSpike filter will be skipped.",
                               channel.GetName().c_str()));
        return;
    }
    plan.pulseLimit = frequency->GetPulseValue();
    if (channel.GetBaseRate() < kDespikeRecommendedRate &&
        !UserAgrees(prompter, "Sample rate is slower than 100 samples per second.\nDespike filter not "
                              "recommended\n\nDo you want to run filter?"))
        return;
    // Code 9 puts Interpolate ahead of both despike passes, so they work on the ramped values
    // instead of the staircase.
    if (interpolateFirst)
        plan.passes.push_back(EFilterPass::Interpolate);
    plan.passes.push_back(EFilterPass::DespikeStep);
    plan.passes.push_back(EFilterPass::DespikeZigzag);
}

// Accelerometer Zero needs the driveshaft to exist; it then runs as a centred average followed by
// the zero pass. Whether it runs.
bool PlanAccelerometerZero(CLgvChannelContinuous& channel, const CLgvChannel* driveshaft, CPrompter& prompter,
                           SFilterPlan& plan)
{
    if (driveshaft == nullptr) {
        Tell(prompter, "Can not find Driveshaft Channel.\nAccelerometer zero filter will be skipped.");
        return false;
    }
    // A 0.04 s width with a 0.02 s offset is what WindowFromSeconds centres. The half life and
    // zero setting stay as they were, and code 1 makes the channel read as a windowed average from
    // now on.
    channel.SetFilterNumbers(kAccelerometerWidth, kAccelerometerOffset, channel.GetFilterHalfLife(),
                             channel.GetFilterZero());
    channel.SetFilterCode(1);
    PlanWindowed(channel, prompter, EFilterPass::WindowedAverage, plan);
    // Returns true even when the window question was declined, so the zero pass still runs.
    return true;
}

} // namespace

std::int32_t SamplesIn(double seconds, double samplesPerSecond)
{
    // The 0.0001 keeps a product that falls just below a whole number through rounding error, such
    // as 19.99999, from truncating one sample short.
    return SaturatingTrunc(seconds * samplesPerSecond + 0.0001);
}

SFilterWindow WindowFromSeconds(float width, float offset, double baseRate)
{
    SFilterWindow window{SamplesIn(width, baseRate), SamplesIn(offset, baseRate)};
    // In single precision, as the settings hold the numbers; trunc(ratio) == 2000.
    const float ratio = offset != 0.0f ? width * 1000.0f / offset : 0.0f;
    // A ratio in [2000, 2001) means the width is twice the offset. The width then becomes 2 *
    // offset + 1: an offset of 20 samples gives a width of 41, and the window at i covers i - 20
    // to i + 20.
    if (ratio >= 2000.0f && ratio < 2001.0f)
        window.width = SaturatingTrunc(2.0 * window.offset + 1.0);
    window.width = std::max(window.width, 1);
    return window;
}

SFilterPlan PlanFilter(CLgvChannelContinuous& channel, const CLgvChannel* driveshaft, CPrompter& prompter)
{
    SFilterPlan plan;
    bool zeroRequested = channel.GetFilterZero() != 0;
    switch (channel.GetFilterCode()) {
    case 1:
        PlanWindowed(channel, prompter, EFilterPass::WindowedAverage, plan);
        break;
    case 2:
        PlanWindowed(channel, prompter, EFilterPass::WindowedMaximum, plan);
        break;
    case 3:
        PlanWindowed(channel, prompter, EFilterPass::WindowedMinimum, plan);
        break;
    case 4:
        PlanHalfLife(channel, EFilterPass::HalfLifeAverage, plan);
        break;
    case 5:
        PlanHalfLife(channel, EFilterPass::HalfLifeMaximum, plan);
        break;
    case 6:
        PlanHalfLife(channel, EFilterPass::HalfLifeMinimum, plan);
        break;
    case 7:
        PlanInterpolate(channel, plan);
        break;
    case 8:
    case 9:
        PlanDespike(channel, prompter, channel.GetFilterCode() == 9, plan);
        break;
    case 10:
        // The call stands left of || so it runs even when zero was already requested; the other
        // order would skip the call and its changes to the channel.
        zeroRequested = PlanAccelerometerZero(channel, driveshaft, prompter, plan) || zeroRequested;
        break;
    default:
        // 0 and codes this program does not know: no filter.
        break;
    }
    // Appended after every other pass, so the offset applies to values that are already filtered.
    if (zeroRequested)
        plan.passes.push_back(EFilterPass::AccelerometerZero);
    return plan;
}

} // namespace rlx
