/*
 * Reads one session of a Drag or Sportsman logger into channels. OnOpenSession sets up the shaft
 * factors and switch polarities through OpenShaftSession first. ReadChannels then creates each
 * channel, reads its stream through the session sector's descriptor and converts the readings with
 * the chronova_scale functions. Clear bits in two header bytes mark which channels are present,
 * and the longest stream sets the run length. RunNotesPageLines lays the run notes block out as
 * fixed-width text.
 */
#include "formats/legacy/drag_logfile.h"

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/chronova_scale.h"

#include <algorithm>

namespace rlx {

namespace {

// Header.
constexpr std::size_t kConfiguredInputsOffset = 16;   // clear bit = present: 1 engine, 0 driveshaft, 2 input shaft
// Inputs 1 to 4 are tested with mask 0x80 and inputs 5 to 8 with 0x40, so each half of the analogs
// is present or absent as a whole.
constexpr std::size_t kConfiguredAnalogsOffset = 182; // clear bit = present: 7 inputs 1 to 4, 6 inputs 5 to 8
// Session sector: stream descriptors.
constexpr std::size_t kEngineStreamOffset = 9;
constexpr std::size_t kInputShaftStreamOffset = 25;
constexpr std::size_t kDriveshaftStreamOffset = 41;
constexpr std::size_t kFirstAnalogStreamOffset = 115;
// The descriptor of analog input k lies at 115 + 8 (k - 1): input 1 at 115, input 8 at 171.
constexpr std::size_t kAnalogStreamStep = 8;
// The driveshaft samples carry the switches in their top bits.
constexpr std::int32_t kSwitch1Bit = 1 << 12;
// Bits 12 and 11 lie above the eleven bits DriveshaftRpmValue keeps, so one reading yields the RPM
// and both switch states.
constexpr std::int32_t kSwitch2Bit = 1 << 11;

const SChronovaEdition kEdition{
    .type = ELogfileType::Drag,
    .newestSessionOffset = 201,
    .keepsZeroTime = true,
    .protectsHardwareArea = true,
    .bankLimit = EBankLimit::Exclusive,
    .shortHeaderText = "Error reading remainder of header.",
    .zeroSetCaption = "Sportsman Zero Set Error",
    .logfileErrorCaption = "Sportsman Logfile Error",
    .sessionErrorCaption = "Drag Logfile Error",
    .runNotesReadings = SportsmanRunNotesReadings(),
};

} // namespace

// Passes kEdition, which sets this logger's type and its error captions.
CLgvDragLogfile::CLgvDragLogfile(CLgvDocLink* document, CLgvEnvironment& env)
    : CLgvChronovaLogfile(document, env, kEdition)
{
}

std::int32_t CLgvDragLogfile::OnOpenSession(CFile& file, std::int32_t session)
{
    const std::optional<SShaftSetup> shafts = OpenShaftSession(file, session, kTimeScale);
    // A failed shaft setup returns 0 without touching m_shafts or creating any channel.
    if (!shafts)
        return 0;
    // Stored before ReadChannels, because its conversion lambdas read the factors and polarities
    // from this member.
    m_shafts = *shafts;

    // A session whose streams are all empty is a run of length 0.
    SetRunLength(std::max(ReadChannels(file) - 1, 0));
    RegisterChannels();
    (void)CLgvLogfile::OnOpenSession(file, session);
    // The session number means success; 0 means failure.
    return session;
}

std::int32_t CLgvDragLogfile::ReadChannels(CFile& file)
{
    const std::string typeKey(GetTypeKey());
    const std::uint8_t inputs = HeaderByte(kConfiguredInputsOffset);
    // A shaft channel is present when its bit in the inputs byte is clear, and its pulses per
    // revolution come from its numerator and the session's factor.
    const auto addShaft = [&](std::int32_t cid, const char* name, std::uint8_t mask, std::int32_t numerator,
                              std::int32_t factor) -> CLgvChannelFreq& {
        return AddChannel<CLgvChannelFreq>(cid, SAMP_INT, name, typeKey, *this, IsClear(inputs, mask), true, 0,
                                           std::string(LegacyCidName(cid)), PulsesPerRev(numerator, factor));
    };

    CLgvChannelFreq& engine = addShaft(CID_RPM, "Engine RPM", 0x02, kDragEngineNumerator, m_shafts.engineFactor);
    const std::vector<std::int32_t> engineReadings = ReadSessionStream(file, kEngineStreamOffset);
    engine.AddConvertedSamples(engineReadings,
                               [&](std::int32_t s) { return EngineRpmValue(s, m_shafts.engineFactor); });
    // The streams can hold different counts, and the run spans the longest of them.
    std::size_t longest = engineReadings.size();

    CLgvChannelFreq& driveshaft = addShaft(CID_DRV, "Drvshf RPM", 0x01, kShaftNumerator, m_shafts.driveshaftFactor);
    // The switches were recorded with the driveshaft.
    const bool switchesPresent = IsClear(inputs, 0x01);
    // Both switches share the driveshaft's presence bit and stream, so they get exactly as many
    // samples as the driveshaft.
    auto& switch1 =
        AddChannel<CLgvChannelBool>(CID_S1, SAMP_BOOL, "Switch 1", typeKey, *this, switchesPresent, true, 0, "CID_S1");
    auto& switch2 =
        AddChannel<CLgvChannelBool>(CID_S2, SAMP_BOOL, "Switch 2", typeKey, *this, switchesPresent, true, 0, "CID_S2");
    const std::vector<std::int32_t> driveshaftReadings = ReadSessionStream(file, kDriveshaftStreamOffset);
    driveshaft.AddConvertedSamples(driveshaftReadings,
                                   [&](std::int32_t s) { return DriveshaftRpmValue(s, m_shafts.driveshaftFactor); });
    // Example: with polarity 1, bit 12 set gives 1 and bit 12 clear gives 0; polarity 0 swaps the
    // two states.
    switch1.AddConvertedSamples(driveshaftReadings, [&](std::int32_t s) {
        return SwitchState((s & kSwitch1Bit) != 0, m_shafts.switchPolarity[0]);
    });
    switch2.AddConvertedSamples(driveshaftReadings, [&](std::int32_t s) {
        return SwitchState((s & kSwitch2Bit) != 0, m_shafts.switchPolarity[1]);
    });
    longest = std::max(longest, driveshaftReadings.size());

    CLgvChannelFreq& inputShaft = addShaft(CID_INP, "Inpshf RPM", 0x04, kShaftNumerator, m_shafts.inputShaftFactor);
    const std::vector<std::int32_t> inputShaftReadings = ReadSessionStream(file, kInputShaftStreamOffset);
    inputShaft.AddConvertedSamples(inputShaftReadings,
                                   [&](std::int32_t s) { return InputShaftRpmValue(s, m_shafts.inputShaftFactor); });
    longest = std::max(longest, inputShaftReadings.size());

    const std::uint8_t analogs = HeaderByte(kConfiguredAnalogsOffset);
    // Each of the eight inputs is created even when it is absent, and its presence is passed as a
    // flag.
    for (std::int32_t input = 1; input <= kAnalogInputs; ++input) {
        CLgvChannelInt& analog = AddAnalogChannel(input, ShownAnalogName(AnalogHeaderName(input)),
                                                  IsClear(analogs, input <= 4 ? 0x80 : 0x40));
        const std::size_t offset = kFirstAnalogStreamOffset + kAnalogStreamStep * static_cast<std::size_t>(input - 1);
        // The count ReadAnalogStream returns takes part in the longest-stream comparison.
        longest = std::max(longest, ReadAnalogStream(file, offset, analog));
    }

    CreateTimeChannel("TIME", kTimePattern);
    CreateSlipChannels(false);
    CreateExtendedDerivedChannels(false);
    // OnOpenSession turns this count into a run length of count - 1, clamped at 0, so 1200 samples
    // give 1199.
    return static_cast<std::int32_t>(longest);
}

// Each %-N.Ns pads or cuts a field to exactly N characters, so the columns line up whatever the
// field lengths.
std::vector<std::string> CLgvDragLogfile::RunNotesPageLines(std::span<const std::uint8_t> block) const
{
    namespace rn = run_notes;
    namespace ln = legacy_notes;
    // Captures the span by value, and each call reads one field's text from the block.
    const auto field = [block](SRunNotesField notesField) { return ReadRunNotesText(block, notesField); };
    // Temperatures 1 to 4 fill the right-hand column of the third to sixth lines.
    return {
        Sprintf("Description: %-32.32s             Date/Time: %s %s", field(rn::kDescription).c_str(),
                field(rn::kDate).c_str(), field(rn::kTime).c_str()),
        Sprintf("Track: %-32.32s                   Driver: %-32.32s", field(rn::kTrack).c_str(),
                field(rn::kDriver).c_str()),
        Sprintf("Run: %-8.8s                Dens. Altd: %-16.16s E.T. Info                              T1: %-16.16s",
                field(rn::kRun).c_str(), field(rn::kDensityAltitude).c_str(), field(ln::Temperature(1)).c_str()),
        Sprintf("Lane: %-16.16s       ADR: %-16.16s        Dial In: %-16.16s              T2: %-16.16s",
                field(rn::kLane).c_str(), field(rn::kAdr).c_str(), field(rn::kDialIn).c_str(),
                field(ln::Temperature(2)).c_str()),
        Sprintf("Temp: %-16.16s       Dew Point: %-16.16s  React. Time: %-16.16s          T3: %-16.16s",
                field(rn::kTemp).c_str(), field(rn::kDewPoint).c_str(), field(rn::kReactionTime).c_str(),
                field(ln::Temperature(3)).c_str()),
        Sprintf("R.H.: %-16.16s       Jetting: %-16.16s    E.T. 60:   %-16.16s            T4: %-16.16s",
                field(rn::kRelativeHumidity).c_str(), field(rn::kJetting).c_str(), field(rn::kEt60).c_str(),
                field(ln::Temperature(4)).c_str()),
        Sprintf("Air. Press: %-16.16s Timing: %-16.16s     E.T. 330:  %-16.16s MPH", field(rn::kAirPressure).c_str(),
                field(rn::kTiming).c_str(), field(rn::kEt330).c_str()),
        Sprintf("Corr. Factor: %-16.16s                            E.T. 660:  %-16.16s %-16.16s",
                field(rn::kCorrectionFactor).c_str(), field(rn::kEt660).c_str(), field(rn::kMph660).c_str()),
        Sprintf("                                                          E.T. 1000: %-16.16s",
                field(rn::kEt1000).c_str()),
        Sprintf("                                                          E.T. 1320: %-16.16s %-16.16s",
                field(rn::kEt1320).c_str(), field(rn::kMph1320).c_str()),
    };
}

} // namespace rlx
