#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rlx {

// A gear change as the engine shows it: where the engine left the RPM it shifted at, and how low the
// next gear pulled it.
struct SGearChange {
    std::int32_t index = 0; // base index
    double rpmBefore = 0.0;
    double rpmAfter = 0.0;
};

// Finds the gear changes in an engine RPM trace read one sample after the other. A gear change is a fall
// of at least kDropRpm that starts within kFallSeconds of the peak before it, after which the next gear
// pulls the engine up again by kRecoverRpm within kRecoverSeconds. A slower fall, as when the converter
// settles after the launch, is none, and neither is a fall the engine does not come back from (a lift, the
// engine switched off), however fast a logger that reads a few times a second sees it. The change happens
// where the engine leaves its peak (the last reading within kPeakBandRpm of it, so that the noise on a
// rising trace does not move it back), and the RPM after it is the lowest reading before the engine picks
// up again.
class CGearChangeFinder {
public:
    static constexpr double kDropRpm = 400.0;
    static constexpr double kFallSeconds = 0.15;
    static constexpr double kPeakBandRpm = 100.0;
    static constexpr double kRecoverRpm = 100.0;
    static constexpr double kRecoverSeconds = 1.0;

    // samplesPerSecond: base indexes per second of the run.
    explicit CGearChangeFinder(double samplesPerSecond);

    // The next reading, at a base index after the one before.
    void Add(std::int32_t index, double rpm);
    // True while a fall is followed to see whether the engine comes back: a search that ends there reads on.
    [[nodiscard]] bool IsFollowingDrop() const { return m_drop.has_value(); }
    // The gear changes found, in order; a fall the trace ends in is none.
    [[nodiscard]] std::vector<SGearChange> Finish();

private:
    struct SPeak {
        std::int32_t index = 0;
        double rpm = 0.0;
    };

    void FollowDrop(std::int32_t index, double rpm);
    void StartClimbAt(std::int32_t index, double rpm);

    std::int64_t m_fallUnits;
    std::int64_t m_recoverUnits;
    std::optional<SPeak> m_peak;
    std::int32_t m_leftPeak = 0; // the last reading within the peak's band
    std::optional<SGearChange> m_drop;
    std::vector<SGearChange> m_changes;
};

} // namespace rlx
