/*
 * Synthesises a Chronova logger's memory image together with the values a reader should decode
 * from it. SynthesizeChronova clamps the options and picks either the Zav Iror path, which writes
 * frames through CDragProFrameWriter, or the stream path for Drag/Sportsman and Standard, which
 * codes one stream per input. Both paths use CImageBuilder for the common header, a session sector
 * per run linked to the run before, and the notes appended after every recording. Each run's
 * signals come from a CPassModel seeded per run; they are turned into raw readings, written, and
 * turned back into values by the library's own conversions to fill the truth.
 */
#include "synth/chronova_synth.h"

#include "core/byte_order.h"
#include "core/cid.h"
#include "core/text.h"
#include "formats/legacy/chronova_logfile.h"
#include "formats/legacy/chronova_scale.h"
#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/legacy_notes.h"
#include "synth/chronova_frame_writer.h"
#include "synth/chronova_image.h"
#include "synth/chronova_stream_writer.h"
#include "synth/pass_model.h"
#include "synth/run_notes_records.h"
#include "synth/synth_noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rlx {

namespace {

// Banks of different sizes, so that the recordings cross from one bank into the next.
constexpr std::array<std::uint8_t, CBankGeometry::kBankCount> kLastSectors{95, 127, 191, 255};
// Offsets shared with the reader, so that writer and reader agree on the layout.
constexpr std::size_t kNotesLinkOffset = CLgvChronovaLogfile::kNotesLinkOffset;
constexpr std::size_t kZeroTimeOffset = CLgvChronovaLogfile::kZeroTimeOffset;
constexpr std::size_t kFirstCalibrationOffset = CLgvChronovaLogfile::kFirstCalibrationOffset;
constexpr std::size_t kFirstNameOffset = CLgvChronovaLogfile::kFirstAnalogNameOffset;
constexpr std::size_t kLogfileNotesSize = CLgvChronovaLogfile::kLogfileNotesSize;
constexpr std::size_t kRunNotesSize = CLgvChronovaLogfile::kRunNotesSize;
// Header settings of the synthesised logger.
constexpr std::uint8_t kEngineDivisor = 8; // pulses per two engine revolutions
constexpr std::uint8_t kInputShaftPulses = 2;
constexpr std::uint8_t kDriveshaftPulses = 4;
constexpr std::uint16_t kSpeedFactor = 200; // Standard: speed factor m
// Shaft readings hold 11 bits and the others 13, the width of a whole sample in a stream word.
constexpr std::int32_t kLargestShaftReading = 0x7FF;
constexpr std::int32_t kLargestReading = 0x1FFF;
// Analog readings are 10-bit.
constexpr std::int32_t kLargestAnalogReading = 1023;

// An analog input: its header name, what it measures and the linear calibration the logger holds for it,
// lowest to highest value over readings 0 to 1023.
struct SAnalogInput {
    const char* name;
    // The model's value of the input at time t, in seconds.
    double (*signal)(const CPassModel&, double);
    double lowest;
    double highest;
    // Selects the polynomial calibration flags; otherwise the flags are 0.
    bool polynomial;
    int decimals; // of a polynomial record; a rational one gets the input's default
};

// Listed in input order: entry k is input k + 1 (CID_A1 + k). The stream editions use the first
// eight, Zav Iror all thirteen.
constexpr std::array<SAnalogInput, 13> kAnalogInputs{{
    {"OIL", [](const CPassModel& m, double t) { return m.OilPsi(t); }, 0.0, 150.0, false, 0},
    {"FUEL", [](const CPassModel& m, double t) { return m.FuelPsi(t); }, 0.0, 100.0, true, 1},
    {"ACC X", [](const CPassModel& m, double t) { return m.AccelG(t); }, -2.0, 4.0, true, 2},
    {"TPS", [](const CPassModel& m, double t) { return m.ThrottlePercent(t); }, 0.0, 100.0, false, 0},
    {"TRAN", [](const CPassModel& m, double t) { return m.TransmissionPsi(t); }, 0.0, 300.0, false, 0},
    {"CONV", [](const CPassModel& m, double t) { return m.ConverterChargePsi(t); }, 0.0, 200.0, false, 0},
    {"BATT", [](const CPassModel& m, double t) { return m.BatteryVolts(t); }, 0.0, 20.0, false, 0},
    {"TRQ", [](const CPassModel& m, double t) { return 9.0 * m.ThrottlePercent(t); }, 0.0, 1000.0, false, 0},
    {"EGT1", [](const CPassModel& m, double t) { return m.ExhaustF(1, t); }, 0.0, 2000.0, false, 0},
    {"EGT2", [](const CPassModel& m, double t) { return m.ExhaustF(2, t); }, 0.0, 2000.0, false, 0},
    {"EGT3", [](const CPassModel& m, double t) { return m.ExhaustF(3, t); }, 0.0, 2000.0, false, 0},
    {"SHK1", [](const CPassModel& m, double t) { return m.SpareVolts(1, t); }, 0.0, 5.0, true, 3},
    {"SHK2", [](const CPassModel& m, double t) { return m.SpareVolts(2, t); }, 0.0, 5.0, false, 0},
}};

// b is the value per reading step and c the value at reading 0, both in units of 10^decimals
// scaled by 65536. With a unit of 1, OIL gets b = 150 × 65536 / 1023 = 9609 and c = 0.
SLegacyCalibration CalibrationOf(const SAnalogInput& input, std::int32_t cid)
{
    SLegacyCalibration record;
    // Bit 15 marks a polynomial record, and the low bits hold its decimals.
    record.flags = input.polynomial ? static_cast<std::uint16_t>(0x8000 | input.decimals) : 0;
    const double unit = std::pow(10.0, AnalogDecimals(record, cid));
    record.b = static_cast<std::int32_t>((input.highest - input.lowest) * unit * 65536.0 / kLargestAnalogReading);
    record.c = static_cast<std::int32_t>(input.lowest * unit * 65536.0);
    return record;
}

std::int32_t AnalogReading(const SAnalogInput& input, double value, CSynthNoise& noise)
{
    const double fraction = (value - input.lowest) / (input.highest - input.lowest);
    // The value's place in the range is scaled to 0 to 1023, jittered, rounded and clamped; TPS at
    // 50 gives 511.5 before jitter.
    return std::clamp(static_cast<std::int32_t>(std::lround(fraction * kLargestAnalogReading + noise.Jitter(0.6))), 0,
                      kLargestAnalogReading);
}

std::int32_t Reading(double counts, std::int32_t largest)
{
    return std::clamp(static_cast<std::int32_t>(std::lround(counts)), 0, largest);
}

std::string HeaderName(std::string_view name)
{
    // Exactly four characters: "ACC X" becomes "ACC " and "OIL" becomes "OIL ".
    std::string field(name.substr(0, 4));
    field.resize(4, ' ');
    return field;
}

// The parts of a logfile every edition writes the same way.
class CImageBuilder {
public:
    CImageBuilder(const SChronovaSynthOptions& options, EBankLimit limit, std::uint8_t typeByte)
        : m_options(options), m_image(kLastSectors, limit)
    {
        // Byte 3 is the type byte; bytes 11, 13 and 14 hold the engine divisor and the shaft
        // pulses.
        std::span<std::uint8_t> header = m_image.Header();
        header[3] = typeByte;
        header[11] = kEngineDivisor;
        header[13] = kInputShaftPulses;
        header[14] = kDriveshaftPulses;
        // Fields this program keeps without using: they must survive every write.
        for (std::size_t offset = 480; offset < 500; ++offset)
            header[offset] = static_cast<std::uint8_t>(offset * 7);
    }

    CChronovaImage& Image() { return m_image; }
    std::span<std::uint8_t> Header() { return m_image.Header(); }

    void WriteAnalogInputs(std::int32_t count, bool withNames)
    {
        // Calibration records sit side by side from kFirstCalibrationOffset, and names sit four
        // bytes apart from kFirstNameOffset.
        for (std::int32_t input = 0; input < count; ++input) {
            const SAnalogInput& analog = kAnalogInputs[static_cast<std::size_t>(input)];
            CalibrationOf(analog, CID_A1 + input)
                .Write(Header(), kFirstCalibrationOffset + SLegacyCalibration::kSize * static_cast<std::size_t>(input));
            if (withNames) {
                const std::string name = HeaderName(analog.name);
                std::copy(name.begin(), name.end(),
                          Header().begin() + static_cast<std::ptrdiff_t>(kFirstNameOffset + 4 * input));
            }
        }
    }

    // A new session sector linked to the one before; its location.
    SLocation NewSession(std::int32_t number)
    {
        // Allocated before the run's data, so the session sector comes first in memory. Bytes 0
        // and 1 point to the session before (a default SLocation for the first run), byte 2 holds
        // the number, and bytes 83 to 112 get a pattern.
        const SLocation location = *m_image.Allocate();
        std::span<std::uint8_t> session = m_image.Sector(location);
        WriteLocation(session, 0, m_newest);
        session[2] = static_cast<std::uint8_t>(number);
        for (std::size_t offset = 83; offset < 113; ++offset)
            session[offset] = static_cast<std::uint8_t>(offset * 3 + number);
        m_newest = location;
        return location;
    }

    // The zero time in the session at hundredths of a second.
    void SetZeroTime(SLocation session, std::int64_t hundredths)
    {
        std::span<std::uint8_t> bytes = m_image.Sector(session).subspan(kZeroTimeOffset, 4);
        // Hours, minutes, seconds and hundredths, one byte each: 12,345 hundredths become 0, 2, 3
        // and 45.
        bytes[0] = static_cast<std::uint8_t>(hundredths / 360'000);
        bytes[1] = static_cast<std::uint8_t>(hundredths % 360'000 / 6'000);
        bytes[2] = static_cast<std::uint8_t>(hundredths % 6'000 / 100);
        bytes[3] = static_cast<std::uint8_t>(hundredths % 100);
    }

    // Run notes for every other run, appended after the recordings as the viewer appends them.
    void AddRunNotes(std::vector<SLocation>& sessions, std::vector<SChronovaRunTruth>& runs)
    {
        for (std::size_t run = 0; run < runs.size(); run += 2) {
            // Covers runs 0, 2, 4 and so on; the times come from a model with the run's own seed,
            // as the recording used.
            const SRunNotes notes = MakeRunNotes(CPassModel(RunSeed(static_cast<int>(run))).RunTimes());
            // Only the first kRunNotesSize bytes of the generated block are kept.
            NotesBlock block(notes.block.begin(), notes.block.begin() + kRunNotesSize);
            for (int k = 1; k <= 8; ++k)
                WriteRunNotesText(block, legacy_notes::Temperature(k), Sprintf("%d", 170 + 3 * k));
            WriteRunNotesText(block, legacy_notes::Pressure(1), "29.92");
            const std::optional<SLocation> location = m_image.Append(block);
            // With the memory full, the run is left without notes and its truth unmarked.
            if (!location)
                continue;
            WriteLocation(m_image.Sector(sessions[run]), kNotesLinkOffset, *location);
            runs[run].hasRunNotes = true;
            runs[run].runTimes = notes.times;
        }
    }

    // The logfile notes go last and the header links to them; if memory is full the header keeps
    // no link. The returned vector is a copy of the image's bytes.
    std::vector<std::uint8_t> Finish(std::int32_t runCount)
    {
        NotesBlock block(kLogfileNotesSize, 0);
        SetNotesMagic(block, kLogfileNotesMagic);
        WriteRunNotesText(block, run_notes::kDescription, "Synthesised test day");
        WriteRunNotesText(block, run_notes::kDate, "06/14/2024");
        WriteRunNotesText(block, run_notes::kTime, "09:05");
        WriteRunNotesText(block, legacy_notes::kLogfileText, "Hot and dry.\r\nNew converter.\r\n");
        SetNotesRunCount(block, runCount);
        if (const std::optional<SLocation> location = m_image.Append(block))
            WriteLocation(Header(), kNotesLinkOffset, *location);
        return m_image.Bytes();
    }

    SLocation Newest() const { return m_newest; }
    // Unsigned arithmetic, wrapping on overflow; seed 1 gives run 2 the seed 7921.
    std::uint32_t RunSeed(int run) const { return m_options.seed * 7919u + static_cast<std::uint32_t>(run); }

private:
    const SChronovaSynthOptions& m_options;
    CChronovaImage m_image;
    SLocation m_newest;
};

// Enough room for every channel of a run, so that the references TruthOf hands out stay valid.
constexpr std::size_t kMostChannels = 18;

SChronovaChannelTruth& TruthOf(SChronovaRunTruth& run, std::int32_t cid, std::string name)
{
    // With room reserved for kMostChannels, push_back does not reallocate until more than 18
    // channels are added; Zav Iror adds exactly 18 (2 switches, 3 speeds, 13 analog inputs).
    if (run.channels.capacity() < kMostChannels)
        run.channels.reserve(kMostChannels);
    run.channels.push_back({cid, std::move(name), {}});
    return run.channels.back();
}

// Zav Iror -----------------------------------------------------------------------------------------------

// What each run records: everything, then without inputs 9 to 13, without the input shaft and inputs 5 to
// 8, without the engine and inputs 1 to 8.
constexpr std::array<SDragProRecorded, 4> kDragProRecorded{{{0xF8, 0x00}, {0xF8, 0x1F}, {0xFC, 0x40}, {0xFA, 0xE0}}};

void SynthesizeDragProRun(CImageBuilder& builder, int run, double seconds, SChronovaRunTruth& truth)
{
    // The model and the noise share the run's seed, so each run can be repeated.
    const CPassModel model(builder.RunSeed(run));
    CSynthNoise noise(builder.RunSeed(run));
    const SDragProRecorded recorded = kDragProRecorded[static_cast<std::size_t>(run)];
    const SLocation session = builder.NewSession(run + 1);
    CDragProFrameWriter writer(builder.Image(), recorded);

    // Conversion factors of the engine, driveshaft and input shaft readings for this logger's
    // settings.
    const std::int32_t k1 = DragEngineFactor(kEngineDivisor, false);
    const std::int32_t k2 = ShaftFactor(kDriveshaftPulses);
    const std::int32_t k3 = ShaftFactor(kInputShaftPulses);
    const auto& analogs = kAnalogInputs;
    const std::span<const SDragProRow> rows = DragProRows();
    std::vector<SChronovaChannelTruth*> rowTruth;
    // Pushed in the order the readings below use, since the truth loop indexes rowTruth by row.
    rowTruth.push_back(&TruthOf(truth, CID_S1, "Switch 1"));
    rowTruth.push_back(&TruthOf(truth, CID_S2, "Switch 2"));
    rowTruth.push_back(&TruthOf(truth, CID_RPM, "Engine RPM"));
    rowTruth.push_back(&TruthOf(truth, CID_DRV, "Drvshf RPM"));
    rowTruth.push_back(&TruthOf(truth, CID_INP, "Inpshf RPM"));
    for (std::int32_t input = 0; input < 13; ++input)
        rowTruth.push_back(&TruthOf(truth, CID_A1 + input, analogs[static_cast<std::size_t>(input)].name));

    // 50 frames a second, so each frame lasts 2 hundredths.
    const auto frames = static_cast<std::int32_t>(seconds * 50.0);
    std::int32_t written = 0;
    for (; written < frames; ++written) {
        const double t = written / 50.0;
        CDragProFrameWriter::Readings readings{};
        readings[0] = model.TransbrakeOn(t) ? 1 : 0;
        readings[1] = model.ShiftSolenoidOn(1, t) ? 1 : 0;
        // Raw counts are the speed × 65536 over the factor, with the shafts further divided by 16,
        // then clamped; the driveshaft is clamped to 11 bits.
        readings[2] = Reading(model.EngineRpm(t) * 65536.0 / k1, kLargestReading);
        readings[3] = Reading(model.DriveshaftRpm(t) * 65536.0 / (16.0 * k2), kLargestShaftReading);
        readings[4] = Reading(model.InputShaftRpm(t) * 65536.0 / (16.0 * k3), kLargestReading);
        for (std::size_t input = 0; input < 13; ++input)
            readings[5 + input] = AnalogReading(analogs[input], analogs[input].signal(model, t), noise);
        // A frame that does not fit ends the run without adding to the truth.
        if (!writer.WriteFrame(readings))
            break;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // The truth holds only the recorded rows, each converted back through the functions
            // the reader uses.
            if (!recorded.IsRecorded(rows[row]))
                continue;
            const std::int32_t r = readings[row];
            std::int32_t value = 0;
            switch (rows[row].cid) {
            case CID_S1:
            case CID_S2:
                value = SwitchState(r != 0, 1);
                break;
            case CID_RPM:
                value = EngineRpmValue(r, k1);
                break;
            case CID_DRV:
                value = DriveshaftRpmValue(r, k2);
                break;
            case CID_INP:
                value = InputShaftRpmValue(r, k3);
                break;
            default:
                // Rows 5 to 17 are analog inputs 1 to 13.
                value = CalibrateReading(CalibrationOf(analogs[row - 5], rows[row].cid), r,
                                         AnalogDecimals(CalibrationOf(analogs[row - 5], rows[row].cid), rows[row].cid));
            }
            rowTruth[row]->samples.push_back(value);
        }
    }

    std::span<std::uint8_t> bytes = builder.Image().Sector(session);
    // Session bytes 9 to 13 locate the frames; an empty run writes default locations.
    bytes[9] = writer.LastDataByte();
    WriteLocation(bytes, 10, writer.Final().value_or(SLocation{}));
    WriteLocation(bytes, 12, writer.First().value_or(SLocation{}));
    // This run's recorded masks.
    bytes[17] = recorded.inputs;
    bytes[18] = recorded.analogs;
    const std::int64_t hundredths = 2 * std::int64_t{written};
    // The run length in hours, minutes, seconds and hundredths: 1,000 frames give 2,000
    // hundredths, which is 0:00:20.00.
    bytes[71] = static_cast<std::uint8_t>(hundredths / 360'000);
    bytes[72] = static_cast<std::uint8_t>(hundredths % 360'000 / 6'000);
    bytes[73] = static_cast<std::uint8_t>(hundredths % 6'000 / 100);
    bytes[74] = static_cast<std::uint8_t>(hundredths % 100);
    // The launch is rounded to a frame and then expressed in hundredths; the truth's zero offset
    // is that frame's index.
    const std::int64_t launch = 2 * std::llround(model.Events().launch * 50.0);
    builder.SetZeroTime(session, launch);
    truth.zeroOffset = static_cast<std::int32_t>(launch / 2);
    // The index of the last frame; 0 when no frame was written.
    truth.runLength = std::max(written - 1, 0);
}

std::vector<std::uint8_t> SynthesizeDragPro(const SChronovaSynthOptions& options, int runs, double seconds,
                                            std::vector<SChronovaRunTruth>& truth)
{
    // Zav Iror images use the Inclusive bank limit and type byte 0x3C.
    CImageBuilder builder(options, EBankLimit::Inclusive, 0x3C);
    std::span<std::uint8_t> header = builder.Header();
    header[16] = 0xF8;
    header[18] = 0xC0;  // both switches present, polarity 1
    header[230] = 0x03; // inputs 12 and 13 not configured
    builder.WriteAnalogInputs(13, true);
    std::vector<SLocation> sessions;
    for (int run = 0; run < runs; ++run) {
        SynthesizeDragProRun(builder, run, seconds, truth[static_cast<std::size_t>(run)]);
        sessions.push_back(builder.Newest());
    }
    // Header byte 243 points to the newest session, where the chain of sessions starts.
    WriteLocation(builder.Header(), 243, builder.Newest());
    builder.AddRunNotes(sessions, truth);
    return builder.Finish(runs);
}

// Drag/Sportsman and Standard ------------------------------------------------------------------------------

// A stream: the samples it codes and the session offset of its descriptor; none recorded when empty.
void WriteSessionStream(CImageBuilder& builder, SLocation session, std::size_t descriptorOffset,
                        const std::vector<std::int32_t>& samples)
{
    // An empty sample list writes no sector and a descriptor of all zeros.
    const std::array<std::uint8_t, 5> descriptor = WriteStream(builder.Image(), EncodeStreamWords(samples));
    std::copy(descriptor.begin(), descriptor.end(),
              builder.Image().Sector(session).begin() + static_cast<std::ptrdiff_t>(descriptorOffset));
}

// Which streams each run leaves empty: none, analog inputs 7 and 8, the input shaft, analog inputs 2 to 8.
bool IsStreamRecorded(EChronovaEdition edition, int run, std::int32_t cid)
{
    switch (run) {
    case 1:
        return cid != CID_A7 && cid != CID_A8;
    case 2:
        return cid != CID_INP;
    case 3:
        // Run 3 of a Standard image keeps every stream.
        return cid < CID_A2 || cid > CID_A8 || edition == EChronovaEdition::Standard;
    default:
        return true;
    }
}

void SynthesizeStreamRun(CImageBuilder& builder, EChronovaEdition edition, int run, double seconds,
                         SChronovaRunTruth& truth)
{
    const bool standard = edition == EChronovaEdition::Standard;
    // Standard samples 10 times a second, the others 20.
    const double rate = standard ? 10.0 : 20.0;
    const CPassModel model(builder.RunSeed(run));
    CSynthNoise noise(builder.RunSeed(run));
    const SLocation session = builder.NewSession(run + 1);
    const auto count = static_cast<std::int32_t>(seconds * rate);
    const auto sampleTimes = [&](const std::function<std::int32_t(double)>& reading) {
        std::vector<std::int32_t> samples;
        for (std::int32_t k = 0; k < count; ++k)
            samples.push_back(reading(k / rate));
        return samples;
    };
    std::int32_t longest = 0;
    // Clears the samples of a stream this run leaves empty, writes the stream, notes the longest,
    // and hands back what was written, so the truth never holds samples the image lacks; streams
    // are allocated in the order they are added.
    const auto addStream = [&](std::int32_t cid, std::size_t offset, std::vector<std::int32_t> samples) {
        if (!IsStreamRecorded(edition, run, cid))
            samples.clear();
        WriteSessionStream(builder, session, offset, samples);
        longest = std::max(longest, static_cast<std::int32_t>(samples.size()));
        return samples;
    };

    const std::int32_t k1 =
        standard ? StandardEngineFactor(kEngineDivisor, false) : DragEngineFactor(kEngineDivisor, false);
    SChronovaChannelTruth& engine = TruthOf(truth, CID_RPM, standard ? "RPM" : "Engine RPM");
    // Descriptor offsets: engine at 9, driveshaft or speed at 41, input shaft at 25, and analog
    // input k at 115 + 8(k - 1).
    for (const std::int32_t s : addStream(CID_RPM, 9, sampleTimes([&](double t) {
                                              return Reading(model.EngineRpm(t) * 65536.0 / k1, kLargestReading);
                                          })))
        engine.samples.push_back(EngineRpmValue(s, k1));

    if (standard) {
        // kM is 200 × 4439 = 887,800.
        const std::int32_t kM = kSpeedFactor * 4439;
        SChronovaChannelTruth& speed = TruthOf(truth, CID_MPH, "MPH");
        SChronovaChannelTruth& brake = TruthOf(truth, 901, "BRK");
        // Miles per hour from the driveshaft through the rear end and the tires.
        for (const std::int32_t s : addStream(CID_MPH, 41, sampleTimes([&](double t) {
                                                  // 3,000 driveshaft RPM gives about 82.55 mph.
                                                  const double mph = model.DriveshaftRpm(t) / 3.73 * 34.5 * 3.14159 /
                                                                     12.0 * 60.0 / 5280.0;
                                                  // Bit 0x800 carries the brake, and the 11 bits below
                                                  // it hold the speed in tenths scaled by 655360 / kM;
                                                  // 100 mph reads 1,000 × 655360 / 887,800 = 738.
                                                  return (model.TransbrakeOn(t) ? 0x800 : 0) |
                                                         Reading(mph * 10.0 * 655360.0 / kM, kLargestShaftReading);
                                              }))) {
            speed.samples.push_back(SpeedValue(s, kM));
            brake.samples.push_back(SwitchState((s & 0x800) != 0, 1));
        }
    } else {
        const std::int32_t k2 = ShaftFactor(kDriveshaftPulses);
        const std::int32_t k3 = ShaftFactor(kInputShaftPulses);
        SChronovaChannelTruth& driveshaft = TruthOf(truth, CID_DRV, "Drvshf RPM");
        SChronovaChannelTruth& switch1 = TruthOf(truth, CID_S1, "Switch 1");
        SChronovaChannelTruth& switch2 = TruthOf(truth, CID_S2, "Switch 2");
        // Switch 1 has polarity 1 (bit set when on), switch 2 polarity 0 (bit set when off).
        for (const std::int32_t s :
             addStream(CID_DRV, 41, sampleTimes([&](double t) {
                           // Bit 0x1000 is switch 1 and 0x800 is switch 2, with the 11 bits below
                           // holding the driveshaft reading; the sum stays within 13 bits.
                           return (model.TransbrakeOn(t) ? 0x1000 : 0) | (model.ShiftSolenoidOn(1, t) ? 0 : 0x800) |
                                  Reading(model.DriveshaftRpm(t) * 65536.0 / (16.0 * k2), kLargestShaftReading);
                       }))) {
            driveshaft.samples.push_back(DriveshaftRpmValue(s, k2));
            switch1.samples.push_back(SwitchState((s & 0x1000) != 0, 1));
            switch2.samples.push_back(SwitchState((s & 0x800) != 0, 0));
        }
        SChronovaChannelTruth& inputShaft = TruthOf(truth, CID_INP, "Inpshf RPM");
        for (const std::int32_t s : addStream(CID_INP, 25, sampleTimes([&](double t) {
                                                  return Reading(model.InputShaftRpm(t) * 65536.0 / (16.0 * k3),
                                                                 kLargestReading);
                                              })))
            inputShaft.samples.push_back(InputShaftRpmValue(s, k3));
    }

    for (std::int32_t input = 0; input < 8; ++input) {
        const SAnalogInput& analog = kAnalogInputs[static_cast<std::size_t>(input)];
        const std::int32_t cid = CID_A1 + input;
        const SLegacyCalibration record = CalibrationOf(analog, cid);
        SChronovaChannelTruth& channel = TruthOf(truth, cid, analog.name);
        for (const std::int32_t s :
             addStream(cid, 115 + 8 * static_cast<std::size_t>(input),
                       sampleTimes([&](double t) { return AnalogReading(analog, analog.signal(model, t), noise); })))
            channel.samples.push_back(CalibrateReading(record, s, AnalogDecimals(record, cid)));
    }

    if (!standard) {
        // The launch is rounded to a 20 Hz sample of 5 hundredths each, and the zero offset is
        // that sample's index; Standard writes no zero time.
        const std::int64_t launch = 5 * std::llround(model.Events().launch * 20.0);
        builder.SetZeroTime(session, launch);
        truth.zeroOffset = static_cast<std::int32_t>(launch / 5);
    }
    // The index of the longest stream's last sample.
    truth.runLength = std::max(longest - 1, 0);
}

std::vector<std::uint8_t> SynthesizeStreams(const SChronovaSynthOptions& options, int runs, double seconds,
                                            std::vector<SChronovaRunTruth>& truth)
{
    const bool standard = options.edition == EChronovaEdition::Standard;
    // Stream images use the Exclusive bank limit; Standard takes its type byte from the options,
    // Drag/Sportsman uses 0x32.
    CImageBuilder builder(options, EBankLimit::Exclusive, standard ? options.standardTypeByte : 0x32);
    std::span<std::uint8_t> header = builder.Header();
    if (standard) {
        // The 16-bit speed factor at bytes 13 and 14 overwrites the shaft pulses the builder put
        // there.
        WriteBE16(header, 13, kSpeedFactor);
    } else {
        header[16] = 0xF8;
        header[182] = 0x00;
    }
    header[18] = 0x80;
    // Standard writes input names only with type byte 4 or 5.
    builder.WriteAnalogInputs(8, !standard || options.standardTypeByte == 4 || options.standardTypeByte == 5);
    std::vector<SLocation> sessions;
    for (int run = 0; run < runs; ++run) {
        SynthesizeStreamRun(builder, options.edition, run, seconds, truth[static_cast<std::size_t>(run)]);
        sessions.push_back(builder.Newest());
    }
    // Header byte 201 points to the newest session.
    WriteLocation(builder.Header(), 201, builder.Newest());
    builder.AddRunNotes(sessions, truth);
    return builder.Finish(runs);
}

} // namespace

SChronovaSynthResult SynthesizeChronova(const SChronovaSynthOptions& options)
{
    // Runs and seconds are clamped to the supported range before anything is built.
    const int runs = std::clamp(options.runs, 1, SChronovaSynthOptions::kMostRuns);
    const double seconds =
        std::clamp(options.seconds, SChronovaSynthOptions::kShortestSeconds, SChronovaSynthOptions::kLongestSeconds);
    SChronovaSynthResult result;
    result.runs.resize(static_cast<std::size_t>(runs));
    for (int run = 0; run < runs; ++run)
        result.runs[static_cast<std::size_t>(run)].session = run + 1;
    result.bytes = options.edition == EChronovaEdition::DragPro
                       ? SynthesizeDragPro(options, runs, seconds, result.runs)
                       : SynthesizeStreams(options, runs, seconds, result.runs);
    return result;
}

} // namespace rlx
