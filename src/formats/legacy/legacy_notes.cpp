#include "formats/legacy/legacy_notes.h"

#include "core/byte_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rlx {

namespace {

double NotesNumber(std::span<const std::uint8_t> block, SRunNotesField field)
{
    const std::string text = NotesText(block, field);
    const double value = std::strtod(text.c_str(), nullptr);
    // "nan" and "inf" scan as numbers but are no times or speeds.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

bool HasNotesMagic(std::span<const std::uint8_t> block, std::uint16_t magic)
{
    return block.size() >= 2 && ReadLE16(block, 0) == magic;
}

void SetNotesMagic(std::span<std::uint8_t> block, std::uint16_t magic)
{
    WriteLE16(block, 0, magic);
}

std::string NotesText(std::span<const std::uint8_t> block, SRunNotesField field)
{
    const std::span<const std::uint8_t> bytes = block.subspan(field.offset, field.size);
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
}

void SetNotesText(std::span<std::uint8_t> block, SRunNotesField field, std::string_view text)
{
    const std::span<std::uint8_t> bytes = block.subspan(field.offset, field.size);
    const std::size_t count = std::min(text.size(), field.size);
    std::copy_n(text.begin(), count, bytes.begin());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end(), std::uint8_t{0});
}

std::int32_t NotesRunCount(std::span<const std::uint8_t> block)
{
    return static_cast<std::int16_t>(ReadLE16(block, legacy_notes::kRunCountOffset));
}

void SetNotesRunCount(std::span<std::uint8_t> block, std::int32_t runs)
{
    WriteLE16(block, legacy_notes::kRunCountOffset, static_cast<std::uint16_t>(runs));
}

SRunTimes NotesRunTimes(std::span<const std::uint8_t> block)
{
    SRunTimes times;
    times.et60 = NotesNumber(block, run_notes::kEt60);
    times.et330 = NotesNumber(block, run_notes::kEt330);
    times.et660 = NotesNumber(block, run_notes::kEt660);
    times.et1000 = NotesNumber(block, run_notes::kEt1000);
    times.et1320 = NotesNumber(block, run_notes::kEt1320);
    times.mph660 = NotesNumber(block, run_notes::kMph660);
    times.mph1320 = NotesNumber(block, run_notes::kMph1320);
    return times;
}

std::vector<std::string> NotesTextLines(std::span<const std::uint8_t> block, SRunNotesField field, int charsPerLine)
{
    const std::size_t width = static_cast<std::size_t>(std::max(charsPerLine, 1));
    std::vector<std::string> lines;
    std::string line;
    for (const char c : NotesText(block, field)) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
        if (line.size() == width) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace rlx
