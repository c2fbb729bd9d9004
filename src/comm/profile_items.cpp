#include "comm/profile_items.h"

#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

std::size_t CProfileItems::Find(std::string_view key) const
{
    for (std::size_t at = 0; at < m_value.size();) {
        const std::string_view item = std::string_view(m_value).substr(at);
        if (item.size() > key.size() && item.substr(0, key.size()) == key && item[key.size()] == '=')
            return at + key.size() + 1;
        const std::size_t comma = m_value.find(',', at);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return std::string::npos;
}

std::int64_t CProfileItems::Number(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                                   std::int64_t highest)
{
    const std::size_t at = Find(key);
    if (at == std::string::npos)
        return fallback;
    const char* start = m_value.c_str() + at;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || number < lowest || number > highest) {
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
    record.flags = static_cast<std::uint16_t>(kPolynomialFlag + Number("dec", 0, 0, kMostDecimals));
    return record;
}

TThinkingName CProfileItems::Name() const
{
    const std::size_t at = Find("name");
    if (at == std::string::npos)
        return MakeThinkingName({});
    std::string name = m_value.substr(at);
    name.erase(std::find_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }), name.end());
    std::replace(name.begin(), name.end(), '_', ' ');
    return MakeThinkingName(name);
}

std::string CalibrationItems(const SLegacyCalibration& record, bool polynomialOnly)
{
    const int decimals = !polynomialOnly || record.IsPolynomial() ? record.PolynomialDecimals() : kDefaultDecimals;
    return Sprintf("a=%d,b=%ld,c=%ld,d=%d,e=%d,dec=%d", record.a, static_cast<long>(record.b),
                   static_cast<long>(record.c), record.d, record.e, decimals);
}

std::string NameItem(const TThinkingName& name, bool blanksAsUnderscores)
{
    std::string text(name.begin(), name.end());
    if (blanksAsUnderscores)
        std::replace(text.begin(), text.end(), ' ', '_');
    return "name=" + text;
}

} // namespace rlx
