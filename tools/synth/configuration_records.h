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

// How a module publishes its configuration memory when recording starts.
[[nodiscard]] std::vector<SCanRecord> ConfigurationMemoryRecords(int busAddress, std::span<const std::uint8_t> image);

} // namespace rlx
