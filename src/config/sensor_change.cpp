/*
 * Applies a batch of sensor edits in two passes. Every requested change is checked first, in the
 * order name, sample rate, MPH settings and table text. The first refusal is returned with the
 * sensor untouched, and only then are the changes written.
 */
#include "config/sensor_change.h"

#include "config/sensor_generic.h"

namespace rlx {

std::optional<std::string> ApplySensorChange(CSensorGeneric& sensor, std::span<const std::string> channelNames,
                                             const SSensorChange& change)
{
    if (change.name) {
        if (std::optional<std::string> refusal = ChannelNameRefusal(channelNames, sensor.DisplayName(), *change.name))
            return refusal;
    }
    std::optional<std::uint16_t> msPerSample;
    // The converted interval is kept from the check, so the write pass does not convert again.
    if (change.samplesPerSecond && !(msPerSample = MsPerSampleForRate(*change.samplesPerSecond)))
        return kRateRefusal;
    // Read before any change, so the MPH check and MPH table both see the calibration as it was.
    const bool shaftSpeedInput = (sensor.m_calib.m_flags & SCCF_TRACE) != 0;
    if (change.mph) {
        if (!sensor.m_config.m_hasRedline)
            return "An MPH calibration is only for a digital input with a redline.";
        if (std::optional<std::string> refusal = MphRefusal(*change.mph, shaftSpeedInput))
            return refusal;
    }
    std::vector<CS_CALIB_ENTRY> table;
    if (change.tableText) {
        if (std::optional<std::string> refusal = ParseTableText(*change.tableText, table))
            return refusal;
    }

    if (change.name)
        sensor.m_calib.m_name = *change.name;
    if (msPerSample)
        sensor.m_config.m_msPerSample = *msPerSample;
    if (change.mph)
        sensor.m_calib.m_entries = MphTable(*change.mph, shaftSpeedInput);
    // When both an MPH setting and a table are given, the table is written last and wins.
    if (change.tableText)
        sensor.m_calib.m_entries = std::move(table);
    // Sets or clears only the enabled bit; other option bits are kept.
    if (change.enabled)
        sensor.m_config.m_optionBits =
            static_cast<std::uint16_t>(*change.enabled ? sensor.m_config.m_optionBits | kOptionEnabled
                                                       : sensor.m_config.m_optionBits & ~kOptionEnabled);
    return std::nullopt;
}

} // namespace rlx
