/*
 * Reads and writes a calibration table as text fields separated by semicolons. Reading skips blank
 * fields, takes the rest in raw-and-value pairs, and after a label row takes one more field as its
 * label; writing prints the same shape with "%g". A table written then read keeps its rows, with
 * numbers rounded to six significant digits and any double quotes in labels removed.
 */
#include "config/calibration_table_text.h"

#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace rlx {
namespace {

bool IsBlank(std::string_view field)
{
    // An empty field counts as blank too.
    return std::all_of(field.begin(), field.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Reads a number the way "%f" does: leading white space and a plus sign are allowed; no number reads 0.
float ParseNumber(std::string_view field)
{
    while (!field.empty() && std::isspace(static_cast<unsigned char>(field.front())))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    float value = 0.0f;
    // from_chars stops at the first character that is not part of a number, so "12abc" reads 12;
    // no number, or one out of float range, reads 0.
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc())
        return 0.0f;
    return value;
}

std::string WithoutQuotes(std::string_view field)
{
    std::string label;
    // Every double quote is removed, inside the label as well as around it.
    std::copy_if(field.begin(), field.end(), std::back_inserter(label), [](char c) { return c != '"'; });
    return label;
}

} // namespace

std::vector<CS_CALIB_ENTRY> ParseCalibrationTable(std::string_view text)
{
    const std::vector<std::string_view> fields = SplitAtSemicolons(text);
    std::vector<CS_CALIB_ENTRY> entries;
    for (std::size_t i = 0; i < fields.size();) {
        if (IsBlank(fields[i])) {
            ++i;
            continue;
        }
        // A raw with no field after it ends the table and is dropped.
        if (i + 1 >= fields.size())
            break;
        CS_CALIB_ENTRY& entry = entries.emplace_back();
        entry.m_raw = ParseNumber(fields[i]);
        entry.m_value = ParseNumber(fields[i + 1]);
        i += 2;
        // A label row at the very end keeps an empty label.
        if (entry.IsLabel() && i < fields.size())
            entry.m_text = WithoutQuotes(fields[i++]);
    }
    return entries;
}

std::string FormatCalibrationTable(const std::vector<CS_CALIB_ENTRY>& entries)
{
    std::string text;
    for (const CS_CALIB_ENTRY& entry : entries) {
        if (!text.empty())
            text += ";\r\n";
        // "%g" keeps six significant digits: 1234567 prints as 1.23457e+06.
        text += Sprintf("%g;%g", static_cast<double>(entry.m_raw), static_cast<double>(entry.m_value));
        if (entry.IsLabel())
            text += ";\"" + entry.m_text + "\"";
    }
    return text;
}

std::vector<std::string_view> SplitAtSemicolons(std::string_view text)
{
    std::vector<std::string_view> fields;
    // n semicolons give n + 1 fields: empty text gives one empty field and "a;" gives "a" and "".
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

} // namespace rlx
