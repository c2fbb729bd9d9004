/*
 * Turns the first bytes of a file into a logfile type, and maps each type to its settings key.
 * ReadAndRecognize reads a fixed-size header and passes it to RecognizeLogfileType. That function
 * tests the two leading Runlogix identifier bytes first and only then falls back to
 * LegacyTypeFromByte on byte 3. A read failure or an unknown type is reported through the prompter
 * before nothing is returned.
 */
#include "core/logfile_type.h"

#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

constexpr std::uint8_t kLastStandardTypeByte = 5;
constexpr std::uint8_t kDragTypeByte = '2';
constexpr std::uint8_t kDragProTypeByte = '<';
constexpr std::uint8_t kVeltrixTypeByte = 'F';

// The identifier of the "Version" record that every Runlogix logfile starts with.
constexpr std::uint8_t kRunlogixFirstByte = 0x03;
constexpr std::uint8_t kRunlogixSecondByte = 0x80;

} // namespace

std::string_view TypeKey(ELogfileType type)
{
    switch (type) {
    case ELogfileType::Standard:
        return "Standard";
    case ELogfileType::Drag:
        return "drag_sportsman";
    case ELogfileType::DragPro:
        return "drag_pro";
    case ELogfileType::Veltrix:
        return "veltrix";
    case ELogfileType::Runlogix:
        return "runlogix";
    }
    // Reached only for a value outside the enumerators, such as one cast from an unrecognised
    // code; it gives the key used before a type is known.
    return kInvalidTypeKey;
}

std::optional<ELogfileType> LegacyTypeFromByte(std::uint8_t typeByte)
{
    // The range test runs before the switch, so every byte from 0 to 5 is Standard whatever the
    // cases below hold.
    if (typeByte <= kLastStandardTypeByte)
        return ELogfileType::Standard;
    switch (typeByte) {
    case kDragTypeByte:
        return ELogfileType::Drag;
    case kDragProTypeByte:
        return ELogfileType::DragPro;
    case kVeltrixTypeByte:
        return ELogfileType::Veltrix;
    default:
        return std::nullopt;
    }
}

std::optional<ELogfileType> RecognizeLogfileType(const LogfileHeader& header)
{
    // Tested before the legacy byte, so a Runlogix file is never taken for a legacy type, whatever
    // its byte 3 holds.
    if (header[0] == kRunlogixFirstByte && header[1] == kRunlogixSecondByte)
        return ELogfileType::Runlogix;
    return LegacyTypeFromByte(TypeByte(header));
}

std::optional<ELogfileType> ReadAndRecognize(CFile& file, CPrompter& prompter, LogfileHeader& header)
{
    constexpr std::string_view caption = "Serialize Document";
    // A file shorter than kLogfileHeaderSize bytes fails here rather than being recognised from a
    // partial header.
    if (file.Read(header.data(), header.size()) != header.size()) {
        prompter.Message("Error reading header.", caption, EIcon::Error);
        return std::nullopt;
    }
    const std::optional<ELogfileType> type = RecognizeLogfileType(header);
    if (!type)
        prompter.Message(kUnknownLogfileTypeText, caption, EIcon::Error);
    return type;
}

std::optional<ELogfileType> ReadAndRecognize(CFile& file, CPrompter& prompter)
{
    // A zero-filled scratch header for callers that do not need the bytes.
    LogfileHeader header{};
    return ReadAndRecognize(file, prompter, header);
}

} // namespace rlx
