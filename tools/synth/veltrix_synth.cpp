/*
 * Builds a Veltrix memory image together with the values that decoding it must give.
 * SynthesizeVeltrix appends sectors to CImage in order: header, logfile notes, then for each run a
 * session sector, its packed frame data and its run notes. A session sector is appended as a
 * placeholder and copied back in place once its data and notes locations are known; the header is
 * copied over the first sector last, after the oldest and newest session locations and the block
 * count are set. For each run, CRunWriter samples a CPassModel at 200 frames per second for each
 * enabled input, writes raw readings through CVeltrixBitWriter and records the expected decoded
 * samples in SVeltrixRunTruth. One CSynthNoise seeded from the options fills every unused byte, so
 * any added or removed draw shifts all later bytes.
 */
#include "synth/veltrix_synth.h"

#include "core/byte_order.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/legacy_logfile.h"
#include "formats/legacy/legacy_notes.h"
#include "formats/legacy/veltrix_format.h"
#include "formats/legacy/veltrix_scale.h"
#include "synth/pass_model.h"
#include "synth/synth_noise.h"
#include "synth/veltrix_bit_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rlx {

namespace {

using veltrix::EKind;
using veltrix::SInput;

constexpr std::size_t kSectorSize = CVeltrixGeometry::kSectorSize;
// Clock dividers 108 x 16 x 16: 200 frames per second, 60,000 ticks per frame (10,000 super-sampled).
constexpr std::uint16_t kDividerA = 108;
constexpr std::uint8_t kDividerB = 16;
constexpr std::uint8_t kDividerC = 16;
// A frame's time in seconds is its index / 200, so frame 300 is at 1.5 s.
constexpr double kFramesPerSecond = 200.0;
// 204 readings per volt: 0.5 V is 102 and 5 V is 1020.
constexpr double kReadingsPerVolt = 1020.0 / 5.0;
// Clamp limits for analog readings, shaft and flow counts, and suspension samples.
constexpr std::int32_t kLargest10Bits = 1023;
constexpr std::int32_t kLargest13Bits = 8191;
constexpr std::int32_t kLargest8Bits = 255;
// Switch 3 (the second shift solenoid) is wired to read 0 when on.
constexpr std::uint8_t kSwitchPolarityBits = 0b0100;

using TSensorVolts = double (*)(const CPassModel& model, double t);

// The names the derived channels find the shafts by, and the switches.
constexpr std::array<const char*, 3> kShaftNames = {"Engine RPM", "Drvshf RPM", "Inpshf RPM"};
// Indexed by cid - CID_S1, so the order must follow the switch cids.
constexpr std::array<const char*, 4> kSwitchNames = {"TRANSBRAKE", "SHIFT 1", "SHIFT 2", "RECORD"};

// A recorded analog or flow input: its name, its calibration record and what its sensor puts out.
struct SSynthInput {
    std::int32_t cid;
    const char* name;
    SLegacyCalibration calibration;
    // Null for the flow input, whose count WriteInput derives directly; it is called only for
    // analog inputs.
    TSensorVolts volts;
};

// Parameters come in the order b, c, e, a, d, so most inputs can give just the first two.
SLegacyCalibration Linear(std::uint16_t flags, std::int32_t b, std::int32_t c, std::int16_t e = 0, std::int16_t a = 0,
                          std::int16_t d = 0)
{
    SLegacyCalibration record;
    record.flags = flags;
    record.b = b;
    record.c = c;
    record.e = e;
    record.a = a;
    record.d = d;
    return record;
}

constexpr std::uint16_t kPolynomial1 = 0x8001; // polynomial, one decimal
constexpr std::uint16_t kPolynomial2 = 0x8002;
constexpr std::uint16_t kRational = 0x0000;

// Volts of a 0.5 to 4.5 V sensor spanning 0 to full.
double SpanVolts(double value, double full)
{
    // 0 reads 0.5 V, full reads 4.5 V; 50 of a 100 PSI span gives 0.5 + 2.0 = 2.5 V.
    return 0.5 + 4.0 * value / full;
}

// The inputs of the pass, with calibrations that read the sensors back in their units: pressures from
// 0.5-4.5 V transducers, exhaust temperatures at 400 degrees per volt, the battery through a 4:1
// divider, the accelerometer at 1 g per volt around 2.5 V and shock travel at 20 mm per volt.
std::vector<SSynthInput> SynthInputs()
{
    // The flow input comes first and the rest are analog slots by cid - CID_A1, including slots
    // 16..20 beyond A8; MakeHeader and WriteEnableBits index by those offsets.
    return {
        {CID_F1, "FUEL FLOW", Linear(kPolynomial1, 20 * 65536, 0), nullptr},
        {CID_A1, "OIL PSI", Linear(kPolynomial1, 80314, -8'192'000),
         [](const CPassModel& m, double t) { return SpanVolts(m.OilPsi(t), 100.0); }},
        {CID_A2, "FUEL PSI", Linear(kRational, 8031, -819'200),
         [](const CPassModel& m, double t) { return SpanVolts(m.FuelPsi(t), 100.0); }},
        {CID_A3, "TRANS PSI", Linear(kPolynomial1, 160'629, -16'384'000, 0, 419),
         [](const CPassModel& m, double t) { return SpanVolts(m.TransmissionPsi(t), 200.0); }},
        {CID_A4, "TPS", Linear(kRational, 8031, -819'200),
         [](const CPassModel& m, double t) { return SpanVolts(m.ThrottlePercent(t), 100.0); }},
        {CID_A5, "EGT 1", Linear(kRational, 1'284'506, 5'138'022, -4, 0, 2),
         [](const CPassModel& m, double t) { return m.ExhaustF(1, t) / 400.0; }},
        {CID_A6, "EGT 2", Linear(kRational, 1'284'506, 5'138'022, -4, 0, 2),
         [](const CPassModel& m, double t) { return m.ExhaustF(2, t) / 400.0; }},
        {CID_A7, "CONV PSI", Linear(kRational, 803'144, -81'920'000),
         [](const CPassModel& m, double t) { return SpanVolts(m.ConverterChargePsi(t), 100.0); }},
        {CID_A8, "BATTERY", Linear(kRational, 12'850, 0),
         [](const CPassModel& m, double t) { return m.BatteryVolts(t) / 4.0; }},
        {CID_A1 + 16, "LF SHOCK", Linear(kPolynomial1, 64'251, 0),
         [](const CPassModel& m, double t) { return m.SpareVolts(1, t); }},
        {CID_A1 + 17, "RF SHOCK", Linear(kPolynomial1, 64'251, 0),
         [](const CPassModel& m, double t) { return m.SpareVolts(2, t); }},
        {CID_A1 + 18, "LR SHOCK", Linear(kPolynomial1, 64'251, 0),
         [](const CPassModel& m, double t) { return m.SpareVolts(3, t); }},
        {CID_A1 + 19, "RR SHOCK", Linear(kPolynomial1, 64'251, 0),
         [](const CPassModel& m, double t) { return m.SpareVolts(4, t); }},
        {CID_A1 + 20, "Accel", Linear(kPolynomial2, 32'125, -16'384'000),
         [](const CPassModel& m, double t) { return 2.5 + m.AccelG(t); }},
    };
}

// The memory image, sector by sector.
class CImage {
public:
    // Keeps a reference, so the noise generator must outlive the image.
    explicit CImage(CSynthNoise& noise) : m_noise(noise) {}

    // Appends sectors holding bytes (the last one filled with noise); the location of the first.
    SLocation Append(std::span<const std::uint8_t> bytes, std::size_t bytesPerSector = kSectorSize)
    {
        const SLocation first = Next();
        // The start == 0 clause gives an empty span one sector of noise; the break then ends the
        // loop.
        for (std::size_t start = 0; start < bytes.size() || start == 0; start += bytesPerSector) {
            // Each sector is noise first and data is copied over it, so the bytes past
            // bytesPerSector in each sector, and the tail of the last one, stay noise.
            std::vector<std::uint8_t> sector(kSectorSize);
            for (std::uint8_t& byte : sector)
                byte = static_cast<std::uint8_t>(m_noise.NextBits());
            // The inner min keeps the subtraction from wrapping; 1000 bytes at 400 per sector copy
            // 400, 400 and 200.
            const std::size_t count = std::min(bytesPerSector, bytes.size() - std::min(start, bytes.size()));
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), count, sector.begin());
            m_bytes.insert(m_bytes.end(), sector.begin(), sector.end());
            if (bytes.empty())
                break;
        }
        return first;
    }
    SLocation Next() const
    {
        // Location of the next sector to be appended: sector index 2 × kSectorsPerBlock + 3 is
        // block 2, sector 3.
        const std::size_t sector = m_bytes.size() / kSectorSize;
        return {static_cast<std::int32_t>(sector / CVeltrixGeometry::kSectorsPerBlock),
                static_cast<std::int32_t>(sector % CVeltrixGeometry::kSectorsPerBlock)};
    }
    // Mutable so that session sectors and the header can be patched in place after later sectors
    // exist.
    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

private:
    CSynthNoise& m_noise;
    std::vector<std::uint8_t> m_bytes;
};

void WriteName(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view name)
{
    // Names are padded with spaces to kNameWidth and cut off if longer.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), veltrix::kNameWidth, std::uint8_t{' '});
    std::copy_n(name.begin(), std::min(name.size(), veltrix::kNameWidth),
                bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::size_t AnalogOffset(std::size_t base, std::size_t width, std::int32_t cid)
{
    // Slot cid - CID_A1: cid CID_A1 + 2 sits at base + 2 × width. The cid must not be below
    // CID_A1.
    return base + width * static_cast<std::size_t>(cid - CID_A1);
}

std::vector<std::uint8_t> MakeHeader(CSynthNoise& noise, const std::vector<SSynthInput>& inputs)
{
    // Noise first, then the fields below overwrite their offsets.
    std::vector<std::uint8_t> header(veltrix::kHeaderSize);
    for (std::uint8_t& byte : header)
        byte = static_cast<std::uint8_t>(noise.NextBits()); // fields this program keeps as they are
    header[3] = veltrix::kTypeByte;
    header[veltrix::kRpmDivisor] = 8; // a V8 ignition: four pulses per revolution
    header[veltrix::kRpmTable] = 0;
    header[veltrix::kInputShaftPulses] = 2;
    header[veltrix::kDriveshaftPulses] = 4;
    header[veltrix::kSwitchPolarity] = kSwitchPolarityBits;
    WriteName(header, veltrix::kRpmName, kShaftNames[0]);
    WriteName(header, veltrix::kDriveshaftName, kShaftNames[1]);
    WriteName(header, veltrix::kInputShaftName, kShaftNames[2]);
    WriteName(header, veltrix::kF2Name, "FLOW 2");
    for (std::size_t k = 0; k < kSwitchNames.size(); ++k)
        WriteName(header, veltrix::kSwitchNames + veltrix::kNameWidth * k, kSwitchNames[k]);
    // Every analog slot first gets a default name A1, A2, … and an identity rational calibration
    // (65536, 0). The loop at the end then overwrites the slots of the synthesised inputs, so it
    // has to come after this one.
    for (std::int32_t n = 1; n <= veltrix::kAnalogInputs; ++n) {
        const std::int32_t cid = CID_A1 + n - 1;
        WriteName(header, AnalogOffset(veltrix::kAnalogNames, veltrix::kNameWidth, cid), Sprintf("A%d", n));
        Linear(kRational, 65536, 0).Write(header, AnalogOffset(veltrix::kAnalogCalibrations, 16, cid));
    }
    // The divider is stored big-endian.
    WriteBE16(header, veltrix::kClockDividerA, kDividerA);
    header[veltrix::kClockDividerB] = kDividerB;
    header[veltrix::kClockDividerC] = kDividerC;
    header[veltrix::kF1Pulses] = 100;
    header[veltrix::kF2Pulses] = 0;
    Linear(kRational, 65536, 0).Write(header, veltrix::kF2Calibration);
    // Flow goes to the F1 fields, every other input to its analog slot.
    for (const SSynthInput& input : inputs) {
        if (input.cid == CID_F1) {
            WriteName(header, veltrix::kF1Name, input.name);
            input.calibration.Write(header, veltrix::kF1Calibration);
        } else {
            WriteName(header, AnalogOffset(veltrix::kAnalogNames, veltrix::kNameWidth, input.cid), input.name);
            input.calibration.Write(header, AnalogOffset(veltrix::kAnalogCalibrations, 16, input.cid));
        }
    }
    return header;
}

// Session sector bytes 15 to 19: a clear bit says recorded.
void WriteEnableBits(std::span<std::uint8_t> session, const std::vector<SSynthInput>& inputs, bool suspension)
{
    // All ones means nothing is recorded; the code below clears the bits of recorded inputs.
    std::fill_n(session.begin() + static_cast<std::ptrdiff_t>(veltrix::kEnableBits), 5, std::uint8_t{0xFF});
    // Engine, driveshaft, input shaft, F1 and the switches; F2 is not recorded.
    session[veltrix::kEnableBits] = 0b0000'1110;
    for (const SSynthInput& input : inputs) {
        if (input.cid == CID_F1)
            continue;
        // AnalogInput takes the one-based analog number, so CID_A1 is 1.
        const SInput frameInput = veltrix::AnalogInput(input.cid - CID_A1 + 1);
        // Inputs of the Suspension frame kind are recorded only when the suspension option is on.
        if (frameInput.kind == EKind::Suspension && !suspension)
            continue;
        session[frameInput.enableByte] &= static_cast<std::uint8_t>(~(1u << frameInput.enableBit));
    }
}

void WriteTime(std::span<std::uint8_t> session, std::size_t offset, std::int64_t hundredths)
{
    // Hours, minutes, seconds and hundredths, one byte each: 12345 hundredths is 0, 2, 3, 45.
    session[offset] = static_cast<std::uint8_t>(hundredths / 360'000);
    session[offset + 1] = static_cast<std::uint8_t>(hundredths % 360'000 / 6'000);
    session[offset + 2] = static_cast<std::uint8_t>(hundredths % 6'000 / 100);
    session[offset + 3] = static_cast<std::uint8_t>(hundredths % 100);
}

std::int32_t Clamp(double value, std::int32_t largest)
{
    // Rounds to nearest, then limits to 0..largest, so a negative value records 0.
    return std::clamp(static_cast<std::int32_t>(std::lround(value)), 0, largest);
}

// Produces the frames of one run and the samples decoding them must give.
class CRunWriter {
public:
    CRunWriter(std::span<const std::uint8_t> header, const std::vector<SSynthInput>& inputs,
               std::span<const std::uint8_t> session, std::uint32_t seed)
        : m_model(seed), m_noise(seed * 7919u + 17u), m_scale(veltrix::Scale(header)), m_session(session)
    {
        // Indexed by cid; every synthesised cid must be below 64.
        for (const SSynthInput& input : inputs)
            m_inputs[static_cast<std::size_t>(input.cid)] = &input;
    }

    void Write(std::int64_t frames, SVeltrixRunTruth& truth)
    {
        // One truth channel per enabled input, in FrameInputs order. The frame loop below advances
        // its channel index in that same order, so both loops must skip the same inputs.
        for (const SInput& input : veltrix::FrameInputs()) {
            if (((m_session[input.enableByte] >> input.enableBit) & 1) == 0)
                truth.channels.push_back(ChannelTruth(input));
        }
        for (std::int64_t frame = 0; frame < frames; ++frame) {
            std::size_t channel = 0;
            for (const SInput& input : veltrix::FrameInputs()) {
                if (((m_session[input.enableByte] >> input.enableBit) & 1) != 0)
                    continue;
                SVeltrixChannelTruth& samples = truth.channels[channel++];
                // Alternate-frame inputs skip every other frame: an odd cid is written on odd
                // frames only, so cid 5 appears on frames 1, 3, 5.
                if (input.kind == EKind::AlternateFrame && frame % 2 == (input.cid - 1) % 2)
                    continue;
                WriteInput(input, static_cast<double>(frame), samples.samples);
            }
        }
    }

    const CPassModel& Model() const { return m_model; }
    const std::vector<std::uint8_t>& Bytes() const { return m_bits.Bytes(); }

private:
    SVeltrixChannelTruth ChannelTruth(const SInput& input) const
    {
        SVeltrixChannelTruth truth;
        truth.cid = input.cid;
        // Shaft names apply up to CID_INP and switch names from CID_S1; an entry from SynthInputs
        // overrides both and also sets the decimals.
        truth.isSwitch = input.cid >= CID_S1;
        if (input.cid <= CID_INP)
            truth.name = kShaftNames[static_cast<std::size_t>(input.cid - CID_RPM)];
        if (truth.isSwitch)
            truth.name = kSwitchNames[static_cast<std::size_t>(input.cid - CID_S1)];
        if (const SSynthInput* synth = m_inputs[static_cast<std::size_t>(input.cid)]) {
            truth.name = synth->name;
            truth.decimals = input.cid == CID_F1 ? synth->calibration.PolynomialDecimals()
                                                 : AnalogDecimals(synth->calibration, input.cid);
        }
        return truth;
    }

    void WriteInput(const SInput& input, double frame, std::vector<std::int32_t>& samples)
    {
        const double t = frame / kFramesPerSecond;
        switch (input.cid) {
        case CID_RPM: {
            // The engine count is rpm × 65536 / k1, clamped to 13 bits. The truth is decoded from
            // the clamped count, so it matches whatever was written.
            const std::int32_t r = Clamp(m_model.EngineRpm(t) * 65536.0 / m_scale.k1, kLargest13Bits);
            m_bits.Write(static_cast<std::uint32_t>(r), input.bits);
            samples.push_back(veltrix::RpmValue(m_scale.k1, r));
            return;
        }
        case CID_DRV: {
            // The driveshaft and input shaft counts are also divided by 16 before clamping.
            const std::int32_t r = Clamp(m_model.DriveshaftRpm(t) * 65536.0 / (16.0 * m_scale.k2), kLargest13Bits);
            m_bits.Write(static_cast<std::uint32_t>(r), input.bits);
            samples.push_back(veltrix::DriveshaftValue(m_scale.k2, r));
            return;
        }
        case CID_INP: {
            const std::int32_t r = Clamp(m_model.InputShaftRpm(t) * 65536.0 / (16.0 * m_scale.k3), kLargest13Bits);
            m_bits.Write(static_cast<std::uint32_t>(r), input.bits);
            samples.push_back(veltrix::InputShaftValue(m_scale.k3, r));
            return;
        }
        case CID_F1: {
            // Fuel flow follows throttle and engine speed; the count is scaled down by k4 before the
            // calibration doubles it into pounds per hour.
            const double poundsPerHour = 20.0 + m_model.ThrottlePercent(t) * m_model.EngineRpm(t) / 1800.0;
            const std::int32_t r =
                Clamp(poundsPerHour / 2.0 * 65536.0 / (16.0 * m_scale.k4) + m_noise.Jitter(2.0), kLargest13Bits);
            m_bits.Write(static_cast<std::uint32_t>(r), input.bits);
            const SLegacyCalibration& calibration = m_inputs[CID_F1]->calibration;
            samples.push_back(
                CalibrateReading(calibration, veltrix::FlowReading(m_scale.k4, r), calibration.PolynomialDecimals()));
            return;
        }
        default:
            break;
        }
        // Cids from CID_S1 upward are the one-bit switches.
        if (input.cid >= CID_S1) {
            WriteSwitch(input, t, samples);
            return;
        }
        // Every enabled analog input that reaches here needs an entry in SynthInputs.
        const SSynthInput& synth = *m_inputs[static_cast<std::size_t>(input.cid)];
        const int decimals = AnalogDecimals(synth.calibration, input.cid);
        if (input.kind == EKind::Suspension) {
            // Each frame holds kSuperSamples readings, each a sixth of a frame apart; n = 3
            // samples half a frame after the frame's time.
            for (int n = 0; n < veltrix::kSuperSamples; ++n) {
                const double volts = synth.volts(m_model, (frame + n / 6.0) / kFramesPerSecond);
                // Volts are turned into readings and divided down to one byte. The truth
                // multiplies the byte back up, so it decodes the quantised value, not the model's.
                const std::int32_t byte =
                    Clamp(volts * kReadingsPerVolt / veltrix::kSuspensionScale + m_noise.Jitter(0.6), kLargest8Bits);
                m_bits.Write(static_cast<std::uint32_t>(byte), veltrix::kSuspensionSampleBits);
                samples.push_back(CalibrateReading(synth.calibration, byte * veltrix::kSuspensionScale, decimals));
            }
            return;
        }
        // 2.5 V gives 510 readings, and ±1.5 of jitter leaves 508..512 after rounding, clamped to
        // 10 bits.
        const std::int32_t r = Clamp(synth.volts(m_model, t) * kReadingsPerVolt + m_noise.Jitter(1.5), kLargest10Bits);
        m_bits.Write(static_cast<std::uint32_t>(r), input.bits);
        samples.push_back(CalibrateReading(synth.calibration, r, decimals));
    }

    void WriteSwitch(const SInput& input, double t, std::vector<std::int32_t>& samples)
    {
        const std::int32_t k = input.cid - CID_S1;
        // Switch 0 is the transbrake, 3 is record, and 1 and 2 are the shift solenoids by index.
        const bool on = k == 0 ? m_model.TransbrakeOn(t) : k == 3 ? m_model.RecordOn(t) : m_model.ShiftSolenoidOn(k, t);
        const std::int32_t polarity = m_scale.polarity[static_cast<std::size_t>(k)];
        const std::int32_t state = on ? 1 : 0;
        // The input reads not 0 exactly when the state is the polarity's.
        m_bits.Write(state == polarity ? 1u : 0u, 1);
        // The truth goes through SwitchState with the same polarity and bit, so it follows the
        // header's polarity setting.
        samples.push_back(veltrix::SwitchState(polarity, state == polarity ? 1 : 0));
    }

    CPassModel m_model;
    CSynthNoise m_noise;
    veltrix::SScale m_scale;
    std::span<const std::uint8_t> m_session;
    // Null for cids without a synthesised input.
    std::array<const SSynthInput*, 64> m_inputs{};
    // Collects the whole run's frames; Bytes returns them after Write.
    CVeltrixBitWriter m_bits;
};

NotesBlock LogfileNotes(int runs)
{
    NotesBlock block(veltrix::kLogfileNotesSize);
    SetNotesMagic(block, kLogfileNotesMagic);
    WriteRunNotesText(block, run_notes::kDescription, "Spring Nationals test and tune");
    WriteRunNotesText(block, run_notes::kDate, "2024-05-04");
    WriteRunNotesText(block, run_notes::kTime, "10:42 AM");
    WriteRunNotesText(block, legacy_notes::kLogfileText,
                      "New converter, 5200 stall.\r\nTrack prep good, cool air.\r\nLeave on the transbrake.\r\n");
    // The run count is stored in the logfile notes.
    SetNotesRunCount(block, runs);
    return block;
}

NotesBlock RunNotes(int run, const SRunTimes& times)
{
    NotesBlock block(veltrix::kRunNotesSize);
    SetNotesMagic(block, kRunNotesMagic);
    WriteRunNotesText(block, run_notes::kDescription, Sprintf("Qualifying %d", run));
    WriteRunNotesText(block, run_notes::kDate, "2024-05-04");
    WriteRunNotesText(block, run_notes::kTime, Sprintf("%02d:15 PM", run));
    WriteRunNotesText(block, run_notes::kTrack, "Pinecrest Dragway");
    WriteRunNotesText(block, run_notes::kDriver, "R. Okafor");
    WriteRunNotesText(block, run_notes::kNotesText, "Shook the tires at 60 ft.\r\nTry 2 psi more in the slicks.\r\n");
    WriteRunNotesText(block, run_notes::kRun, Sprintf("%d", run));
    // Odd runs are in the left lane, even runs in the right.
    WriteRunNotesText(block, run_notes::kLane, run % 2 != 0 ? "Left" : "Right");
    WriteRunNotesText(block, run_notes::kTemp, "68");
    // Elapsed times are written with three decimals, speeds below with two.
    WriteRunNotesText(block, run_notes::kEt60, Sprintf("%.3f", times.et60));
    WriteRunNotesText(block, run_notes::kEt330, Sprintf("%.3f", times.et330));
    WriteRunNotesText(block, run_notes::kEt660, Sprintf("%.3f", times.et660));
    WriteRunNotesText(block, run_notes::kEt1000, Sprintf("%.3f", times.et1000));
    WriteRunNotesText(block, run_notes::kEt1320, Sprintf("%.3f", times.et1320));
    WriteRunNotesText(block, run_notes::kMph660, Sprintf("%.2f", times.mph660));
    WriteRunNotesText(block, run_notes::kMph1320, Sprintf("%.2f", times.mph1320));
    WriteRunNotesText(block, legacy_notes::kEngineRpm, "9000 max");
    return block;
}

// What the run notes' fields read back as: the texts above, scanned.
SRunTimes AsWritten(const SRunTimes& times)
{
    // Builds the notes of run 1 only to read them back. The truth thus holds the times after
    // formatting and scanning, so they are rounded to three and two decimals; the run number does
    // not affect these fields.
    const NotesBlock block = RunNotes(1, times);
    return ReadRunTimes(block);
}

} // namespace

SVeltrixSynthResult SynthesizeVeltrix(const SVeltrixSynthOptions& options)
{
    // The run count and length are clamped to the options' limits.
    const int runs = std::clamp(options.runs, 1, SVeltrixSynthOptions::kMostRuns);
    const double seconds =
        std::clamp(options.seconds, SVeltrixSynthOptions::kShortestSeconds, SVeltrixSynthOptions::kLongestSeconds);
    // Whole hundredths of recording: an even number of frames.
    const std::int64_t frames = std::max<std::int64_t>(2, std::llround(seconds * kFramesPerSecond / 2.0) * 2);

    // Shared by the image, header and session sectors, so the order of these calls fixes every
    // byte.
    CSynthNoise noise(options.seed);
    const std::vector<SSynthInput> inputs = SynthInputs();
    CImage image(noise);
    std::vector<std::uint8_t> header = MakeHeader(noise, inputs);
    // The header is appended now to reserve its sectors; its location fields are filled later and
    // copied over it at the end.
    image.Append(header);
    const SLocation logfileNotes = image.Append(LogfileNotes(runs));
    WriteLocation(header, veltrix::kLogfileNotes, logfileNotes);

    SVeltrixSynthResult result;
    // Zero until the first run, so run 1 links to {0, 0}.
    SLocation older{};
    for (int run = 1; run <= runs; ++run) {
        // Taken before the append, so it is where the placeholder lands.
        const SLocation sessionLocation = image.Next();
        std::vector<std::uint8_t> session(kSectorSize);
        for (std::uint8_t& byte : session)
            byte = static_cast<std::uint8_t>(noise.NextBits()); // fields this program keeps as they are
        // Each session links to the previous run's session, chaining newest to oldest.
        WriteLocation(session, SSessionSector::kLinkOffset, older);
        session[SSessionSector::kNumberOffset] = static_cast<std::uint8_t>(run);
        WriteEnableBits(session, inputs, options.suspension);
        session[veltrix::kFaultCode] = 0;
        session[veltrix::kStopReason] = veltrix::kNormalStop;
        // frames / 2 is the duration in hundredths.
        WriteTime(session, veltrix::kDuration, frames / 2);
        // A raw value from 6000 to 9999, stored big-endian in three bytes.
        const std::uint32_t vrtRaw = 6'000 + static_cast<std::uint32_t>(noise.NextBits() % 4'000);
        session[veltrix::kVrt] = static_cast<std::uint8_t>(vrtRaw >> 16);
        session[veltrix::kVrt + 1] = static_cast<std::uint8_t>(vrtRaw >> 8);
        session[veltrix::kVrt + 2] = static_cast<std::uint8_t>(vrtRaw);
        image.Append(session); // its links are filled in below

        SVeltrixRunTruth truth;
        truth.session = run;
        truth.sessionLocation = sessionLocation;
        truth.superSampled = options.suspension;
        // Ticks per frame: 10,000 when super-sampled, 60,000 otherwise.
        truth.timeScale = options.suspension ? 10'000 : 60'000;
        // The writer reads the enable bits just written into this session and seeds its model with
        // the run number added.
        CRunWriter writer(header, inputs, session, options.seed + static_cast<std::uint32_t>(run));
        writer.Write(frames, truth);
        const std::int64_t step = options.suspension ? veltrix::kSuperSamples : 1;
        // The index of the last sample: 654 plain frames give 653.
        truth.runLength = static_cast<std::int32_t>(frames * step - 1);
        const std::int64_t zeroHundredths = std::llround(writer.Model().Events().launch * 100.0);
        WriteTime(session, veltrix::kZeroTime, zeroHundredths);
        // Zero time scaled to ticks per sample: 250 hundredths at 60,000 give 500, and at 10,000
        // give 3000.
        truth.zeroOffset = static_cast<std::int32_t>(zeroHundredths * 120'000 / truth.timeScale);
        // Integer division truncates: raw 6000 gives 10 and raw 9999 gives 18.
        truth.vrt = static_cast<std::int32_t>(std::int64_t{vrtRaw} * 100 / 55'296);
        truth.runTimes = AsWritten(writer.Model().RunTimes());

        // The frame data fills only kDataBytesPerSector bytes of each sector, with the rest noise.
        WriteLocation(session, veltrix::kFirstDataSector, image.Append(writer.Bytes(), veltrix::kDataBytesPerSector));
        WriteLocation(session, veltrix::kRunNotes, image.Append(RunNotes(run, writer.Model().RunTimes())));
        // Absolute byte offset of the placeholder; the finished session sector overwrites it.
        const std::size_t at = static_cast<std::size_t>(
            (std::int64_t{sessionLocation.block} * CVeltrixGeometry::kSectorsPerBlock + sessionLocation.sector) *
            std::int64_t{kSectorSize});
        std::copy(session.begin(), session.end(), image.Bytes().begin() + static_cast<std::ptrdiff_t>(at));
        result.runs.push_back(std::move(truth));
        // The first run is the oldest session.
        if (run == 1)
            WriteLocation(header, veltrix::kOldestSession, sessionLocation);
        older = sessionLocation;
    }
    // After the loop, older holds the last run's session, which is the newest.
    WriteLocation(header, veltrix::kNewestSession, older);
    // Room for a few notes blocks to be appended.
    const std::int64_t blocks = static_cast<std::int64_t>(image.Bytes().size()) / CVeltrixGeometry::kBlockSize + 2;
    header[veltrix::kBlockCount] = static_cast<std::uint8_t>(std::min<std::int64_t>(blocks, 255));
    // Copied last, once every location field is set.
    std::copy(header.begin(), header.end(), image.Bytes().begin());
    result.bytes = std::move(image.Bytes());
    return result;
}

} // namespace rlx
