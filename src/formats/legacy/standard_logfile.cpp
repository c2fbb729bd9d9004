/*
 * Reads sessions of the Standard Chronova edition on top of the shared Chronova logfile code,
 * which gets this edition's settings from kEdition. Opening a session reads its sector, sets the
 * timing, and takes the engine, speed and brake factors from the header. ReadChannels then creates
 * the RPM, MPH, brake and analog channels and fills each one from its stream in the session
 * sector. The run length follows from the longest stream. Zero time, run times and notes pages are
 * no-ops.
 */
#include "formats/legacy/standard_logfile.h"

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/chronova_scale.h"

#include <algorithm>

namespace rlx {

namespace {

// Header.
constexpr std::size_t kTypeByteOffset = 3;
constexpr std::size_t kEngineDivisorOffset = 11;
constexpr std::size_t kEngineTableOffset = 12;
constexpr std::size_t kSpeedFactorOffset = 13;   // 16 bits
constexpr std::size_t kBrakePolarityOffset = 18; // bit 7
// Session sector: stream descriptors.
constexpr std::size_t kEngineStreamOffset = 9;
// Each offset is where a stream descriptor sits in the session sector; analog input n's descriptor
// is at 115 + 8 * (n - 1), so input 8 is at 171.
constexpr std::size_t kSpeedStreamOffset = 41;
constexpr std::size_t kFirstAnalogStreamOffset = 115;
constexpr std::size_t kAnalogStreamStep = 8;
// The speed samples carry the brake switch.
constexpr std::int32_t kBrakeBit = 1 << 11;

// The settings the shared Chronova code reads for this edition: where the newest session link
// lies, that no zero time is kept, the exclusive bank limit, and the message captions, with
// Sportsman's logfile caption and run notes readings.
const SChronovaEdition kEdition{
    .type = ELogfileType::Standard,
    .newestSessionOffset = 201,
    .keepsZeroTime = false,
    .protectsHardwareArea = true,
    .bankLimit = EBankLimit::Exclusive,
    .shortHeaderText = "Error reading remainder of header.",
    .zeroSetCaption = {},
    .logfileErrorCaption = "Sportsman Logfile Error",
    .sessionErrorCaption = "Standard Logfile Error",
    .runNotesReadings = SportsmanRunNotesReadings(),
};

} // namespace

CLgvStandardLogfile::CLgvStandardLogfile(CLgvDocLink* document, CLgvEnvironment& env)
    : CLgvChronovaLogfile(document, env, kEdition)
{
}

bool CLgvStandardLogfile::SetZero(std::int64_t /*cursorTicks*/)
{
    // Returns false and changes no state, so callers see that no zero was set.
    return false;
}

void CLgvStandardLogfile::GetRunTimes(CFile& /*file*/, SRunTimes& /*times*/) {}

void CLgvStandardLogfile::PrintLogfileNotes(CPrintContext& /*context*/) {}

void CLgvStandardLogfile::PrintRunNotes(CPrintContext& /*context*/) {}

std::vector<std::string> CLgvStandardLogfile::RunNotesPageLines(std::span<const std::uint8_t> /*block*/) const
{
    return {};
}

std::int32_t CLgvStandardLogfile::OnOpenSession(CFile& file, std::int32_t session)
{
    // A session whose sector cannot be opened yields 0 instead of its number.
    if (!OpenSessionSector(file, session))
        return 0;
    (void)SetTimeScale(kTimeScale);
    SetZeroOffset(0);
    FillRunTiming(file);
    // These factors must be set before ReadChannels, whose pulse counts and conversion lambdas
    // read them.
    m_engineFactor = StandardEngineFactor(HeaderByte(kEngineDivisorOffset), HeaderByte(kEngineTableOffset) == 2);
    // A 16-bit big-endian header value times 4439.
    m_speedFactor = ReadBE16(Header(), kSpeedFactorOffset) * kSpeedNumerator;
    m_brakePolarity = BitValue(HeaderByte(kBrakePolarityOffset), 0x80);

    // The run length is one less than the longest stream's sample count, and 0 when every stream
    // is empty.
    SetRunLength(std::max(ReadChannels(file) - 1, 0));
    RegisterChannels();
    (void)CLgvLogfile::OnOpenSession(file, session);
    return session;
}

std::string CLgvStandardLogfile::AnalogName(std::int32_t input) const
{
    const std::uint8_t type = HeaderByte(kTypeByteOffset);
    // Only type bytes 4 and 5 take names from the header; other types get names such as "A3  ",
    // with two trailing spaces.
    return type == 4 || type == 5 ? AnalogHeaderName(input) : Sprintf("A%d  ", input);
}

std::int32_t CLgvStandardLogfile::ReadChannels(CFile& file)
{
    const std::string typeKey(GetTypeKey());

    auto& engine = AddChannel<CLgvChannelFreq>(CID_RPM, SAMP_INT, "RPM", typeKey, *this, true, true, 0, "CID_RPM",
                                               PulsesPerRev(kStandardEngineNumerator, m_engineFactor));
    const std::vector<std::int32_t> engineReadings = ReadSessionStream(file, kEngineStreamOffset);
    engine.AddConvertedSamples(engineReadings, [&](std::int32_t s) { return EngineRpmValue(s, m_engineFactor); });
    // longest keeps the largest sample count over all streams, which is the value ReadChannels
    // returns.
    std::size_t longest = engineReadings.size();

    auto& speed = AddChannel<CLgvChannelFreq>(CID_MPH, SAMP_INT, "MPH", typeKey, *this, true, true, 0, "CID_MPH",
                                              PulsesPerRev(kSpeedNumerator, m_speedFactor));
    speed.SetDecimals(1);
    auto& brake = AddChannel<CLgvChannelBool>(kBrakeCid, SAMP_BOOL, "BRK", typeKey, *this, false, true, 0,
                                              std::string(LegacyCidName(kBrakeCid)));
    // One speed stream feeds two channels: MPH converts each whole reading with the speed factor,
    // while BRK uses only bit 11 of the same reading.
    const std::vector<std::int32_t> speedReadings = ReadSessionStream(file, kSpeedStreamOffset);
    speed.AddConvertedSamples(speedReadings, [&](std::int32_t s) { return SpeedValue(s, m_speedFactor); });
    brake.AddConvertedSamples(speedReadings,
                              [&](std::int32_t s) { return SwitchState((s & kBrakeBit) != 0, m_brakePolarity); });
    longest = std::max(longest, speedReadings.size());

    for (std::int32_t input = 1; input <= kAnalogInputs; ++input) {
        CLgvChannelInt& analog = AddAnalogChannel(input, AnalogName(input), true);
        const std::size_t offset = kFirstAnalogStreamOffset + kAnalogStreamStep * static_cast<std::size_t>(input - 1);
        longest = std::max(longest, ReadAnalogStream(file, offset, analog));
    }

    // The time channel is created after every data channel has been filled.
    CreateTimeChannel("Time", kTimePattern);
    return static_cast<std::int32_t>(longest);
}

} // namespace rlx
