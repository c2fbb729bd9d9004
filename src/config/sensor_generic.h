#pragma once

#include "config/calibration.h"
#include "config/sensor_config.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

class CModuleGeneric;

// Per-sensor state of the sample packet decoder; it lives with the sensor because a sensor's packets
// are spread over the whole logfile.
struct SSampleParseState {
    std::int32_t lastSequence = -1;
    std::int32_t samplesSince = 0;
    std::int32_t blockCounter = 0;
    std::int32_t lastTimestamp = 0;
    bool synced = false;
    bool missing = false;
    std::int32_t accumulator = 0;
    bool packedMode = false;
    bool isSwitch = false;
    std::int32_t raw = 0;    // last reading: a switch state, or the count of a packed word
    std::int32_t sample = 0; // the reading as its channel stores it (SAMP_INT)
    bool valid = false;
    std::int64_t cursorMs = 0;
};

// One sensor input; it becomes one channel whose CID is the sensor ID.
class CSensorGeneric {
public:
    // A sensor met before (or without) a configuration image: no calibration, named after its ID.
    explicit CSensorGeneric(int sensorId, CModuleGeneric* module = nullptr);

    [[nodiscard]] const std::string& DisplayName() const { return m_calib.m_name; }
    // The interval the samples in this logfile are spaced at.
    [[nodiscard]] std::uint16_t SampleIntervalMs() const
    {
        return m_recordedMsPerSample != 0 ? m_recordedMsPerSample : m_config.m_msPerSample;
    }
    // Analog channels whose value falls as the voltage rises show their warn-level pairs reversed.
    [[nodiscard]] bool IsInverted() const;

    int m_sensorId = 0;
    bool m_present = false;      // described by a decoded configuration image
    bool m_boolean = false;      // the channel is a switch
    bool m_channelBuilt = false; // the channel exists
    SSampleParseState m_sampleState;
    CS_CONFIG m_config;
    // The interval the logfile's samples were taken at: that of the first image that described the
    // sensor, which the recorder published as it started. A rate edited later and appended is for the
    // next recording and must not respace this one's samples. 0 until an image described the sensor.
    std::uint16_t m_recordedMsPerSample = 0;
    CS_CALIB m_calib;
    CModuleGeneric* m_module = nullptr; // the module whose image described it; none for user channels
};

// The input's position on the hardware, as the dialogs name it ("Main Module 'Engine'", "Custom ID").
[[nodiscard]] std::string InputPositionName(int sensorId);

} // namespace rlx
