#pragma once

#include "core/ticks.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace rlx {

class CLgvChannel;
class CPrompter;
struct CLgvEnvironment;

// The open run of a logfile as its channels know it: the channel list, the run's length and time base,
// the flag that cancels its long computations and the application it runs in. The logfile derives from
// it and adds what the file types do; a channel reaches its run through this, never the type behind it.
class CLgvRun {
public:
    virtual ~CLgvRun();
    CLgvRun(const CLgvRun&) = delete;
    CLgvRun& operator=(const CLgvRun&) = delete;

    // Every how many sample positions user calculated and derived channels take a value.
    [[nodiscard]] virtual std::int32_t GetUserChannelStep() const;

    [[nodiscard]] CLgvChannel* FindChannel(std::int32_t cid) const;
    // The channel the accelerometer zero filter and the derived channels take the driveshaft from.
    [[nodiscard]] CLgvChannel* FindDriveshaftChannel() const;
    const std::vector<std::unique_ptr<CLgvChannel>>& GetChannels() const { return m_channels; }

    // Conversions between graph ticks and recorded logfile units, through the zero and alignment offsets.
    [[nodiscard]] std::int32_t TicksToUnits(std::int64_t ticks) const;
    [[nodiscard]] std::int64_t UnitsToTicks(std::int32_t units) const;
    // The tick time of a whole logfile unit next to target: the first at or after it when the cursor
    // moves forward from reference, otherwise the last at or before it.
    [[nodiscard]] std::int64_t SnapToUnit(std::int64_t referenceTicks, std::int64_t targetTicks) const;
    // Moves an overlaid run by ticks, in whole logfile units.
    void ShiftAlignment(std::int64_t ticks);

    void MarkBackground() { m_background = 1; }
    // The logfile whose traces draw on top, in their own colours; the others draw in ghost colours.
    void MarkFront() { m_background = 0; }

    std::int32_t GetRunLength() const { return m_runLength; }
    bool IsBackground() const { return m_background != 0; }
    // Cleared when the user cancels the loading of a run; long computations stop when it is clear.
    bool ShouldContinue() const { return m_continue.load() != 0; }
    std::int64_t GetTimeScale() const { return m_timeScale; }
    std::int32_t GetZeroOffset() const { return m_zeroOffset; }
    std::int32_t GetTruncationPoint() const { return m_truncationPoint; }
    std::int32_t GetAlignmentOffset() const { return m_alignmentOffset; }
    // The application's prompter, settings and switches, for the logfile and its channels.
    CLgvEnvironment& GetEnvironment() const { return m_env; }

protected:
    explicit CLgvRun(CLgvEnvironment& env);

    CPrompter& GetPrompter() const;
    std::vector<std::unique_ptr<CLgvChannel>>& Channels() { return m_channels; }

    void SetRunLength(std::int32_t units) { m_runLength = units; }
    // Only a positive scale is taken: every conversion divides by it.
    [[nodiscard]] bool SetTimeScale(std::int64_t ticksPerUnit);
    void SetZeroOffset(std::int32_t units) { m_zeroOffset = units; }
    void SetTruncationPoint(std::int32_t units) { m_truncationPoint = units; }
    void SetAlignmentOffset(std::int32_t units) { m_alignmentOffset = units; }
    // Set as a run starts opening, cleared when the user cancels; also from another thread.
    void SetContinue(bool keepGoing) { m_continue = keepGoing ? 1 : 0; }

private:
    std::int32_t m_runLength = 0;
    std::int32_t m_background = 0;
    std::atomic<std::int32_t> m_continue = 1;
    std::int64_t m_timeScale = kDefaultTimeScale;
    std::int32_t m_zeroOffset = 0;
    std::int32_t m_truncationPoint = 0;
    std::vector<std::unique_ptr<CLgvChannel>> m_channels;
    std::int32_t m_alignmentOffset = 0;
    CLgvEnvironment& m_env;
};

} // namespace rlx
