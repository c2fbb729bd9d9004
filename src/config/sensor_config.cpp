/*
 * Converts the sensor configuration record between its byte form and CS_CONFIG. Both directions
 * use the same little-endian layout: a 20-byte base, then either one analog type byte or a 4-byte
 * redline at offset 20. The record length alone tells which one follows.
 */
#include "config/sensor_config.h"

#include "config/record_reader.h"
#include "core/byte_order.h"

namespace rlx {

ESensorKind CS_CONFIG::Kind() const
{
    // A config with both flags set counts as analog, as encoding also prefers the analog form.
    if (m_hasAnalogType)
        return ESensorKind::Analog;
    return m_hasRedline ? ESensorKind::Digital : ESensorKind::Unknown;
}

std::optional<CS_CONFIG> DecodeSensorConfigRecord(std::span<const std::uint8_t> record)
{
    if (record.size() < kConfigRecordBaseSize)
        return std::nullopt;
    CRecordReader reader(record);
    CS_CONFIG config;
    // These dereferences cannot fail: the size check guarantees the 20 base bytes they consume.
    config.m_reserved = *reader.LE16();
    config.m_channelId = *reader.Byte();
    config.m_sampleKind = *reader.Byte();
    config.m_msPerSample = *reader.LE16();
    config.m_forceFlushCount = *reader.LE16();
    config.m_rideZeroCount = *reader.LE16();
    config.m_optionBits = *reader.LE16();
    config.m_warnLevel1Raw = static_cast<std::int32_t>(*reader.LE32());
    config.m_warnLevel2Raw = static_cast<std::int32_t>(*reader.LE32());
    // Any other length, such as 22, keeps only the base fields and decodes with kind Unknown.
    if (record.size() == kConfigRecordAnalogSize) {
        config.m_hasAnalogType = true;
        config.m_analogType = *reader.Byte();
    } else if (record.size() == kConfigRecordDigitalSize) {
        config.m_hasRedline = true;
        config.m_redlineRaw = static_cast<std::int32_t>(*reader.LE32());
    }
    return config;
}

std::vector<std::uint8_t> EncodeSensorConfigRecord(const CS_CONFIG& config)
{
    std::size_t size = kConfigRecordBaseSize;
    // The analog form wins when both flags are set, matching Kind.
    if (config.m_hasAnalogType)
        size = kConfigRecordAnalogSize;
    else if (config.m_hasRedline)
        size = kConfigRecordDigitalSize;
    std::vector<std::uint8_t> out(size, 0);
    WriteLE16(out, 0, config.m_reserved);
    out[2] = config.m_channelId;
    out[3] = config.m_sampleKind;
    WriteLE16(out, 4, config.m_msPerSample);
    WriteLE16(out, 6, config.m_forceFlushCount);
    WriteLE16(out, 8, config.m_rideZeroCount);
    WriteLE16(out, 10, config.m_optionBits);
    WriteLE32(out, 12, static_cast<std::uint32_t>(config.m_warnLevel1Raw));
    WriteLE32(out, 16, static_cast<std::uint32_t>(config.m_warnLevel2Raw));
    if (config.m_hasAnalogType)
        out[20] = config.m_analogType;
    else if (config.m_hasRedline)
        WriteLE32(out, 20, static_cast<std::uint32_t>(config.m_redlineRaw));
    return out;
}

} // namespace rlx
