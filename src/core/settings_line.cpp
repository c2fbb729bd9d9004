/*
 * Reads numbers by the C scanners' rules without the locale, and splits a settings line into key
 * and value pairs that callers look up by key. The scanners share SkipToNumber and ScanNumber,
 * which work on a copy and move the cursor only once from_chars succeeds. CSettingsLine keeps the
 * pairs in line order, so Find returns the first match, and Read passes that value to ScanInt or
 * ScanLong.
 */
#include "core/settings_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace rlx {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The blanks and the optional sign before a number, as the C scanners take them. from_chars knows
// the minus sign but neither blanks nor a plus sign; "+-1" is no number.
bool SkipToNumber(std::string_view& rest)
{
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '+')
        return true;
    rest.remove_prefix(1);
    return rest.empty() || rest.front() != '-';
}

template <typename T, typename... Format> bool ScanNumber(std::string_view& cursor, T& value, Format... format)
{
    std::string_view rest = cursor;
    if (!SkipToNumber(rest))
        return false;
    T parsed{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed, format...);
    if (error != std::errc())
        return false;
    value = parsed;
    // end points into rest, which shares cursor's buffer, so its distance from cursor.data()
    // covers the skipped blanks, the sign and the digits.
    cursor.remove_prefix(static_cast<std::size_t>(end - cursor.data()));
    return true;
}

} // namespace

bool ScanInt(std::string_view& cursor, int& value)
{
    return ScanNumber(cursor, value);
}

bool ScanLong(std::string_view& cursor, long& value)
{
    return ScanNumber(cursor, value);
}

bool ScanFloat(std::string_view& cursor, float& value)
{
    // Infinity and not-a-number are refused: the values read here size filter windows.
    std::string_view rest = cursor;
    float parsed = 0.0f;
    if (!ScanNumber(rest, parsed, std::chars_format::general) || !std::isfinite(parsed))
        return false;
    value = parsed;
    cursor = rest;
    return true;
}

bool ScanLiteral(std::string_view& cursor, char c)
{
    if (cursor.empty() || cursor.front() != c)
        return false;
    cursor.remove_prefix(1);
    return true;
}

CSettingsLine::CSettingsLine(std::string_view text, std::string_view lastKey)
{
    std::size_t start = 0;
    // The <= lets the text after the last comma form a pair; an empty text gives one empty pair,
    // which is dropped for lacking an equals sign.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = Trim(pair.substr(0, equals));
            // The value runs from just after this key's equals sign to the end of text: for
            // "a=1,note=x,y" with lastKey "note" it is "x,y".
            if (!lastKey.empty() && key == lastKey) {
                m_pairs.emplace_back(key, text.substr(start + equals + 1));
                return;
            }
            // Keys are trimmed of blanks but values are not; ScanInt and ScanLong skip leading
            // blanks themselves.
            m_pairs.emplace_back(key, pair.substr(equals + 1));
        }
        start = comma + 1;
    }
}

std::optional<std::string_view> CSettingsLine::Find(std::string_view key) const
{
    for (const auto& [name, value] : m_pairs) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

void CSettingsLine::Read(std::string_view key, int& value) const
{
    if (std::optional<std::string_view> text = Find(key))
        static_cast<void>(ScanInt(*text, value));
}

void CSettingsLine::Read(std::string_view key, long& value) const
{
    if (std::optional<std::string_view> text = Find(key))
        static_cast<void>(ScanLong(*text, value));
}

} // namespace rlx
