#pragma once

#include <cstdint>
#include <string_view>

namespace rlx {

// Identifiers of the messages the parse passes act on.
inline constexpr std::int32_t kIdProvideConfigurationMemory = 0x031C;
inline constexpr std::int32_t kIdProvideConfigurationComplete = 0x031D;
inline constexpr std::int32_t kIdSetConfigurationMemory = 0x0321;
inline constexpr std::int32_t kIdSetConfigurationComplete = 0x0322;
inline constexpr std::int32_t kIdVersion = 0x0380;
inline constexpr std::int32_t kIdRunNotes = 0x07FD;
inline constexpr std::int32_t kIdSessionControl = 0x07FE;

// Sub-types of the session-control record (its first data byte).
enum ESessionControl : std::uint8_t {
    sscZEROTIMEOFFSET = 0,
    sscTRUNCATE = 1,
    sscRESTORETRUNCATE = 2,
    sscTIMESHIFTREPAIRED = 3,
    sscTIMESHIFTUNREPAIRED = 4,
};

// A packet whose identifier has 4 in bits 11..8 carries samples of the sensor named by bits 7..0.
[[nodiscard]] constexpr bool IsSamplePacket(std::int32_t identifier)
{
    return ((identifier >> 8) & 0x0F) == 4;
}

[[nodiscard]] constexpr std::int32_t SensorIdOf(std::int32_t identifier)
{
    return identifier & 0xFF;
}

// The name of a message type ("SampleData" for sample packets); empty for an identifier the message set
// does not know and for the session-control record, whose text depends on its sub-type.
[[nodiscard]] std::string_view CanMessageName(std::int32_t identifier);

// Messages whose 8 data bytes name the module that sent them.
[[nodiscard]] bool CarriesRequesterName(std::int32_t identifier);

} // namespace rlx
