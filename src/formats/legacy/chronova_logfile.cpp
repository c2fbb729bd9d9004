/*
 * Implements what the Chronova editions share on top of the legacy logfile base, with an
 * SChronovaEdition choosing offsets, texts, bank limit and write protection. The constructor turns
 * the edition into the base's SLegacyFormat. Derived readers then open a session sector, read the
 * shaft setup, add analog channels and pull sample streams through SectorReader. Each analog
 * input's calibration record is stored when its channel is added and looked up for every reading,
 * so AddAnalogChannel must run before that channel's samples are converted.
 */
#include "formats/legacy/chronova_logfile.h"

#include "channels/channel_int.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/chronova_scale.h"
#include "formats/legacy/chronova_stream.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <array>

namespace rlx {

namespace {

// Where the editions keep what they share, and the texts they tell it with.
SLegacyFormat ChronovaFormat(const SChronovaEdition& edition)
{
    // Logfile and run notes links share one offset, in the header and in each session sector.
    // There is no oldest-session offset, and a zero-time offset only for editions that keep it.
    return {
        .headerSize = CLgvChronovaLogfile::kHeaderSize,
        .newestSessionOffset = edition.newestSessionOffset,
        .oldestSessionOffset = std::nullopt,
        .logfileNotesOffset = CLgvChronovaLogfile::kNotesLinkOffset,
        .runNotesOffset = CLgvChronovaLogfile::kNotesLinkOffset,
        .zeroTimeOffset =
            edition.keepsZeroTime ? std::optional<std::size_t>(CLgvChronovaLogfile::kZeroTimeOffset) : std::nullopt,
        .logfileNotesSize = CLgvChronovaLogfile::kLogfileNotesSize,
        .runNotesSize = CLgvChronovaLogfile::kRunNotesSize,
        .runNotesReadings = edition.runNotesReadings,
        .shortHeaderText = edition.shortHeaderText,
        .zeroSetCaption = edition.zeroSetCaption,
        .logfileErrorCaption = edition.logfileErrorCaption,
        .sessionErrorCaption = edition.sessionErrorCaption,
        .notesPagesCaption = "Sportsman Logfile Notes Error",
        .logfileNotesDateLine = "Date/Time: %s  %s",
    };
}

} // namespace

CLgvChronovaLogfile::CLgvChronovaLogfile(CLgvDocLink* document, CLgvEnvironment& env, const SChronovaEdition& edition)
    : CLgvLegacyLogfile(document, env, ChronovaFormat(edition)), m_edition(edition)
{
}

bool CLgvChronovaLogfile::IsWritableAddress(std::int32_t address) const
{
    constexpr std::int32_t kFirstHardwareByte = 256;
    constexpr std::int32_t kLastHardwareByte = 355;
    // Example: with protection on, 256, 300 and 355 are refused while 255 and 356, where the
    // analog names start, are writable; without it every address is.
    return !m_edition.protectsHardwareArea || address < kFirstHardwareByte || address > kLastHardwareByte;
}

std::int32_t CLgvChronovaLogfile::GetTypeCode() const
{
    return TypeCode(m_edition.type);
}

std::string_view CLgvChronovaLogfile::GetTypeKey() const
{
    return TypeKey(m_edition.type);
}

std::unique_ptr<CSectorGeometry> CLgvChronovaLogfile::MakeGeometry(std::span<const std::uint8_t> header) const
{
    constexpr std::size_t kLastSectorsOffset = 4;
    std::array<std::uint8_t, CBankGeometry::kBankCount> lastSectors{};
    // One byte per bank is copied from offset 4 on, so the header must hold at least 4 +
    // kBankCount bytes.
    std::copy_n(header.begin() + kLastSectorsOffset, lastSectors.size(), lastSectors.begin());
    return std::make_unique<CBankGeometry>(lastSectors, m_edition.bankLimit);
}

bool CLgvChronovaLogfile::OpenSessionSector(CFile& file, std::int32_t session)
{
    std::optional<SSessionSector> sector = FindSession(file, session);
    // The sector is checked before CloseSession, so a missing or wrongly sized sector leaves the
    // previous session open.
    if (!sector || sector->bytes.size() != kChronovaSectorSize)
        return false;
    CloseSession();
    SetSessionSector(std::move(*sector));
    SetCurrentSession(session);
    return true;
}

SLegacyCalibration CLgvChronovaLogfile::AnalogCalibration(std::int32_t input) const
{
    // Inputs count from 1: input n's record lies kSize * (n - 1) bytes after offset 22, so input 0
    // is out of range.
    return SLegacyCalibration::Read(Header(), kFirstCalibrationOffset +
                                                  SLegacyCalibration::kSize * static_cast<std::size_t>(input - 1));
}

std::string CLgvChronovaLogfile::AnalogHeaderName(std::int32_t input) const
{
    // Input 1's name starts at 356, input 2's at 360.
    return HeaderText(kFirstAnalogNameOffset + kAnalogNameWidth * static_cast<std::size_t>(input - 1),
                      kAnalogNameWidth);
}

std::string CLgvChronovaLogfile::ShownAnalogName(const std::string& headerName)
{
    // Without a space the whole name is the first word; "ACC 2" gives "Accel" but "ACCEL" stays as
    // it is.
    const std::string firstWord = headerName.substr(0, headerName.find(' '));
    if (firstWord == "ACC")
        return "Accel";
    if (firstWord == "TRQ")
        return "Torque";
    return headerName;
}

CLgvChannelInt& CLgvChronovaLogfile::AddAnalogChannel(std::int32_t input, std::string name, bool present)
{
    const std::int32_t cid = CID_A1 + input - 1;
    auto& channel = AddChannel<CLgvChannelInt>(cid, SAMP_INT, std::move(name), std::string(GetTypeKey()), *this,
                                               present, true, 0, std::string(LegacyCidName(cid)));
    const auto index = static_cast<std::size_t>(input - 1);
    // Resizing only grows the vector, so earlier inputs' records are kept; adding input 3 first
    // gives three entries, the first two default until their inputs are added.
    if (m_analogCalibrations.size() <= index)
        m_analogCalibrations.resize(index + 1);
    m_analogCalibrations[index] = AnalogCalibration(input);
    channel.SetDecimals(AnalogDecimals(m_analogCalibrations[index], cid));
    return channel;
}

std::int32_t CLgvChronovaLogfile::AnalogValue(const CLgvChannelInt& channel, std::int32_t reading) const
{
    // at() throws std::out_of_range for a channel whose record was never stored.
    return CalibrateReading(m_analogCalibrations.at(static_cast<std::size_t>(channel.GetCid() - CID_A1)), reading,
                            channel.GetDecimals());
}

ChronovaSectorReader CLgvChronovaLogfile::SectorReader(CFile& file)
{
    // The reader holds this and file by reference, so it must not outlive either.
    return [this, &file](SLocation location, std::span<std::uint8_t, kChronovaSectorSize> buffer) {
        return SeekAndRead(file, location.block, location.sector, buffer, false);
    };
}

std::vector<std::int32_t> CLgvChronovaLogfile::ReadSessionStream(CFile& file, std::size_t descriptorOffset)
{
    const SStreamDescriptor descriptor = ReadStreamDescriptor(SessionSector().bytes, descriptorOffset);
    SStreamResult stream = ReadStream(descriptor, ChainBound(file), SectorReader(file));
    // A broken chain is told, and the samples read before it are still returned.
    if (stream.end == EStreamEnd::BrokenChain)
        ReportDamagedSampleData();
    return std::move(stream.samples);
}

std::size_t CLgvChronovaLogfile::ReadAnalogStream(CFile& file, std::size_t descriptorOffset, CLgvChannelInt& analog)
{
    const std::vector<std::int32_t> readings = ReadSessionStream(file, descriptorOffset);
    analog.AddConvertedSamples(readings, [&](std::int32_t reading) { return AnalogValue(analog, reading); });
    return readings.size();
}

void CLgvChronovaLogfile::ReportDamagedSampleData()
{
    GetPrompter().Message(Sprintf("ERROR: This logfile is damaged.\nThe data of run %d does not lead to its end.\n"
                                  "The samples read up to there are shown.",
                                  SessionSector().Number()),
                          "Read Samples", EIcon::Error);
}

std::optional<CLgvChronovaLogfile::SShaftSetup> CLgvChronovaLogfile::OpenShaftSession(CFile& file, std::int32_t session,
                                                                                      std::int64_t timeScale)
{
    constexpr std::size_t kEngineDivisorOffset = 11;
    constexpr std::size_t kEngineTableOffset = 12;
    constexpr std::size_t kInputShaftPulsesOffset = 13;
    constexpr std::size_t kDriveshaftPulsesOffset = 14;
    constexpr std::size_t kSwitchesOffset = 18; // bit 7 switch 1, bit 6 switch 2

    // When the session is missing nothing else is touched; time scale and timing are set only
    // after its sector is open.
    if (!OpenSessionSector(file, session))
        return std::nullopt;
    (void)SetTimeScale(timeScale);
    ApplyRecordedZeroTime();
    FillRunTiming(file);
    // Example: a switch byte of 0x80 gives polarities {1, 0} and 0xC0 gives {1, 1}.
    const std::uint8_t switches = HeaderByte(kSwitchesOffset);
    return SShaftSetup{
        .engineFactor = DragEngineFactor(HeaderByte(kEngineDivisorOffset), HeaderByte(kEngineTableOffset) == 2),
        .driveshaftFactor = ShaftFactor(HeaderByte(kDriveshaftPulsesOffset)),
        .inputShaftFactor = ShaftFactor(HeaderByte(kInputShaftPulsesOffset)),
        .switchPolarity = {BitValue(switches, 0x80), BitValue(switches, 0x40)},
    };
}

} // namespace rlx
