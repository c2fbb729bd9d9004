/*
 * Reads and writes fixed-width fields of the run notes block. A text field ends at its first zero
 * byte or at its full width. The editor helpers convert between "\n" and CR LF while keeping the
 * stored text within the field's width. Number fields are parsed with strtod and forced to finite
 * values, and ReadRunTimes collects the slip's times and speeds from them.
 */
#include "logfile/run_notes_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rlx {

std::string ReadRunNotesText(std::span<const std::uint8_t> block, SRunNotesField field)
{
    // subspan needs offset plus size within the block; the last field, kTiming, ends at 2631,
    // inside the 3184 bytes.
    const std::span<const std::uint8_t> bytes = block.subspan(field.offset, field.size);
    // A field with no zero byte yields its whole width; e.g. a full 11-byte Date gives 11
    // characters.
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
}

void WriteRunNotesText(std::span<std::uint8_t> block, SRunNotesField field, std::string_view text)
{
    const std::span<std::uint8_t> bytes = block.subspan(field.offset, field.size);
    // Text longer than the field is cut. Text that exactly fills the field is stored with no
    // terminating zero.
    const std::size_t count = std::min(text.size(), field.size);
    std::copy_n(text.begin(), count, bytes.begin());
    // The rest of the field is zeroed, so no bytes of an older, longer text remain.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end(), std::uint8_t{0});
}

std::string ReadNotesEditorText(std::span<const std::uint8_t> block, SRunNotesField field)
{
    std::string text = ReadRunNotesText(block, field);
    // Every CR is removed, not only those that come before a LF.
    std::erase(text, '\r');
    return text;
}

void WriteNotesEditorText(std::span<std::uint8_t> block, SRunNotesField field, std::string_view text)
{
    std::string stored;
    // The text is cut before the CRs are added, so a line end is kept whole or not at all. E.g.
    // with width 3, "ab\n" counts a=1, b=2, "\n"=4>3, so only "ab" is stored.
    for (const char c : text.substr(0, FittingNotesEditorText(text, field.size))) {
        if (c == '\n')
            stored += '\r';
        stored += c;
    }
    WriteRunNotesText(block, field, stored);
}

std::size_t FittingNotesEditorText(std::string_view text, std::size_t width)
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each "\n" costs two bytes because it is stored as CR LF.
        bytes += text[i] == '\n' ? 2 : 1;
        if (bytes > width)
            return i;
    }
    return text.size();
}

double ReadRunNotesNumber(std::span<const std::uint8_t> block, SRunNotesField field)
{
    const std::string text = ReadRunNotesText(block, field);
    // strtod stops at the first character that is not part of a number; "12.5s" gives 12.5, and an
    // empty field gives 0.
    const double value = std::strtod(text.c_str(), nullptr);
    // "nan" and "inf" scan as numbers but are no times or speeds.
    return std::isfinite(value) ? value : 0.0;
}

SRunTimes ReadRunTimes(std::span<const std::uint8_t> block)
{
    SRunTimes times;
    times.et60 = ReadRunNotesNumber(block, run_notes::kEt60);
    times.et330 = ReadRunNotesNumber(block, run_notes::kEt330);
    times.et660 = ReadRunNotesNumber(block, run_notes::kEt660);
    times.et1000 = ReadRunNotesNumber(block, run_notes::kEt1000);
    times.et1320 = ReadRunNotesNumber(block, run_notes::kEt1320);
    times.mph660 = ReadRunNotesNumber(block, run_notes::kMph660);
    times.mph1320 = ReadRunNotesNumber(block, run_notes::kMph1320);
    return times;
}

} // namespace rlx
