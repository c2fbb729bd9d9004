#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rlx {

class CFile;
class CPrompter;

// The logfile types; each value is the type's code, which legacy headers also carry in byte 3.
enum class ELogfileType : std::int32_t {
    Standard = 5,
    Drag = 50,    // Drag/Sportsman
    DragPro = 60, // Zav Iror
    Veltrix = 70,
    Runlogix = 80,
};

// What the abstract logfile answers before a type is known.
inline constexpr std::int32_t kInvalidTypeCode = 0;
inline constexpr std::string_view kInvalidTypeKey = "--INVALID--";

// Type recognition looks at the first 256 bytes of a file.
inline constexpr std::size_t kLogfileHeaderSize = 256;
using LogfileHeader = std::array<std::uint8_t, kLogfileHeaderSize>;

// Legacy headers name their type in byte 3.
[[nodiscard]] constexpr std::uint8_t TypeByte(const LogfileHeader& header)
{
    return header[3];
}

[[nodiscard]] constexpr std::int32_t TypeCode(ELogfileType type)
{
    return static_cast<std::int32_t>(type);
}

// Every type but the Standard logger's keeps a zero time that the user can set.
[[nodiscard]] constexpr bool KeepsZeroTime(ELogfileType type)
{
    return type != ELogfileType::Standard;
}

// The key that names the type in settings sections ("runlogix", "veltrix", ...).
[[nodiscard]] std::string_view TypeKey(ELogfileType type);

// The legacy type a header's type byte (byte 3) stands for: 0 to 5 Standard, '2' Drag/Sportsman,
// '<' Zav Iror, 'F' Veltrix; nothing for any other value.
[[nodiscard]] std::optional<ELogfileType> LegacyTypeFromByte(std::uint8_t typeByte);

// The type of a file from its first bytes: Runlogix files start with the identifier of their
// "Version" record (0x03 0x80), every other type is named by byte 3.
[[nodiscard]] std::optional<ELogfileType> RecognizeLogfileType(const LogfileHeader& header);

inline constexpr std::string_view kUnknownLogfileTypeText = "I don't know how to handle this type of Logfile.";

// Reads the header of a file being loaded and recognises its type. A file too short for a header or
// of an unknown type is reported to the user and gives nothing.
[[nodiscard]] std::optional<ELogfileType> ReadAndRecognize(CFile& file, CPrompter& prompter, LogfileHeader& header);
[[nodiscard]] std::optional<ELogfileType> ReadAndRecognize(CFile& file, CPrompter& prompter);

} // namespace rlx
