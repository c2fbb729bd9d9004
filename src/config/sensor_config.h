#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rlx {

// Analog input types.
inline constexpr std::uint8_t AST_DIRECT = 0;  // direct voltage, 0 V to 5 V
inline constexpr std::uint8_t AST_KOVER2 = 1;  // high-range K thermocouple (exhaust temperature)
inline constexpr std::uint8_t AST_KTIMES2 = 2; // low-range K thermocouple
inline constexpr std::uint8_t AST_BATT = 6;    // system (battery) voltage

// Option bits of a sensor. From bit 4 on they come in pairs: the even bit acts at or below the warn
// level, the odd bit at or above it.
inline constexpr std::uint16_t kOptionEnabled = 1u << 0;
inline constexpr std::uint16_t kOptionDivideRpmBy4 = 1u << 1;
inline constexpr std::uint16_t kOptionRecordBelowWarn2 = 1u << 4;
inline constexpr std::uint16_t kOptionRecordAboveWarn2 = 1u << 5;
inline constexpr std::uint16_t kOptionLcdRedBelowWarn2 = 1u << 6;
inline constexpr std::uint16_t kOptionLcdRedAboveWarn2 = 1u << 7;
inline constexpr std::uint16_t kOptionLcdYellowBelowWarn1 = 1u << 8;
inline constexpr std::uint16_t kOptionLcdYellowAboveWarn1 = 1u << 9;
inline constexpr std::uint16_t kOptionRecordBelowWarn1 = 1u << 10;
inline constexpr std::uint16_t kOptionRecordAboveWarn1 = 1u << 11;
inline constexpr std::uint16_t kOptionMainL2BelowWarn2 = 1u << 12;
inline constexpr std::uint16_t kOptionMainL2AboveWarn2 = 1u << 13;
inline constexpr std::uint16_t kOptionMainL1BelowWarn1 = 1u << 14;
inline constexpr std::uint16_t kOptionMainL1AboveWarn1 = 1u << 15;

inline constexpr std::uint8_t kSampleKindBoolean = 2;

// Sizes of the sensor configuration record; the size tells the sensor's kind.
inline constexpr std::size_t kConfigRecordBaseSize = 20;    // kind unknown to the sensor library
inline constexpr std::size_t kConfigRecordAnalogSize = 21;  // analog sensor: analog input type follows
inline constexpr std::size_t kConfigRecordDigitalSize = 24; // digital frequency sensor: redline follows

enum class ESensorKind { Digital, Analog, Unknown };

// A sensor's input settings.
struct CS_CONFIG {
    std::uint16_t m_reserved = 0;
    std::uint8_t m_channelId = 0;
    std::uint8_t m_sampleKind = 0;
    std::uint16_t m_msPerSample = 1;
    std::uint16_t m_forceFlushCount = 0;
    std::uint16_t m_rideZeroCount = 0;
    std::uint16_t m_optionBits = 0;
    std::int32_t m_warnLevel1Raw = 0;
    std::int32_t m_warnLevel2Raw = 0;
    bool m_hasAnalogType = false;
    std::uint8_t m_analogType = AST_DIRECT;
    bool m_hasRedline = false;
    std::int32_t m_redlineRaw = 0;

    [[nodiscard]] bool IsBoolean() const { return m_sampleKind == kSampleKindBoolean; }
    [[nodiscard]] ESensorKind Kind() const;
    bool operator==(const CS_CONFIG&) const = default;
};

// nullopt for records shorter than the 20 bytes every sensor has.
[[nodiscard]] std::optional<CS_CONFIG> DecodeSensorConfigRecord(std::span<const std::uint8_t> record);

// 21 bytes with an analog type, else 24 with a redline, else 20.
[[nodiscard]] std::vector<std::uint8_t> EncodeSensorConfigRecord(const CS_CONFIG& config);

} // namespace rlx
