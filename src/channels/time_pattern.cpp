/*
 * Turns a tick count into seven time fields and writes them through a printf-like pattern.
 * ParseTimePattern marks which integer conversions are "%.0d", and ApplyTimePattern then walks the
 * same text. Both read directives with ReadDirective and count only integer conversions, so the
 * nth hidden flag lines up with the nth conversion. Integer output follows printf's rules for
 * flags, width and precision.
 */
#include "channels/time_pattern.h"

#include <algorithm>
#include <cctype>

namespace rlx {

namespace {

// Widths and precisions beyond any sensible column are not honoured.
constexpr int kMaxFieldWidth = 64;

// One '%' directive of a pattern.
struct SDirective {
    std::size_t length = 0; // characters from '%' through the conversion letter
    bool percentSign = false;
    bool integer = false;
    bool leftAlign = false;
    bool zeroPad = false;
    bool plusSign = false;
    bool spaceSign = false;
    int width = -1;
    int precision = -1;
};

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

int ReadNumber(std::string_view text, std::size_t& pos)
{
    int number = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Clamping at each digit keeps the number from overflowing: "%999d" reads as width 64.
        number = std::min(number * 10 + (text[pos] - '0'), kMaxFieldWidth);
        ++pos;
    }
    return number;
}

// Reads the directive at text[start] == '%'. A directive cut off by the end of the text reaches to it
// and is no conversion.
SDirective ReadDirective(std::string_view text, std::size_t start)
{
    SDirective directive;
    std::size_t pos = start + 1;
    // A "%%" is two characters long and takes no field.
    if (pos < text.size() && text[pos] == '%') {
        directive.length = 2;
        directive.percentSign = true;
        return directive;
    }
    for (; pos < text.size(); ++pos) {
        const char flag = text[pos];
        if (flag == '-')
            directive.leftAlign = true;
        else if (flag == '0')
            directive.zeroPad = true;
        else if (flag == '+')
            directive.plusSign = true;
        else if (flag == ' ')
            directive.spaceSign = true;
        else if (flag != '#')
            break;
    }
    if (pos < text.size() && IsDigit(text[pos]))
        directive.width = ReadNumber(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        directive.precision = ReadNumber(text, pos);
    }
    while (pos < text.size() && std::string_view("hljztL").find(text[pos]) != std::string_view::npos)
        ++pos;
    directive.integer = pos < text.size() && (text[pos] == 'd' || text[pos] == 'i');
    // The length runs through the conversion letter. When the text ends first, as with "%5" at the
    // very end, the length is 2 and the directive is no integer.
    directive.length = std::min(pos + 1, text.size()) - start;
    return directive;
}

// An integer as printf writes it for the directive.
std::string FormatInteger(const SDirective& directive, std::int64_t value)
{
    // As in printf, zero with precision 0 prints no digits, so "%.0d" of 0 is empty.
    std::string digits =
        value == 0 && directive.precision == 0 ? std::string() : std::to_string(value < 0 ? -value : value);
    if (directive.precision > 0 && digits.size() < static_cast<std::size_t>(directive.precision))
        digits.insert(0, static_cast<std::size_t>(directive.precision) - digits.size(), '0');
    const std::string sign = value < 0 ? "-" : directive.plusSign ? "+" : directive.spaceSign ? " " : "";
    const std::size_t length = sign.size() + digits.size();
    if (directive.width < 0 || length >= static_cast<std::size_t>(directive.width))
        return sign + digits;
    const std::size_t padding = static_cast<std::size_t>(directive.width) - length;
    if (directive.leftAlign)
        return sign + digits + std::string(padding, ' ');
    // Left alignment is checked before '0', and a precision turns '0' off: "%05d" of -42 gives
    // "-0042", while "%05.3d" gives " -042".
    if (directive.zeroPad && directive.precision < 0)
        return sign + std::string(padding, '0') + digits;
    return std::string(padding, ' ') + sign + digits;
}

bool IsSuppression(std::string_view text, std::size_t start, const SDirective& directive)
{
    // Only the exact text "%.0d" hides a field; "%.00d" or "%0.0d" still show theirs.
    return text.substr(start, directive.length) == "%.0d";
}

} // namespace

TimeFields SplitTime(std::uint64_t ticks)
{
    // Adding half a unit before dividing rounds half up: 1799 ticks give 1 unit, and 1800 give 2.
    const std::uint64_t units = (ticks + 600) / 1200; // ten-thousandths of a second
    // Hours are units / 36,000,000 and wrap at 24; each sub-second field is one decimal digit.
    return {
        static_cast<std::int64_t>(units / 36'000'000 % 24),
        static_cast<std::int64_t>(units / 600'000 % 60),
        static_cast<std::int64_t>(units / 10'000 % 60),
        static_cast<std::int64_t>(units / 1000 % 10),
        static_cast<std::int64_t>(units / 100 % 10),
        static_cast<std::int64_t>(units / 10 % 10),
        static_cast<std::int64_t>(units % 10),
    };
}

STimePattern ParseTimePattern(std::string_view text, std::size_t scanLimit)
{
    STimePattern pattern{std::string(text), {}};
    int field = 0;
    // scanLimit bounds only where a directive starts; one starting inside it may read past it.
    // Scanning stops after the seventh integer conversion.
    for (std::size_t pos = 0; pos < text.size() && pos < scanLimit && field < kTimeFieldCount;) {
        if (text[pos] != '%') {
            ++pos;
            continue;
        }
        const SDirective directive = ReadDirective(text, pos);
        // Only integer conversions advance the field, the same count that ApplyTimePattern keeps.
        if (directive.integer)
            pattern.suppressed[static_cast<std::size_t>(field++)] = IsSuppression(text, pos, directive);
        pos += directive.length;
    }
    return pattern;
}

std::string ApplyTimePattern(const STimePattern& pattern, const TimeFields& fields)
{
    const std::string_view text = pattern.text;
    std::string result;
    std::size_t field = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] != '%') {
            result += text[pos++];
            continue;
        }
        const SDirective directive = ReadDirective(text, pos);
        if (directive.percentSign) {
            result += '%';
        } else if (!directive.integer) {
            result += text.substr(pos, directive.length);
        } else {
            // A hidden field, or one after the seventh, writes nothing yet still uses up its
            // conversion, so later conversions keep their fields.
            if (field < fields.size() && !pattern.suppressed[field])
                result += FormatInteger(directive, fields[field]);
            ++field;
        }
        pos += directive.length;
    }
    return result;
}

} // namespace rlx
