#include "core/windows_1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace rlx {

namespace {

// The characters of bytes 0x80 to 0x9F; from 0xA0 on a byte is the character of its own number, as
// below 0x80.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kNoCode = '?';

char32_t CharacterOf(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<std::uint8_t> ByteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<std::uint8_t>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

// The UTF-8 character at the start of text and its length in bytes; none when the bytes there are no
// well-formed character (a stray continuation byte, a cut sequence, an overlong form, a surrogate).
struct SDecoded {
    char32_t character = 0;
    std::size_t length = 1;
};

// The lead bytes of the multi-byte forms: which bits mark the form, how many bytes it takes and the
// smallest character it may carry (a smaller one is an overlong form).
struct SUtf8Form {
    std::uint8_t mask;
    std::uint8_t marker;
    std::size_t length;
    char32_t smallest;
};
constexpr std::array<SUtf8Form, 3> kUtf8Forms{{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

std::optional<SDecoded> DecodeUtf8(std::string_view text)
{
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80)
        return SDecoded{lead, 1};
    for (const SUtf8Form& form : kUtf8Forms) {
        if ((lead & form.mask) != form.marker)
            continue;
        if (text.size() < form.length)
            return std::nullopt;
        char32_t character = lead & static_cast<std::uint8_t>(~form.mask);
        for (std::size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<std::uint8_t>(text[i]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            character = (character << 6) | (next & 0x3F);
        }
        if (character < form.smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            return std::nullopt;
        return SDecoded{character, form.length};
    }
    return std::nullopt;
}

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::optional<SDecoded> decoded = DecodeUtf8(text);
        if (!decoded)
            return false;
        text.remove_prefix(decoded->length);
    }
    return true;
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(text, CharacterOf(static_cast<std::uint8_t>(byte)));
    return text;
}

std::string Utf8ToWindows1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const std::optional<SDecoded> decoded = DecodeUtf8(text);
        const std::optional<std::uint8_t> byte = decoded ? ByteOf(decoded->character) : std::nullopt;
        bytes.push_back(byte ? static_cast<char>(*byte) : kNoCode);
        text.remove_prefix(decoded ? decoded->length : 1);
    }
    return bytes;
}

std::string SystemTextToUtf8(std::string_view text)
{
    return IsUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

} // namespace rlx
