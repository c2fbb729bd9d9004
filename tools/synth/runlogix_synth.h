#pragma once

#include "formats/runlogix/can_record.h"
#include "logfile/logfile.h"
#include "synth/pass_model.h"
#include "synth/synth_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rlx {

struct SSynthOptions {
    static constexpr double kShortestSeconds = 0.1;
    static constexpr double kLongestSeconds = 7200.0;

    double seconds = 12.0; // brought into kShortestSeconds..kLongestSeconds
    std::uint32_t seed = 1;
    ESynthPreset preset = ESynthPreset::Pass;
    bool gaps = false;    // now and then a sample packet is lost on the way to the card
    bool repeats = false; // now and then a sample packet is written twice
};

// What decoding the logfile must give for one sensor.
struct SSensorTruth {
    int sensorId = 0;
    std::string name;
    int intervalMs = 0;
    int decimals = 0;
    bool isSwitch = false;
    // In order, one per sample: integer samples (engineering value times 10000) or switch states 0/1.
    std::vector<std::int32_t> samples;
};

struct SSynthResult {
    std::vector<SCanRecord> records;
    std::vector<std::uint8_t> bytes;   // the logfile
    std::vector<SSensorTruth> sensors; // in the layout's order
    SPassEvents events;
    SRunTimes runTimes; // as the run notes read, from the zero point
    // The zero point the logfile carries: the last millisecond the transbrake holds the car, where the
    // automatic zero finds the launch; -1 when the recording ends before the launch.
    std::int32_t zeroMs = -1;
    int lostPackets = 0;
    int repeatedPackets = 0;
};

// A Runlogix logfile of one drag-race pass: the Version record, every module's configuration memory,
// the sample packets of all sensors in the order they were sent, the zero point set at the launch and
// the run notes with the timing slip. The same options give the same bytes.
[[nodiscard]] SSynthResult SynthesizeRunlogix(const SSynthOptions& options);

// Writes the synthesised logfile to path, replacing the file. On failure the result is false and error
// holds the system error number.
[[nodiscard]] bool WriteRunlogixLogfile(const std::string& path, const SSynthOptions& options, int& error);

} // namespace rlx
