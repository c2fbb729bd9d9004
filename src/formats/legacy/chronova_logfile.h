#pragma once

#include "formats/legacy/chronova_sectors.h"
#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/legacy_logfile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvChannelInt;

// What tells the three Chronova editions' files apart besides their sample data.
struct SChronovaEdition {
    ELogfileType type;
    std::size_t newestSessionOffset = 0; // header offset of the newest session sector
    bool keepsZeroTime = true;           // the session sector records the zero time
    // The Drag and Standard loggers never take the configuration bytes 256 to 355 from this program.
    bool protectsHardwareArea = false;
    EBankLimit bankLimit = EBankLimit::Exclusive;
    // The texts that differ: a short header, and the captions of zero setting, header and notes writes,
    // and session sector writes.
    std::string_view shortHeaderText;
    std::string_view zeroSetCaption;
    std::string_view logfileErrorCaption;
    std::string_view sessionErrorCaption;
    // What the run notes hold beyond the shared fields.
    std::span<const SNamedRunNotesField> runNotesReadings;
};

// What the three Chronova editions (Zav Iror, Drag/Sportsman, Standard) share beyond the legacy base:
// a 512-byte header and 256-byte sectors in four banks, the analog inputs' calibration records and
// four-character names in the header, and sample data read sector by sector through the chains the
// session names.
class CLgvChronovaLogfile : public CLgvLegacyLogfile {
public:
    [[nodiscard]] bool IsWritableAddress(std::int32_t address) const override;
    [[nodiscard]] std::int32_t GetTypeCode() const override;
    [[nodiscard]] std::string_view GetTypeKey() const override;

    static constexpr std::size_t kHeaderSize = 512;
    static constexpr std::size_t kLogfileNotesSize = 2304;
    static constexpr std::size_t kRunNotesSize = 2816;
    static constexpr std::size_t kNotesLinkOffset = 250; // in the header and in each session sector
    static constexpr std::size_t kZeroTimeOffset = 55;
    static constexpr std::size_t kFirstCalibrationOffset = 22;
    static constexpr std::size_t kFirstAnalogNameOffset = 356;
    static constexpr std::size_t kAnalogNameWidth = 4;

protected:
    CLgvChronovaLogfile(CLgvDocLink* document, CLgvEnvironment& env, const SChronovaEdition& edition);

    [[nodiscard]] std::unique_ptr<CSectorGeometry> MakeGeometry(std::span<const std::uint8_t> header) const override;

    // Makes session the open one: its sector read, the previous session's channels gone. False when the
    // session can not be found.
    [[nodiscard]] bool OpenSessionSector(CFile& file, std::int32_t session);

    // What the Zav Iror and Drag headers say of the shafts and switches: the RPM factors and the polarities.
    struct SShaftSetup {
        std::int32_t engineFactor = 0;
        std::int32_t driveshaftFactor = 0;
        std::int32_t inputShaftFactor = 0;
        std::array<std::int32_t, 2> switchPolarity{};
    };
    // The first steps of a Zav Iror or Drag session: its sector, the time base, the recorded zero time
    // and the run timing; then the header's shaft setup. None when the session can not be found.
    [[nodiscard]] std::optional<SShaftSetup> OpenShaftSession(CFile& file, std::int32_t session,
                                                              std::int64_t timeScale);

    [[nodiscard]] std::uint8_t HeaderByte(std::size_t offset) const { return Header()[offset]; }
    // The loggers mark a configured or recorded input with a clear bit; polarities are the bit itself.
    [[nodiscard]] static bool IsClear(std::uint8_t bits, std::uint8_t mask) { return (bits & mask) == 0; }
    [[nodiscard]] static std::int32_t BitValue(std::uint8_t bits, std::uint8_t mask)
    {
        return IsClear(bits, mask) ? 0 : 1;
    }
    [[nodiscard]] std::uint8_t SessionByte(std::size_t offset) const { return SessionSector().bytes[offset]; }

    // Analog input 1, 2, ...: its calibration record and the name the header gives it.
    [[nodiscard]] SLegacyCalibration AnalogCalibration(std::int32_t input) const;
    [[nodiscard]] std::string AnalogHeaderName(std::int32_t input) const;
    // The header name as the derived channels look for it: a first word "ACC" is the accelerometer,
    // "TRQ" the torque sensor.
    [[nodiscard]] static std::string ShownAnalogName(const std::string& headerName);
    // An analog input's channel (CID_A1 + input - 1), recorded, with the decimals of its record, which
    // is kept for the channel's readings.
    CLgvChannelInt& AddAnalogChannel(std::int32_t input, std::string name, bool present);
    // An analog reading as the input's record calibrates it for the channel AddAnalogChannel made.
    [[nodiscard]] std::int32_t AnalogValue(const CLgvChannelInt& channel, std::int32_t reading) const;

    // Reads sectors of the file for the sample decoders.
    [[nodiscard]] ChronovaSectorReader SectorReader(CFile& file);
    // The samples of the stream whose descriptor lies at offset of the session sector; a broken chain
    // is told and ends the stream with what it held.
    [[nodiscard]] std::vector<std::int32_t> ReadSessionStream(CFile& file, std::size_t descriptorOffset);
    // Reads the stream of an analog input into its channel, each reading calibrated; the number of readings.
    std::size_t ReadAnalogStream(CFile& file, std::size_t descriptorOffset, CLgvChannelInt& analog);
    // The sample data of the open run loops or leads back to the header before its end.
    void ReportDamagedSampleData();

private:
    SChronovaEdition m_edition;
    // The calibration record of each analog input, by input - 1, as its channel was added.
    std::vector<SLegacyCalibration> m_analogCalibrations;
};

} // namespace rlx
