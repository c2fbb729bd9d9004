#pragma once

#include "formats/legacy/chronova_logfile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// A logfile of the Drag and Sportsman editions of the Chronova logger: engine, driveshaft (with two
// switches in its top bits) and input shaft and eight analog inputs, each recorded as its own stream of
// difference-coded words, 20 samples per second.
class CLgvDragLogfile final : public CLgvChronovaLogfile {
public:
    static constexpr std::int64_t kTimeScale = 600'000; // 20 samples per second
    static constexpr std::int32_t kAnalogInputs = 8;
    static constexpr std::string_view kTimePattern = "%.0d%02d:%02d.%01d%01d%.0d%.0d";

    CLgvDragLogfile(CLgvDocLink* document, CLgvEnvironment& env);

    [[nodiscard]] std::int32_t OnOpenSession(CFile& file, std::int32_t session) override;

private:
    [[nodiscard]] std::vector<std::string> RunNotesPageLines(std::span<const std::uint8_t> block) const override;

    // Creates the channels and reads their streams; the longest stream's sample count.
    [[nodiscard]] std::int32_t ReadChannels(CFile& file);

    SShaftSetup m_shafts;
};

} // namespace rlx
