/*
 * Opens one recorded session of this logger edition's logfile on top of CLgvChronovaLogfile.
 * OnOpenSession stores the shaft setup in m_shafts first, because CreateChannels and SampleValue
 * both read it. CreateChannels then fills rowChannels in the row order the frame decoder reports,
 * so it has to run before DecodeFrames. DecodeFrames passes each decoded reading through
 * SampleValue into its channel. After that the run length is set, the channels are registered and
 * a nonzero fault word is reported.
 */
#include "formats/legacy/drag_pro_logfile.h"

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/chronova_scale.h"
#include "formats/legacy/drag_pro_frames.h"
#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

// Header.
constexpr std::size_t kConfiguredInputsOffset = 16; // clear bit = present: 1 engine, 0 driveshaft, 2 input shaft
// Header byte whose bits mark the analog inputs; as with the shaft inputs, a clear bit means
// present, and AnalogMask picks the bit for an input.
constexpr std::size_t kConfiguredAnalogsOffset = 230;
// Session sector.
constexpr std::size_t kLastDataByteOffset = 9;
// Offsets 10 and 12 each hold a block:sector location decoded by ReadLocation, handed to the frame
// decoder as its final and first data sectors.
constexpr std::size_t kFinalDataSectorOffset = 10;
constexpr std::size_t kFirstDataSectorOffset = 12;
// Big-endian 16-bit word; any nonzero value makes WarnOfFault show it.
constexpr std::size_t kFaultWordOffset = 69;
// Four bytes that RecordedFrameCount reads as hours, minutes, seconds and a fourth byte that it
// halves into frames.
constexpr std::size_t kDurationOffset = 71;

// Edition settings passed to the base class by the constructor; nothing else in this file reads
// them directly.
const SChronovaEdition kEdition{
    .type = ELogfileType::DragPro,
    .newestSessionOffset = 243,
    .keepsZeroTime = true,
    .protectsHardwareArea = false,
    .bankLimit = EBankLimit::Inclusive,
    .shortHeaderText = "ERROR READING remainder of header.",
    .zeroSetCaption = "Zav Iror Zero Set Error",
    .logfileErrorCaption = "Zav Iror Logfile Error",
    .sessionErrorCaption = "Zav Iror Logfile Error",
    .runNotesReadings = ZavIrorRunNotesReadings(),
};

// Bit of the analog inputs' configuration byte (header 230, session 18) that covers input 1 to 13.
std::uint8_t AnalogMask(std::int32_t input)
{
    // Inputs 1 to 4 all test 0x80 and inputs 5 to 8 all test 0x40, while inputs 9 to 13 each get
    // their own bit from 0x10 down: input 11 gives 0x10 >> 2 = 0x04.
    if (input <= 4)
        return 0x80;
    if (input <= 8)
        return 0x40;
    return static_cast<std::uint8_t>(0x10 >> (input - 9));
}

} // namespace

CLgvDragProLogfile::CLgvDragProLogfile(CLgvDocLink* document, CLgvEnvironment& env)
    : CLgvChronovaLogfile(document, env, kEdition)
{
}

// Returns session when it opened, or 0 when the shaft setup could not be read, in which case no
// channel is created.
std::int32_t CLgvDragProLogfile::OnOpenSession(CFile& file, std::int32_t session)
{
    const std::optional<SShaftSetup> shafts = OpenShaftSession(file, session, kTimeScale);
    if (!shafts)
        return 0;
    // Kept for the whole session: CreateChannels reads the polarities and factors once, and
    // SampleValue reads them again for every reading.
    m_shafts = *shafts;

    // Indexed by the row number the decoder passes back, so this order must match the decoder's
    // frame table.
    std::vector<CLgvChannelContinuous*> rowChannels;
    CreateChannels(rowChannels);
    // The smaller of the recorded and the decoded frame counts wins, and the run length is the
    // index of the last frame: 3105 recorded and 3000 decoded give 2999.
    const std::int32_t frames = DecodeFrames(file, rowChannels);
    // A session that decoded no frame is an empty run, not one that ends before it starts.
    SetRunLength(std::max(std::min(RecordedFrameCount(), frames) - 1, 0));
    RegisterChannels();
    (void)CLgvLogfile::OnOpenSession(file, session);
    // The fault is only reported; the session stays open and is returned.
    WarnOfFault();
    return session;
}

std::int32_t CLgvDragProLogfile::RecordedFrameCount() const
{
    const std::span<const std::uint8_t> duration = std::span(SessionSector().bytes).subspan(kDurationOffset, 4);
    // Example: duration bytes 0, 1, 2, 10 give ((0*60 + 1)*60 + 2)*50 + 10/2 = 3105 frames.
    const std::int32_t frames = ((duration[0] * 60 + duration[1]) * 60 + duration[2]) * 50 + duration[3] / 2;
    // A zero duration means none was recorded, so 180,000 frames are tried instead.
    return frames == 0 ? kFramesWithoutDuration : frames;
}

// Rows follow this order: 0 and 1 are the switches, 2 to 4 the engine, driveshaft and input shaft,
// and 5 to 17 the analog inputs 1 to 13. The time and derived channels added last get no row.
void CLgvDragProLogfile::CreateChannels(std::vector<CLgvChannelContinuous*>& rowChannels)
{
    const std::string typeKey(GetTypeKey());
    // A switch is present when its polarity bit is set.
    rowChannels.push_back(&AddChannel<CLgvChannelBool>(CID_S1, SAMP_BOOL, "Switch 1", typeKey, *this,
                                                       m_shafts.switchPolarity[0] != 0, true, 0, "CID_S1"));
    rowChannels.push_back(&AddChannel<CLgvChannelBool>(CID_S2, SAMP_BOOL, "Switch 2", typeKey, *this,
                                                       m_shafts.switchPolarity[1] != 0, true, 0, "CID_S2"));

    // Bit 0x02 is the engine, 0x01 the driveshaft and 0x04 the input shaft. A shaft is present
    // when its bit is clear.
    const std::uint8_t inputs = HeaderByte(kConfiguredInputsOffset);
    const struct {
        std::int32_t cid;
        const char* name;
        std::uint8_t mask;
        std::int32_t numerator;
        std::int32_t factor;
    } shafts[] = {
        {CID_RPM, "Engine RPM", 0x02, kDragEngineNumerator, m_shafts.engineFactor},
        {CID_DRV, "Drvshf RPM", 0x01, kShaftNumerator, m_shafts.driveshaftFactor},
        {CID_INP, "Inpshf RPM", 0x04, kShaftNumerator, m_shafts.inputShaftFactor},
    };
    for (const auto& shaft : shafts)
        rowChannels.push_back(&AddChannel<CLgvChannelFreq>(
            shaft.cid, SAMP_INT, shaft.name, typeKey, *this, IsClear(inputs, shaft.mask), true, 0,
            std::string(LegacyCidName(shaft.cid)), PulsesPerRev(shaft.numerator, shaft.factor)));

    const std::uint8_t analogs = HeaderByte(kConfiguredAnalogsOffset);
    for (std::int32_t input = 1; input <= kAnalogInputs; ++input)
        rowChannels.push_back(
            &AddAnalogChannel(input, ShownAnalogName(AnalogHeaderName(input)), IsClear(analogs, AnalogMask(input))));

    CreateTimeChannel("TIME", kTimePattern);
    CreateSlipChannels(false);
    CreateExtendedDerivedChannels(false);
}

std::int32_t CLgvDragProLogfile::DecodeFrames(CFile& file, const std::vector<CLgvChannelContinuous*>& rowChannels)
{
    SDragProFrameSource source;
    source.recorded = {SessionByte(SDragProRecorded::kInputsOffset), SessionByte(SDragProRecorded::kAnalogsOffset)};
    source.first = ReadLocation(SessionSector().bytes, kFirstDataSectorOffset);
    source.final = ReadLocation(SessionSector().bytes, kFinalDataSectorOffset);
    source.lastDataByte = SessionByte(kLastDataByteOffset);
    source.demonstration = file.Path().find(kDemonstrationName) != std::string::npos;
    // A frame of a session that records nothing holds no bits, yet counts all the same.
    source.frameCount = RecordedFrameCount();

    // Progress is measured against the recorded frame count, so a decode that stops early only
    // reaches 100% through Finish.
    CLoadProgress progress(GetPrompter(), source.frameCount);
    const SDragProDecodeResult result = DecodeDragProFrames(
        source, ChainBound(file), SectorReader(file), [&](std::size_t row, std::int32_t reading, std::int32_t frame) {
            CLgvChannelContinuous& channel = *rowChannels[row];
            channel.AddSample(SampleValue(channel, reading), false, frame);
            progress.Update(frame);
        });
    progress.Finish();
    ReportDecodeStop(result);
    return result.frames;
}

std::int32_t CLgvDragProLogfile::SampleValue(const CLgvChannelContinuous& channel, std::int32_t reading) const
{
    // Switch readings count only as zero or nonzero before the polarity is applied, and each shaft
    // reading is converted with its own shaft's factor.
    switch (channel.GetCid()) {
    case CID_S1:
        return SwitchState(reading != 0, m_shafts.switchPolarity[0]);
    case CID_S2:
        return SwitchState(reading != 0, m_shafts.switchPolarity[1]);
    case CID_RPM:
        return EngineRpmValue(reading, m_shafts.engineFactor);
    case CID_DRV:
        return DriveshaftRpmValue(reading, m_shafts.driveshaftFactor);
    case CID_INP:
        return InputShaftRpmValue(reading, m_shafts.inputShaftFactor);
    default:
        break;
    }
    // Every other row is an analog input, and the cast relies on those channels being
    // CLgvChannelInt.
    return AnalogValue(static_cast<const CLgvChannelInt&>(channel), reading);
}

void CLgvDragProLogfile::ReportDecodeStop(const SDragProDecodeResult& result)
{
    // Only three stops produce a message: a zero next-block link and a phase mismatch name the
    // block:sector where decoding stopped, and a chain loop goes through ReportDamagedSampleData.
    switch (result.stop) {
    case EDragProStop::ZeroLink:
        GetPrompter().Message(
            Sprintf("INVALID INDEX (0) to next block from block %d:%d", result.location.block, result.location.sector),
            "LocateBits", EIcon::Error);
        break;
    case EDragProStop::InvalidPhase:
        GetPrompter().Message(Sprintf("INVALID PHASE reading block %d:%d (got %d, expected %d)", result.location.block,
                                      result.location.sector, result.gotPhase, result.expectedPhase),
                              "LocateBits", EIcon::Error);
        break;
    case EDragProStop::ChainLoop:
        ReportDamagedSampleData();
        break;
    case EDragProStop::FrameCount:
    case EDragProStop::DataEnd:    // the recording ends where its data does
    case EDragProStop::ReadFailed: // told by the read
        break;
    }
}

void CLgvDragProLogfile::WarnOfFault()
{
    // Example: bytes 0x01 0x2A at offsets 69 and 70 read as 0x012A and are shown as 012a.
    const std::uint16_t fault = ReadBE16(SessionSector().bytes, kFaultWordOffset);
    if (fault != 0)
        GetPrompter().Message(Sprintf("Warning: Fault indicator set in this session: %04x", fault), "Fault Warning",
                              EIcon::Error);
}

// %-N.Ns pads or cuts each field to exactly N characters, so a long entry never shifts the columns
// after it.
std::vector<std::string> CLgvDragProLogfile::RunNotesPageLines(std::span<const std::uint8_t> block) const
{
    namespace rn = run_notes;
    namespace ln = legacy_notes;
    const auto field = [block](SRunNotesField notesField) { return ReadRunNotesText(block, notesField); };
    return {
        Sprintf("Description: %-32.32s             Date/Time: %s %s", field(rn::kDescription).c_str(),
                field(rn::kDate).c_str(), field(rn::kTime).c_str()),
        Sprintf("Track: %-32.32s                   Driver: %-32.32s", field(rn::kTrack).c_str(),
                field(rn::kDriver).c_str()),
        Sprintf("Run: %-8.8s                Dens. Altd: %-16.16s E.T. Info                    P1: %-16.16sT1: "
                "%-16.16s ",
                field(rn::kRun).c_str(), field(rn::kDensityAltitude).c_str(), field(ln::Pressure(1)).c_str(),
                field(ln::Temperature(1)).c_str()),
        Sprintf("Lane: %-16.16s       ADR: %-16.16s        Dial In: %-16.16s    P2: %-16.16sT2: %-16.16s",
                field(rn::kLane).c_str(), field(rn::kAdr).c_str(), field(rn::kDialIn).c_str(),
                field(ln::Pressure(2)).c_str(), field(ln::Temperature(2)).c_str()),
        Sprintf("Temp: %-16.16s       Dew Point: %-16.16s  React. Time: %-16.16sP3: %-16.16sT3: %-16.16s",
                field(rn::kTemp).c_str(), field(rn::kDewPoint).c_str(), field(rn::kReactionTime).c_str(),
                field(ln::Pressure(3)).c_str(), field(ln::Temperature(3)).c_str()),
        Sprintf("R.H.: %-16.16s       Jetting: %-16.16s    E.T. 60:   %-16.16s                      T4: %-16.16s",
                field(rn::kRelativeHumidity).c_str(), field(rn::kJetting).c_str(), field(rn::kEt60).c_str(),
                field(ln::Temperature(4)).c_str()),
        Sprintf("Air Press: %-16.16s  Timing: %-16.16s     E.T. 330:  %-16.16s  MPH                 T5: %-16.16s",
                field(rn::kAirPressure).c_str(), field(rn::kTiming).c_str(), field(rn::kEt330).c_str(),
                field(ln::Temperature(5)).c_str()),
        Sprintf("Corr. Factor: %-16.16s                            E.T. 660:  %-16.16s  %-16.16s    T6: %-16.16s",
                field(rn::kCorrectionFactor).c_str(), field(rn::kEt660).c_str(), field(rn::kMph660).c_str(),
                field(ln::Temperature(6)).c_str()),
        Sprintf("                                                          E.T. 1000: %-16.16s                      "
                "T7: %-16.16s",
                field(rn::kEt1000).c_str(), field(ln::Temperature(7)).c_str()),
        Sprintf("                                                          E.T. 1320: %-16.16s  %-16.16s    T8: "
                "%-16.16s",
                field(rn::kEt1320).c_str(), field(rn::kMph1320).c_str(), field(ln::Temperature(8)).c_str()),
    };
}

} // namespace rlx
