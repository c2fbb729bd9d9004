#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rlx {

// Writes a synthesised logfile's bytes to path, replacing the file. On failure the result is false and
// error holds the system error number.
[[nodiscard]] bool WriteSynthBytes(const std::string& path, std::span<const std::uint8_t> bytes, int& error);

} // namespace rlx
