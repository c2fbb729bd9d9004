#include "synth/runlogix_synth.h"

#include "config/calibration_conversion.h"
#include "config/image_builder.h"
#include "config/image_decoder.h"
#include "config/runlogix_configuration.h"
#include "core/byte_order.h"
#include "core/sample.h"
#include "formats/runlogix/can_record_writer.h"
#include "platform/recording_prompter.h"
#include "synth/configuration_records.h"
#include "synth/pass_signals.h"
#include "synth/raw_coding.h"
#include "synth/run_notes_records.h"
#include "synth/sample_packets.h"
#include "synth/synth_file.h"
#include "synth/synth_noise.h"
#include "synth/zero_time_records.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rlx {
namespace {

constexpr std::uint8_t kLogfileVersion = 3;
// What the Main SD Card Processor reports after its own image: card status and retries so far.
constexpr std::uint8_t kSdStatus = 0;
constexpr std::uint32_t kSdRetries = 3;

double DurationSeconds(const SSynthOptions& options)
{
    // Also catches a duration that is not a number.
    if (!(options.seconds >= SSynthOptions::kShortestSeconds))
        return SSynthOptions::kShortestSeconds;
    return std::min(options.seconds, SSynthOptions::kLongestSeconds);
}

void AppendSdCardProcessorTail(std::vector<std::uint8_t>& image)
{
    image.push_back(kSdStatus);
    std::array<std::uint8_t, 4> retries{};
    WriteLE32(retries, 0, kSdRetries);
    image.insert(image.end(), retries.begin(), retries.end());
}

// The configuration memory of every module, as the modules publish it when recording starts.
std::vector<SCanRecord> PublishedConfiguration(const SSynthLayout& layout)
{
    CRunlogixConfiguration configuration;
    BuildConfiguration(layout, configuration);
    CRecordingPrompter unused; // the layouts' LCD pages always match their count
    std::vector<SCanRecord> records;
    for (CModuleGeneric& module : configuration.Modules()) {
        std::optional<std::vector<std::uint8_t>> image = BuildImage(configuration, module, unused);
        assert(image && "every layout fits its modules' memory");
        if (!image)
            continue;
        if (IsSdCardProcessor(module.m_moduleType))
            AppendSdCardProcessorTail(*image);
        const std::vector<SCanRecord> moduleRecords = ConfigurationMemoryRecords(module.m_busAddress, *image);
        records.insert(records.end(), moduleRecords.begin(), moduleRecords.end());
    }
    return records;
}

// The configuration as reading the records back gives it: calibrations with their numbers cut by the
// packed floats, which is what the samples must be worked out with.
void ReadBackConfiguration(std::span<const SCanRecord> records, CRunlogixConfiguration& configuration)
{
    for (const SCanRecord& record : records) {
        if (record.identifier == kProvideConfigurationMemory) {
            const std::size_t count = record.length - 3u;
            (void)configuration.FindOrCreateModule(record.data[0])
                .StoreMemoryPacket(std::span(record.data).subspan(3, count), ReadLE16(record.data, 1));
        } else if (record.identifier == kProvideConfigurationComplete) {
            (void)DecodeImage(configuration, configuration.FindOrCreateModule(record.data[0]));
        }
    }
}

struct SSensorOutcome {
    SSensorTruth truth;
    SEncodedSensor encoded;
};

SSensorOutcome SynthesizeSensor(const SSynthSensor& spec, const CSensorGeneric& sensor, const CPassModel& model,
                                const SSynthOptions& options)
{
    const CS_CALIB& calib = sensor.m_calib;
    const int intervalMs = sensor.m_config.m_msPerSample;
    const auto count = static_cast<std::size_t>(DurationSeconds(options) * 1000.0 / intervalMs);
    const SSensorStream stream{spec.sensorId, intervalMs, sensor.m_config.m_forceFlushCount};
    const SDeliveryFaults faults{options.gaps, options.repeats};
    CSynthNoise noise((std::uint64_t{options.seed} << 8) | static_cast<std::uint64_t>(spec.sensorId));
    const auto timeOf = [intervalMs](std::size_t sample) { return static_cast<double>(sample) * intervalMs / 1000.0; };

    SSensorOutcome outcome;
    SSensorTruth& truth = outcome.truth;
    truth.sensorId = spec.sensorId;
    truth.name = calib.m_name;
    truth.intervalMs = intervalMs;
    truth.decimals = calib.m_decimals;
    truth.isSwitch = sensor.m_config.IsBoolean();
    if (truth.isSwitch) {
        std::vector<std::uint8_t> states(count);
        for (std::size_t k = 0; k < count; ++k)
            states[k] = ReadSwitch(model, spec, timeOf(k)) ? 1 : 0;
        outcome.encoded = EncodeSwitchBitmaps(stream, states, faults, noise);
        truth.samples.assign(outcome.encoded.delivered.begin(), outcome.encoded.delivered.end());
        return outcome;
    }
    std::vector<std::uint16_t> words(count);
    for (std::size_t k = 0; k < count; ++k)
        words[k] = NearestPackedWord(RawCountForValue(calib, ReadSignal(model, spec, timeOf(k), noise)));
    outcome.encoded = EncodeCodeStream(stream, words, faults, noise);
    truth.samples.reserve(count);
    for (const std::uint16_t word : outcome.encoded.delivered)
        truth.samples.push_back(ToSampInt(ConvertRaw(calib, RawOfPackedWord(word)).value));
    return outcome;
}

// The last millisecond at which the transbrake holds the car, where the automatic zero finds the launch;
// -1 when the recording ends before the transbrake lets go.
std::int32_t LaunchZeroMs(const CPassModel& model, const SSynthOptions& options)
{
    const auto lastHeld = static_cast<std::int32_t>(std::ceil(model.Events().launch * 1000.0)) - 1;
    const auto lastSample = static_cast<std::int32_t>(DurationSeconds(options) * 1000.0) - 1;
    return lastHeld < lastSample ? lastHeld : -1;
}

// The packets of all sensors in the order the SD card processor got them: by the time they were
// sent, sensors in layout order where times are equal.
std::vector<SCanRecord> InterleavedPackets(const std::vector<SSensorOutcome>& outcomes)
{
    std::vector<const SSamplePacket*> packets;
    for (const SSensorOutcome& outcome : outcomes)
        for (const SSamplePacket& packet : outcome.encoded.packets)
            packets.push_back(&packet);
    std::stable_sort(packets.begin(), packets.end(),
                     [](const SSamplePacket* a, const SSamplePacket* b) { return a->sentMs < b->sentMs; });
    std::vector<SCanRecord> records;
    records.reserve(packets.size());
    for (const SSamplePacket* packet : packets)
        records.push_back(packet->record);
    return records;
}

} // namespace

SSynthResult SynthesizeRunlogix(const SSynthOptions& options)
{
    const SSynthLayout layout = LayoutFor(options.preset);
    const CPassModel model(options.seed);
    SSynthResult result;
    result.events = model.Events();

    result.records.push_back(VersionRecord(kLogfileVersion));
    const std::vector<SCanRecord> configurationRecords = PublishedConfiguration(layout);
    result.records.insert(result.records.end(), configurationRecords.begin(), configurationRecords.end());

    CRunlogixConfiguration configuration;
    ReadBackConfiguration(configurationRecords, configuration);
    std::vector<SSensorOutcome> outcomes;
    for (const SSynthSensor& spec : layout.sensors) {
        const CSensorGeneric* sensor = configuration.FindSensor(spec.sensorId);
        assert(sensor != nullptr && "every layout sensor is in its module's image");
        if (sensor == nullptr)
            continue;
        outcomes.push_back(SynthesizeSensor(spec, *sensor, model, options));
        result.lostPackets += outcomes.back().encoded.lostPackets;
        result.repeatedPackets += outcomes.back().encoded.repeatedPackets;
    }
    const std::vector<SCanRecord> samplePackets = InterleavedPackets(outcomes);
    result.records.insert(result.records.end(), samplePackets.begin(), samplePackets.end());

    // The zero point is set at the launch, as opening the logfile in the viewer would, so that the run
    // notes' E.T.s count from it.
    result.zeroMs = LaunchZeroMs(model, options);
    if (result.zeroMs >= 0) {
        const std::vector<SCanRecord> zeroRecords = ZeroTimeRecords(result.zeroMs);
        result.records.insert(result.records.end(), zeroRecords.begin(), zeroRecords.end());
    }
    const SRunNotes notes = MakeRunNotes(model.RunTimes());
    result.runTimes = notes.times;
    const std::vector<SCanRecord> notesRecords = RunNotesRecords(notes.block);
    result.records.insert(result.records.end(), notesRecords.begin(), notesRecords.end());

    for (SSensorOutcome& outcome : outcomes)
        result.sensors.push_back(std::move(outcome.truth));
    result.bytes = EncodeCanRecords(result.records);
    return result;
}

bool WriteRunlogixLogfile(const std::string& path, const SSynthOptions& options, int& error)
{
    return WriteSynthBytes(path, SynthesizeRunlogix(options).bytes, error);
}

} // namespace rlx
