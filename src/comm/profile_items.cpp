/*
 * Reads one profile record's items and writes them back. CProfileItems looks up each key in the
 * settings line and checks its range. On a bad value it clears Valid and returns the fallback, so
 * every field can be read and Valid checked once after them all. CalibrationItems and NameItem
 * build the text this reader takes apart.
 */
#include "comm/profile_items.h"

#include "core/text.h"

#include <algorithm>
#include <limits>

namespace rlx {

namespace {

constexpr std::int64_t kInt16Lowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Highest = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Highest = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMostDecimals = 7;
constexpr std::uint16_t kPolynomialFlag = 0x8000;
constexpr int kDefaultDecimals = 2;

} // namespace

std::int64_t CProfileItems::Number(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                                   std::int64_t highest)
{
    const std::optional<std::string_view> text = m_items.Find(key);
    if (!text)
        return fallback;
    std::string_view cursor = *text;
    long number = 0;
    // The bound is checked before narrowing: "a=40000" is above 32767, so the record turns invalid
    // and a gets 0.
    if (!ScanLong(cursor, number) || number < lowest || number > highest) {
        m_valid = false;
        return fallback;
    }
    return number;
}

std::uint8_t CProfileItems::Byte(std::string_view key, std::int64_t fallback)
{
    return static_cast<std::uint8_t>(Number(key, fallback, 0, std::numeric_limits<std::uint8_t>::max()));
}

bool CProfileItems::Flag(std::string_view key)
{
    return Number(key, 1, kInt32Lowest, kInt32Highest) != 0;
}

SLegacyCalibration CProfileItems::Calibration()
{
    SLegacyCalibration record;
    record.a = static_cast<std::int16_t>(Number("a", 0, kInt16Lowest, kInt16Highest));
    record.b = static_cast<std::int32_t>(Number("b", 0, kInt32Lowest, kInt32Highest));
    record.c = static_cast<std::int32_t>(Number("c", 0, kInt32Lowest, kInt32Highest));
    record.d = static_cast<std::int16_t>(Number("d", 0, kInt16Lowest, kInt16Highest));
    record.e = static_cast<std::int16_t>(Number("e", 0, kInt16Lowest, kInt16Highest));
    // dec is held to 0..7 and lands in the low three bits: dec=3 gives flags 0x8003.
    record.flags = static_cast<std::uint16_t>(kPolynomialFlag + Number("dec", 0, 0, kMostDecimals));
    return record;
}

TThinkingName CProfileItems::Name() const
{
    std::string name(m_items.Find("name").value_or(std::string_view()));
    // The cut at the first blank comes before underscores turn into blanks, so "My_Car x" names
    // "My Car".
    name.erase(std::find_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }), name.end());
    std::replace(name.begin(), name.end(), '_', ' ');
    return MakeThinkingName(name);
}

std::string CalibrationItems(const SLegacyCalibration& record, bool polynomialOnly)
{
    // With polynomialOnly, a record that is not a polynomial writes dec=2; otherwise the record's
    // own decimals are written.
    const int decimals = !polynomialOnly || record.IsPolynomial() ? record.PolynomialDecimals() : kDefaultDecimals;
    return Sprintf("a=%d,b=%ld,c=%ld,d=%d,e=%d,dec=%d", record.a, static_cast<long>(record.b),
                   static_cast<long>(record.c), record.d, record.e, decimals);
}

std::string NameItem(const TThinkingName& name, bool blanksAsUnderscores)
{
    std::string text(name.begin(), name.end());
    // Name() turns underscores back into blanks, so a name with blanks survives its cut at the
    // first blank.
    if (blanksAsUnderscores)
        std::replace(text.begin(), text.end(), ' ', '_');
    return "name=" + text;
}

} // namespace rlx
