/*
 * Opens sessions of Veltrix logfiles on top of CLgvLegacyLogfile, which is set up with
 * kVeltrixFormat. OnOpenSession reads the session sector and derives the time base and scale from
 * the header. It then loads sensor overrides and creates one channel for each recorded input.
 * Finally it feeds those channels from the bit stream through CVeltrixFrameDecoder, one chunk of
 * frames at a time. Channels must exist before decoding, as Targets finds each input's channel by
 * its CID, and only inputs with a channel get a place in the frame layout. After loading, it warns
 * of faults, abnormal stops and read errors; it also lays out run notes pages as text lines.
 */
#include "formats/legacy/veltrix_logfile.h"

#include "channels/channel_single.h"
#include "channels/channel_var_rate.h"
#include "core/app_config.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "formats/legacy/veltrix_bit_reader.h"
#include "formats/legacy/veltrix_format.h"
#include "formats/legacy/veltrix_frame_decoder.h"
#include "platform/prompter.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace rlx {

namespace {

using veltrix::EKind;
using veltrix::SInput;

// The Veltrix offsets, sizes and message texts that the legacy base class reads headers, sessions
// and notes with; the constructor passes it on.
const SLegacyFormat kVeltrixFormat = {
    .headerSize = veltrix::kHeaderSize,
    .newestSessionOffset = veltrix::kNewestSession,
    .oldestSessionOffset = veltrix::kOldestSession,
    .logfileNotesOffset = veltrix::kLogfileNotes,
    .runNotesOffset = veltrix::kRunNotes,
    .zeroTimeOffset = veltrix::kZeroTime,
    .logfileNotesSize = veltrix::kLogfileNotesSize,
    .runNotesSize = veltrix::kRunNotesSize,
    .runNotesReadings = VeltrixRunNotesReadings(),
    .shortHeaderText = "ERROR READING remainder of header.",
    .zeroSetCaption = "Veltrix Zero Set Error",
    .logfileErrorCaption = "Veltrix Logfile Error",
    .sessionErrorCaption = "Veltrix Logfile Error",
    .notesPagesCaption = "Veltrix Logfile Notes Error",
    .logfileNotesDateLine = "  Date/Time: %s  %s",
};

// Analog inputs 17 to 20 (CID_A1 + 16 to CID_A1 + 19) are the suspension inputs that HasSuspension
// checks.
constexpr std::int32_t kFirstSuspensionCid = CID_A1 + 16;
constexpr std::int32_t kLastSuspensionCid = CID_A1 + 19;
// With this as the last analog CID, IsAnalog covers exactly kAnalogInputs CIDs from CID_A1 on.
constexpr std::int32_t kLastAnalogCid = CID_A1 + veltrix::kAnalogInputs - 1;
// The VRT value counts 55,296 per 100 of its unit.
constexpr std::int32_t kVrtDivisor = 55'296;

bool IsAnalog(std::int32_t cid)
{
    return cid >= CID_A1 && cid <= kLastAnalogCid;
}

// Numbers analog inputs from 1: CID_A1 is 1 and CID_A1 + 16 is 17.
std::int32_t AnalogNumber(std::int32_t cid)
{
    return cid - CID_A1 + 1;
}

// The settings key of an input: "CID_A%d" for every analog input, the table name for the others.
std::string CidKey(std::int32_t cid)
{
    // Example: CID_A1 + 4 gives the key "CID_A5".
    return IsAnalog(cid) ? Sprintf("CID_A%d", AnalogNumber(cid)) : std::string(LegacyCidName(cid));
}

// Decimals of the channels whose decimals do not come from a calibration.
int FixedDecimals(std::int32_t cid)
{
    // VRT shows four decimals; every other channel that reaches here shows none.
    return cid == CID_VRT ? 4 : 0;
}

} // namespace

CLgvVeltrixLogfile::CLgvVeltrixLogfile(CLgvDocLink* document, CLgvEnvironment& env)
    : CLgvLegacyLogfile(document, env, kVeltrixFormat)
{
}

CLgvVeltrixLogfile::~CLgvVeltrixLogfile() = default;

std::int32_t CLgvVeltrixLogfile::GetTypeCode() const
{
    return TypeCode(ELogfileType::Veltrix);
}

std::string_view CLgvVeltrixLogfile::GetTypeKey() const
{
    return TypeKey(ELogfileType::Veltrix);
}

// The geometry takes its block count from the one header byte at kBlockCount.
std::unique_ptr<CSectorGeometry> CLgvVeltrixLogfile::MakeGeometry(std::span<const std::uint8_t> header) const
{
    return std::make_unique<CVeltrixGeometry>(header[veltrix::kBlockCount]);
}

// Only a failure at sector 0 of the memory end block, in a session whose stop reason is one of the
// two memory-full codes, is quiet, and TellStreamEnd then says nothing. An empty session sector
// never makes a failure quiet.
bool CLgvVeltrixLogfile::IsQuietFailure(SLocation location) const
{
    const std::vector<std::uint8_t>& session = SessionSector().bytes;
    if (session.empty() || location != SLocation{veltrix::kMemoryEndBlock, 0})
        return false;
    const std::uint8_t stop = session[veltrix::kStopReason];
    return stop == veltrix::kMemoryFull1 || stop == veltrix::kMemoryFull2;
}

// An input is recorded when its enable bit in the session sector is clear and left out when it is
// set. Example: byte 0x04 with bit 2 means not recorded.
bool CLgvVeltrixLogfile::IsRecorded(std::size_t enableByte, std::int32_t enableBit) const
{
    return ((SessionSector().bytes[enableByte] >> enableBit) & 1) == 0;
}

// True as soon as any one of analog inputs 17 to 20 is recorded; the time base and the suspension
// note depend on it.
bool CLgvVeltrixLogfile::HasSuspension() const
{
    for (std::int32_t cid = kFirstSuspensionCid; cid <= kLastSuspensionCid; ++cid) {
        const SInput input = veltrix::AnalogInput(AnalogNumber(cid));
        if (IsRecorded(input.enableByte, input.enableBit))
            return true;
    }
    return false;
}

// Returns 0 and leaves the open session as it is when the session is not found; otherwise it
// closes the current session before taking the new sector.
std::int32_t CLgvVeltrixLogfile::OnOpenSession(CFile& file, std::int32_t session)
{
    std::optional<SSessionSector> sector = FindSession(file, session);
    if (!sector)
        return 0;
    CloseSession();
    SetSessionSector(std::move(*sector));
    SetCurrentSession(session);
    // Order matters: the time base needs the session sector, channel creation needs m_scale for
    // pulses per revolution and m_overrides for decimals, and decoding needs the channels, which
    // are registered only once their samples are in.
    ApplyTimeBase();
    m_scale = veltrix::Scale(Header());
    FillRunTiming(file);
    m_overrides = LoadSensorOverrides(GetEnvironment().settings, GetTypeKey());
    CreateChannels();
    DecodeFrames(file);
    RegisterChannels();
    (void)CLgvLogfile::OnOpenSession(file, session);
    TellFaultAndStop();
    return session;
}

// Both warnings show frameTicks, the super-sampling one too; the time scale is set before the
// recorded zero time is applied.
void CLgvVeltrixLogfile::ApplyTimeBase()
{
    m_timeBase = veltrix::TimeBase(Header(), HasSuspension());
    if (m_timeBase.frameTicksOdd) {
        GetPrompter().Message(Sprintf("NORM Queerseconds Per Sample = %ld.  Unexpected results may occur because "
                                      "this is not an acceptable multiple of 10!",
                                      static_cast<long>(m_timeBase.frameTicks)),
                              "CreateChannel", EIcon::Warning);
    }
    if (m_timeBase.superSampleTicksOdd) {
        GetPrompter().Message(Sprintf("NORM Queerseconds Per Sample = %ld.  Unexpected results may occur because "
                                      "this is not an acceptable multiple of 6 for Super-Sampling purposes!",
                                      static_cast<long>(m_timeBase.frameTicks)),
                              "CreateChannel", EIcon::Warning);
    }
    (void)SetTimeScale(m_timeBase.timeScale);
    ApplyRecordedZeroTime();
}

// Shown at most once for a given settings file: askedsuper is set to 1 after the message. It is
// skipped for sample files and for runs without suspension inputs.
void CLgvVeltrixLogfile::TellSuspensionOnce()
{
    if (!HasSuspension() || IsSampleFile())
        return;
    CIniFile& settings = GetEnvironment().settings;
    if (settings.GetInt("global", "askedsuper", 0) != 0)
        return;
    GetPrompter().Message(
        "NOTE: This logfile includes data for the high sample-rate\nsuspension channels.  Because of this high "
        "sample-rate,\nlogfiles will download slowly, open slowly, and draw\nslowly.  If this is a recording that "
        "YOU made, and if\nyou are NOT actually using these channels, then it is\nadvisable that you configure your "
        "Veltrix to NO LONGER\nrecord these channels.  You can always turn them back\non later if need be.  (Just "
        "because you don't have sensors\nconnected, doesn't mean the system won't record data!)\n\nI'll remember "
        "that I just mentioned this, so I won't\nbother you about it again!",
        "Veltrix Suspension Channel Alert", EIcon::Information);
    (void)settings.WriteInt("global", "askedsuper", 1);
}

// F1 and F2 have their own calibration records. Analog input n reads record n - 1 of an array of
// SLegacyCalibration::kSize-byte records at kAnalogCalibrations; for example, CID_A1 + 2 is read
// at kAnalogCalibrations + 2 * kSize.
SLegacyCalibration CLgvVeltrixLogfile::CalibrationOf(std::int32_t cid) const
{
    if (cid == CID_F1)
        return SLegacyCalibration::Read(Header(), veltrix::kF1Calibration);
    if (cid == CID_F2)
        return SLegacyCalibration::Read(Header(), veltrix::kF2Calibration);
    return SLegacyCalibration::Read(Header(), veltrix::kAnalogCalibrations +
                                                  SLegacyCalibration::kSize * static_cast<std::size_t>(cid - CID_A1));
}

// Flows take their polynomial's decimals, else 2. An analog input with a matching sensor override
// takes the override table's decimals, so the samples CalibratedSample takes from that table line
// up with them. Other analog inputs take AnalogDecimals.
int CLgvVeltrixLogfile::DecimalsOf(std::int32_t cid) const
{
    if (cid == CID_F1 || cid == CID_F2) {
        const SLegacyCalibration record = CalibrationOf(cid);
        return record.IsPolynomial() ? record.PolynomialDecimals() : 2;
    }
    if (IsAnalog(cid)) {
        const SLegacyCalibration record = CalibrationOf(cid);
        if (const SSensorOverride* sensor = FindSensorOverride(m_overrides, record))
            return sensor->tableDecimals;
        return AnalogDecimals(record, cid);
    }
    return FixedDecimals(cid);
}

// Frequency inputs get a frequency channel with their pulses per revolution and the others an
// integer channel; both are variable-rate and told whether the run is super-sampled.
void CLgvVeltrixLogfile::CreateRecordedChannel(std::int32_t cid, std::string name, std::string key, bool frequency,
                                               double pulsesPerRev)
{
    const bool super = m_timeBase.superSampled;
    CLgvChannelInt* channel = nullptr;
    if (frequency)
        channel = &AddChannel<CLgvChannelFreqVarRate>(cid, SAMP_INT, std::move(name), std::string(GetTypeKey()), *this,
                                                      true, true, 0, std::move(key), super, pulsesPerRev);
    else
        channel = &AddChannel<CLgvChannelIntVarRate>(cid, SAMP_INT, std::move(name), std::string(GetTypeKey()), *this,
                                                     true, true, 0, std::move(key), super);
    channel->SetDecimals(DecimalsOf(cid));
}

// A single-value channel holding the session's 24-bit big-endian VRT count times 100 over
// kVrtDivisor, truncated. Example: 55,296 gives 100, 82,944 gives 150 and 55,295 gives 99. The
// value is added twice, once with the flag false and once with it true.
void CLgvVeltrixLogfile::CreateVrtChannel()
{
    auto& vrt = AddChannel<CLgvChannelIntSingle>(CID_VRT, SAMP_INT, "VRT", std::string(GetTypeKey()), *this, true,
                                                 false, 0, std::string(LegacyCidName(CID_VRT)));
    vrt.SetDecimals(DecimalsOf(CID_VRT));
    const auto value =
        static_cast<std::int32_t>(std::int64_t{ReadBE24(SessionSector().bytes, veltrix::kVrt)} * 100 / kVrtDivisor);
    vrt.AddSample(value, false, 0);
    vrt.AddSample(value, true, 0);
}

// Relies on the order of FrameInputs: the first three entries are the engine, driveshaft and input
// shaft inputs, paired with names and pulses by index. The next 2 + kAnalogInputs are the flows
// and analog inputs, and the last kSwitches are the switches. Only recorded inputs get channels.
// The time, slip, VRT and derived channels follow the recorded ones.
void CLgvVeltrixLogfile::CreateChannels()
{
    const std::array<SInput, 41> inputs = veltrix::FrameInputs();
    const auto recorded = [this](const SInput& input) { return IsRecorded(input.enableByte, input.enableBit); };
    const std::size_t names[] = {veltrix::kRpmName, veltrix::kDriveshaftName, veltrix::kInputShaftName};
    const double pulses[] = {veltrix::RpmPulsesPerRev(m_scale.k1), veltrix::ShaftPulsesPerRev(m_scale.k2),
                             veltrix::ShaftPulsesPerRev(m_scale.k3)};
    for (std::size_t i = 0; i < 3; ++i) {
        if (recorded(inputs[i]))
            CreateRecordedChannel(inputs[i].cid, HeaderText(names[i], veltrix::kNameWidth), CidKey(inputs[i].cid), true,
                                  pulses[i]);
    }
    TellSuspensionOnce();
    for (const SInput& input : std::span(inputs).subspan(3, 2 + veltrix::kAnalogInputs)) {
        if (!recorded(input))
            continue;
        // F1 and F2 have their own names; analog input n takes name n - 1 of the kNameWidth-wide
        // names at kAnalogNames.
        const std::size_t nameOffset =
            input.cid == CID_F1 ? veltrix::kF1Name
            : input.cid == CID_F2
                ? veltrix::kF2Name
                : veltrix::kAnalogNames + veltrix::kNameWidth * static_cast<std::size_t>(input.cid - CID_A1);
        CreateRecordedChannel(input.cid, HeaderText(nameOffset, veltrix::kNameWidth), CidKey(input.cid), false, 0.0);
    }
    CreateTimeChannel("TIME", m_timeBase.superSampled ? kSuperSampledTimePattern : kTimePattern);
    for (std::int32_t k = 0; k < veltrix::kSwitches; ++k) {
        // Switch k is the k-th of the last kSwitches inputs and takes the k-th switch name.
        const SInput& input = inputs[inputs.size() - veltrix::kSwitches + static_cast<std::size_t>(k)];
        if (recorded(input))
            AddChannel<CLgvChannelBoolVarRate>(
                input.cid, SAMP_BOOL,
                HeaderText(veltrix::kSwitchNames + veltrix::kNameWidth * static_cast<std::size_t>(k),
                           veltrix::kNameWidth),
                std::string(GetTypeKey()), *this, true, true, 0, CidKey(input.cid), m_timeBase.superSampled);
    }
    CreateSlipChannels(true);
    CreateVrtChannel();
    CreateExtendedDerivedChannels(true);
}

// Targets follow FrameInputs order and include only inputs whose channel exists and is continuous;
// the decoder lays out its frames from exactly this order and set.
std::vector<SVeltrixTarget> CLgvVeltrixLogfile::Targets()
{
    std::vector<SVeltrixTarget> targets;
    for (const SInput& input : veltrix::FrameInputs()) {
        auto* channel = dynamic_cast<CLgvChannelContinuous*>(FindChannel(input.cid));
        if (channel == nullptr)
            continue;
        SVeltrixTarget& target = targets.emplace_back();
        target.input = input;
        target.channel = channel;
        target.integer = dynamic_cast<CLgvChannelInt*>(channel);
        switch (input.cid) {
        case CID_RPM:
            target.conversion = EVeltrixConversion::Rpm;
            target.factor = m_scale.k1;
            break;
        case CID_DRV:
            target.conversion = EVeltrixConversion::Driveshaft;
            target.factor = m_scale.k2;
            break;
        case CID_INP:
            target.conversion = EVeltrixConversion::InputShaft;
            target.factor = m_scale.k3;
            break;
        case CID_F1:
        case CID_F2:
            target.conversion = EVeltrixConversion::Flow;
            target.factor = input.cid == CID_F1 ? m_scale.k4 : m_scale.k5;
            break;
        default:
            // Any other CID is either an analog input, which is calibrated, or a switch, whose
            // factor is its polarity indexed from CID_S1.
            target.conversion = IsAnalog(input.cid) ? EVeltrixConversion::Calibrated : EVeltrixConversion::Switch;
            if (target.conversion == EVeltrixConversion::Switch)
                target.factor = m_scale.polarity[static_cast<std::size_t>(input.cid - CID_S1)];
            break;
        }
        if (target.conversion == EVeltrixConversion::Flow || target.conversion == EVeltrixConversion::Calibrated) {
            target.calibration = CalibrationOf(input.cid);
            target.sensorOverride = FindSensorOverride(m_overrides, target.calibration);
            // Decimals come from the channel, which CreateRecordedChannel set through DecimalsOf,
            // so the converted samples match what the channel shows.
            target.decimals = target.integer ? target.integer->GetDecimals() : 0;
        }
    }
    return targets;
}

// Frames are the recorded length in base positions over step, rounded up. Example: 601 positions
// with step 6 give 101 frames and a run length of 101 * 6 - 1 = 605; no frames give a run length
// of 0.
void CLgvVeltrixLogfile::DecodeFrames(CFile& file)
{
    const std::int32_t recorded = veltrix::RecordedLength(SessionSector().bytes, GetTimeScale());
    const std::int32_t step = m_timeBase.superSampled ? veltrix::kSuperSamples : 1;
    const auto& geometry = static_cast<const CVeltrixGeometry&>(*Geometry());
    const SLocation first = ReadLocation(SessionSector().bytes, veltrix::kFirstDataSector);
    CVeltrixBitReader reader(file, geometry, first);
    CVeltrixFrameDecoder decoder(Targets(), step);
    // Every frame of the recorded length counts, also one without bits (no input recorded) and one past
    // the end of the data, which holds no samples: the run keeps the length the logger recorded. Frames
    // with bits can not outnumber what the memory holds from the first data sector on, whatever length a
    // damaged session claims.
    std::int64_t frames = (std::int64_t{recorded} + step - 1) / step;
    const std::optional<std::int64_t> held = decoder.FramesHeldBy(StreamBitsInMemory(geometry, first));
    // held is none only when frames hold no bits; then the recorded count stands and nothing is
    // read.
    if (held)
        frames = std::min(frames, *held);
    decoder.ExpectFrames(frames);
    // Progress counts base positions, frames times step, the same unit the run length uses.
    CLoadProgress progress(GetPrompter(), frames * step);
    if (held)
        ReadFrames(reader, decoder, frames, progress);
    else
        // Frames without bits have nothing to read: they count all at once.
        progress.Update(frames * step);
    progress.Finish();
    // The run ends with its last frame; a run without frames still has its one position.
    SetRunLength(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(frames * step - 1, 0, std::numeric_limits<std::int32_t>::max())));
}

// Each call asks for at most kFramesPerCall frames and either returns all of them or reports the
// end, so the loop always advances or stops. The frames not read after the end keep the run length
// DecodeFrames set, but hold no samples.
void CLgvVeltrixLogfile::ReadFrames(CVeltrixBitReader& reader, CVeltrixFrameDecoder& decoder, std::int64_t frames,
                                    CLoadProgress& progress)
{
    const std::int32_t step = m_timeBase.superSampled ? veltrix::kSuperSamples : 1;
    for (std::int64_t decoded = 0; decoded < frames;) {
        const SVeltrixFramesRead read = decoder.DecodeFrames(
            reader,
            static_cast<std::int32_t>(std::min<std::int64_t>(frames - decoded, CVeltrixFrameDecoder::kFramesPerCall)));
        decoded += read.frames;
        progress.Update(decoded * step);
        if (read.ended) {
            TellStreamEnd(reader);
            return;
        }
    }
}

// Silent when the reader names no failed sector, or when the failure is the quiet memory-full end.
void CLgvVeltrixLogfile::TellStreamEnd(const CVeltrixBitReader& reader)
{
    const std::optional<SLocation>& sector = reader.FailedSector();
    if (!sector || IsQuietFailure(*sector))
        return;
    GetPrompter().Message(Sprintf("READBITS Error reading block %d:%d", sector->block, sector->sector), "ReadBits",
                          EIcon::Error);
}

// Maps the session's fault code to its text; codes 7 and 8 share one, and any code outside 1 to 8
// is unrecognized.
std::string_view CLgvVeltrixLogfile::FaultText(std::int32_t code)
{
    switch (code) {
    case 1:
        return "COP - probably RFI";
    case 2:
        return "A sample period was missed.  FL2 too fast.";
    case 3:
        return "Invalid session number (STORE_ssREAD2) - Contact Distributor";
    case 4:
        return "Invalid session number (STORE_ssREAD) - Contact Distributor";
    case 5:
        return "Invalid session number (STORE_ssA2) - Contact Distributor";
    case 6:
        return "Invalid session number (STORE_ssA) - Contact Distributor";
    case 7:
    case 8:
        return "Confusion in STORE_BITS - Contact Distributor";
    default:
        return "Unrecognized Fault";
    }
}

// Maps the session's stop reason, 0 to 7, to its text; any other value is unrecognized.
std::string_view CLgvVeltrixLogfile::StopText(std::int32_t reason)
{
    switch (reason) {
    case 0:
        return "Never Stopped - Contact Distributor";
    case 1:
        return "The power went off temporarily, check cables";
    case 2:
        return "Automatically stopped due to low RPM";
    case 3:
        return "Stopped by front panel button or PC Host";
    case 4:
        return "Stopped by record switch";
    case 5:
        return "The power went off, woke up w/ record switch off";
    case 6:
        return "Memory Full (1)";
    case 7:
        return "Memory Full (2)";
    default:
        return "Unrecognized Stop reason";
    }
}

// A fault code other than 0 and a stop reason other than kNormalStop each get their own error
// message, so both may show.
void CLgvVeltrixLogfile::TellFaultAndStop()
{
    const std::int32_t fault = SessionSector().bytes[veltrix::kFaultCode];
    const std::int32_t stop = SessionSector().bytes[veltrix::kStopReason];
    if (fault != 0)
        GetPrompter().Message(Sprintf("Warning: Fault indicator set in this session: %d\n%s", fault,
                                      std::string(FaultText(fault)).c_str()),
                              "Fault Warning", EIcon::Error);
    if (stop != veltrix::kNormalStop)
        GetPrompter().Message(Sprintf("Warning: Abnormal stop indicator set in this session: %d\n%s", stop,
                                      std::string(StopText(stop)).c_str()),
                              "Stop Warning", EIcon::Error);
}

// Builds the text lines of one run notes page. Ten lines of run fields come first, then eight rows
// of four label and value columns, then the switch 4 line and the four corner lines. The format's
// precision cuts each value to its column width.
std::vector<std::string> CLgvVeltrixLogfile::RunNotesPageLines(std::span<const std::uint8_t> block) const
{
    namespace rn = run_notes;
    namespace ln = legacy_notes;
    // f reads the text of one field from the page block.
    const auto f = [block](SRunNotesField field) { return ReadRunNotesText(block, field); };
    std::vector<std::string> lines = {
        Sprintf("  Description: %-32.32s                 Date/Time: %s %s", f(rn::kDescription).c_str(),
                f(rn::kDate).c_str(), f(rn::kTime).c_str()),
        Sprintf("        Track: %-32.32s                    Driver: %-32.32s", f(rn::kTrack).c_str(),
                f(rn::kDriver).c_str()),
        Sprintf("          Run: %-8.8s          Dens. Altd: %-16.16s   E.T. Info...", f(rn::kRun).c_str(),
                f(rn::kDensityAltitude).c_str()),
        Sprintf("         Lane: %-16.16s         ADR: %-16.16s     Dial In: %-16.16s", f(rn::kLane).c_str(),
                f(rn::kAdr).c_str(), f(rn::kDialIn).c_str()),
        Sprintf("         Temp: %-16.16s   Dew Point: %-16.16s React. Time: %-16.16s", f(rn::kTemp).c_str(),
                f(rn::kDewPoint).c_str(), f(rn::kReactionTime).c_str()),
        Sprintf("         R.H.: %-16.16s     Jetting: %-16.16s     E.T. 60: %-16.16s", f(rn::kRelativeHumidity).c_str(),
                f(rn::kJetting).c_str(), f(rn::kEt60).c_str()),
        Sprintf("    Air Press: %-16.16s      Timing: %-16.16s    E.T. 330: %-16.16s  MPH", f(rn::kAirPressure).c_str(),
                f(rn::kTiming).c_str(), f(rn::kEt330).c_str()),
        Sprintf(" Corr. Factor: %-16.16s                                  E.T. 660: %-16.16s  %-16.16s",
                f(rn::kCorrectionFactor).c_str(), f(rn::kEt660).c_str(), f(rn::kMph660).c_str()),
        Sprintf("                                                                E.T. 1000: %-16.16s",
                f(rn::kEt1000).c_str()),
        Sprintf("                                                                E.T. 1320: %-16.16s  %-16.16s",
                f(rn::kEt1320).c_str(), f(rn::kMph1320).c_str()),
    };
    struct SRow {
        const char* label;
        SRunNotesField field;
    };
    const SRow rows[] = {
        {"Engine RPM", ln::kEngineRpm},
        {"InputShft RPM", ln::kInputShaftRpm},
        {"DriveShft RPM", ln::kDriveshaftRpm},
        {"Flow 1", ln::kFlow1},
        {"Flow 2", ln::kFlow2},
        {"Switch 1", ln::Switch(1)},
        {"Switch 2", ln::Switch(2)},
        {"Switch 3", ln::Switch(3)},
    };
    // Row n shows the n-th entry of rows, temperatures Tn and Tn+8, and analog An: row 1 holds
    // Engine RPM, T1, T9 and A1, and row 8 holds Switch 3, T8, T16 and A8.
    for (int row = 1; row <= 8; ++row) {
        const SRow& first = rows[row - 1];
        lines.push_back(Sprintf("%13s:%-16.16s%13s:%-16.16s%13s:%-16.16s%13s:%-16.16s", first.label,
                                f(first.field).c_str(), Sprintf("T%d", row).c_str(), f(ln::Temperature(row)).c_str(),
                                Sprintf("T%d", row + 8).c_str(), f(ln::Temperature(row + 8)).c_str(),
                                Sprintf("A%d", row).c_str(), f(ln::Analog(row)).c_str()));
    }
    lines.push_back(Sprintf("     Switch 4:%-16.16s", f(ln::Switch(4)).c_str()));
    lines.push_back(
        Sprintf("   Left Front:%-16.16s          TPS:%-16.16s", f(ln::kLeftFront).c_str(), f(ln::kTps).c_str()));
    lines.push_back(
        Sprintf("  Right Front:%-16.16s        Accel:%-16.16s", f(ln::kRightFront).c_str(), f(ln::kAccel).c_str()));
    lines.push_back(
        Sprintf("    Left Rear:%-16.16s           G1:%-16.16s", f(ln::kLeftRear).c_str(), f(ln::kG1).c_str()));
    lines.push_back(
        Sprintf("   Right Rear:%-16.16s           G2:%-16.16s", f(ln::kRightRear).c_str(), f(ln::kG2).c_str()));
    return lines;
}

} // namespace rlx
