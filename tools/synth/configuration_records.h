#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

inline constexpr std::int32_t kVersionMessage = 0x0380;
inline constexpr std::int32_t kProvideConfigurationMemory = 0x031C;
inline constexpr std::int32_t kProvideConfigurationComplete = 0x031D;

// The first record of every logfile.
[[nodiscard]] SCanRecord VersionRecord(std::uint8_t version);

// How a module publishes its configuration memory when recording starts: the image in packets of
// five bytes (bus address, offset little-endian, the bytes; the last packet padded with zeros), then
// the completion with the image length and the 16-bit sum of the image bytes.
[[nodiscard]] std::vector<SCanRecord> ConfigurationMemoryRecords(int busAddress, std::span<const std::uint8_t> image);

} // namespace rlx
