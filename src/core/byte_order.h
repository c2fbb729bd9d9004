/*
 * Reads and writes 16-, 24-, 32- and 64-bit unsigned integers at a byte offset in a span, in
 * little-endian or big-endian order, by shifting single bytes so the host's own byte order never
 * matters. Each reader assembles its value from the bytes at offset and up; each writer stores
 * only the bytes of its width and leaves the rest of the span as it was.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rlx {

// Integers assembled byte by byte in an explicit byte order, never by casting a struct over bytes.
// Callers check that the bytes exist before they call.

[[nodiscard]] constexpr std::uint16_t ReadLE16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // The byte is promoted to int before the shift, so bytes 0x34, 0x12 at the offset give 0x1234.
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

[[nodiscard]] constexpr std::uint32_t ReadLE32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Each byte is widened to 32 bits first, so the shift by 24 happens on an unsigned value.
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

constexpr void WriteLE16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void WriteLE32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    // Byte i takes bits 8*i and up, so 0x11223344 is stored as 44 33 22 11.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Big-endian, as the legacy loggers store their numbers: most significant byte first.

[[nodiscard]] constexpr std::uint16_t ReadBE16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

[[nodiscard]] constexpr std::uint32_t ReadBE24(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return (static_cast<std::uint32_t>(bytes[offset]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           static_cast<std::uint32_t>(bytes[offset + 2]);
}

[[nodiscard]] constexpr std::uint32_t ReadBE32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return (static_cast<std::uint32_t>(bytes[offset]) << 24) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) | static_cast<std::uint32_t>(bytes[offset + 3]);
}

[[nodiscard]] constexpr std::uint64_t ReadBE64(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // The first four bytes form the high half: bytes 00 00 00 01 00 00 00 02 give
    // 0x0000000100000002.
    return (std::uint64_t{ReadBE32(bytes, offset)} << 32) | ReadBE32(bytes, offset + 4);
}

constexpr void WriteBE16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<std::uint8_t>(value);
}

constexpr void WriteBE32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    // The mirror of the little-endian loop: byte i takes bits 8*(3-i), so 0x11223344 is stored as
    // 11 22 33 44.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
}

} // namespace rlx
