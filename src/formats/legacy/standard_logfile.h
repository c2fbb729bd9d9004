#pragma once

#include "formats/legacy/chronova_logfile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// A logfile of the Standard edition of the Chronova logger: engine RPM, speed with the brake switch in
// its top bits, and eight analog inputs, recorded as streams like the Drag edition's at 10 samples per
// second. It keeps no zero time and no timing slip, and prints no notes pages.
class CLgvStandardLogfile final : public CLgvChronovaLogfile {
public:
    static constexpr std::int64_t kTimeScale = 1'200'000; // 10 samples per second
    static constexpr std::int32_t kAnalogInputs = 8;
    static constexpr std::int32_t kBrakeCid = 901;
    static constexpr std::int32_t kSpeedNumerator = 4'439;
    static constexpr std::string_view kTimePattern = "%.0d%02d:%02d.%01d%01d%.0d%.0d";

    CLgvStandardLogfile(CLgvDocLink* document, CLgvEnvironment& env);

    // The Standard logger keeps no zero time: nothing changes, and nothing was set.
    [[nodiscard]] bool SetZero(std::int64_t cursorTicks) override;
    void GetRunTimes(CFile& file, SRunTimes& times) override;
    void PrintLogfileNotes(CPrintContext& context) override;
    void PrintRunNotes(CPrintContext& context) override;
    [[nodiscard]] std::int32_t OnOpenSession(CFile& file, std::int32_t session) override;

private:
    // Never printed.
    [[nodiscard]] std::vector<std::string> RunNotesPageLines(std::span<const std::uint8_t> block) const override;

    // The header names analog inputs only in the later firmware (type bytes 4 and 5).
    [[nodiscard]] std::string AnalogName(std::int32_t input) const;
    // Creates the channels and reads their streams; the longest stream's sample count.
    [[nodiscard]] std::int32_t ReadChannels(CFile& file);

    std::int32_t m_engineFactor = 0;
    std::int32_t m_speedFactor = 0;
    std::int32_t m_brakePolarity = 0;
};

} // namespace rlx
