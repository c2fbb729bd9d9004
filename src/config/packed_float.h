#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace rlx {

// The configuration memory keeps real numbers in three bytes: the upper 24 bits of a single-precision
// float, least significant byte first. Writing drops the lowest 8 mantissa bits (truncation, no rounding).

inline constexpr std::size_t kPackedFloatSize = 3;

[[nodiscard]] inline float ReadPackedFloat(std::span<const std::uint8_t, kPackedFloatSize> bytes)
{
    const std::uint32_t pattern = (static_cast<std::uint32_t>(bytes[0]) << 8) |
                                  (static_cast<std::uint32_t>(bytes[1]) << 16) |
                                  (static_cast<std::uint32_t>(bytes[2]) << 24);
    return std::bit_cast<float>(pattern);
}

[[nodiscard]] inline std::array<std::uint8_t, kPackedFloatSize> PackFloat(float value)
{
    const auto pattern = std::bit_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(pattern >> 8), static_cast<std::uint8_t>(pattern >> 16),
            static_cast<std::uint8_t>(pattern >> 24)};
}

// The value as it reads back after a trip through the configuration memory.
[[nodiscard]] inline float TruncateToPacked(float value)
{
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) & 0xFFFFFF00u);
}

} // namespace rlx
