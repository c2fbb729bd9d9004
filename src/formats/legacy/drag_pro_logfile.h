#pragma once

#include "formats/legacy/chronova_logfile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvChannelContinuous;
struct SDragProDecodeResult;

// A logfile of the Zav Iror edition of the Chronova logger: switches, three shaft speeds and thirteen
// analog inputs recorded in frames of 50 per second, differences coded per input group.
class CLgvDragProLogfile final : public CLgvChronovaLogfile {
public:
    static constexpr std::int64_t kTimeScale = 240'000; // 50 frames per second
    static constexpr std::int32_t kAnalogInputs = 13;
    // Frames read when the session does not record its duration: an hour.
    static constexpr std::int32_t kFramesWithoutDuration = 180'000;
    // A logfile whose path names this is one of the bundled demonstration files.
    static constexpr std::string_view kDemonstrationName = "PRODEMO1";
    static constexpr std::string_view kTimePattern = "%.0d%02d:%02d.%01d%01d%.0d%.0d";

    CLgvDragProLogfile(CLgvDocLink* document, CLgvEnvironment& env);

    [[nodiscard]] std::int32_t OnOpenSession(CFile& file, std::int32_t session) override;

private:
    [[nodiscard]] std::vector<std::string> RunNotesPageLines(std::span<const std::uint8_t> block) const override;

    // The frames the session's recording duration covers.
    [[nodiscard]] std::int32_t RecordedFrameCount() const;
    // Every input of the frame table gets its channel, recorded or not; rowChannels follows the table.
    void CreateChannels(std::vector<CLgvChannelContinuous*>& rowChannels);
    // Decodes the frames into the channels; the frames decoded completely.
    [[nodiscard]] std::int32_t DecodeFrames(CFile& file, const std::vector<CLgvChannelContinuous*>& rowChannels);
    [[nodiscard]] std::int32_t SampleValue(const CLgvChannelContinuous& channel, std::int32_t reading) const;
    void ReportDecodeStop(const SDragProDecodeResult& result);
    void WarnOfFault();

    SShaftSetup m_shafts;
};

} // namespace rlx
