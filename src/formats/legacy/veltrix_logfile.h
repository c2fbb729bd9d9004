#pragma once

#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/legacy_logfile.h"
#include "formats/legacy/legacy_sensor_overrides.h"
#include "formats/legacy/veltrix_scale.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvChannelContinuous;
class CVeltrixBitReader;
class CVeltrixFrameDecoder;
struct SVeltrixTarget;

// A logfile of the Veltrix serial-download logger: 512-byte sectors in 128 KiB blocks, a 1024-byte
// header with the names and calibrations of up to 41 inputs, and per run a session sector and a bit
// stream of frames. A run whose suspension inputs were recorded is super-sampled: those inputs carry six
// samples per frame, so the run's time unit is a sixth of a frame.
class CLgvVeltrixLogfile : public CLgvLegacyLogfile {
public:
    static constexpr std::string_view kSuperSampledTimePattern = "%.0d%.0d%02d.%01d%01d%01d%01d";
    static constexpr std::string_view kTimePattern = "%.0d%02d:%02d.%01d%01d%.0d%.0d";

    CLgvVeltrixLogfile(CLgvDocLink* document, CLgvEnvironment& env);
    ~CLgvVeltrixLogfile() override;

    [[nodiscard]] std::int32_t GetTypeCode() const override;
    [[nodiscard]] std::string_view GetTypeKey() const override;
    [[nodiscard]] std::int32_t OnOpenSession(CFile& file, std::int32_t session) override;

    // The open session's derived values.
    const veltrix::STimeBase& GetTimeBase() const { return m_timeBase; }
    const veltrix::SScale& GetScale() const { return m_scale; }
    const std::vector<SSensorOverride>& GetSensorOverrides() const { return m_overrides; }

    // The texts of the logger's fault codes and stop reasons.
    [[nodiscard]] static std::string_view FaultText(std::int32_t code);
    [[nodiscard]] static std::string_view StopText(std::int32_t reason);

protected:
    [[nodiscard]] std::unique_ptr<CSectorGeometry> MakeGeometry(std::span<const std::uint8_t> header) const override;
    // The location just past a full memory, when the session says the memory filled up.
    [[nodiscard]] bool IsQuietFailure(SLocation location) const override;
    [[nodiscard]] std::vector<std::string> RunNotesPageLines(std::span<const std::uint8_t> block) const override;

private:
    [[nodiscard]] bool IsRecorded(std::size_t enableByte, std::int32_t enableBit) const;
    [[nodiscard]] bool HasSuspension() const;
    void ApplyTimeBase();
    void TellSuspensionOnce();
    void CreateChannels();
    void CreateRecordedChannel(std::int32_t cid, std::string name, std::string key, bool frequency,
                               double pulsesPerRev);
    void CreateVrtChannel();
    [[nodiscard]] SLegacyCalibration CalibrationOf(std::int32_t cid) const;
    [[nodiscard]] int DecimalsOf(std::int32_t cid) const;
    // The recorded inputs of the open session with their channels and conversions, in frame order.
    [[nodiscard]] std::vector<SVeltrixTarget> Targets();
    void DecodeFrames(CFile& file);
    // Reads frames that hold bits until the stream ends.
    void ReadFrames(CVeltrixBitReader& reader, CVeltrixFrameDecoder& decoder, std::int64_t frames,
                    CLoadProgress& progress);
    void TellStreamEnd(const CVeltrixBitReader& reader);
    void TellFaultAndStop();

    veltrix::STimeBase m_timeBase;
    veltrix::SScale m_scale;
    std::vector<SSensorOverride> m_overrides;
};

} // namespace rlx
