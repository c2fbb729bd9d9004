#include "formats/legacy/legacy_notes.h"

#include "core/byte_order.h"

#include <algorithm>

namespace rlx {

bool HasNotesMagic(std::span<const std::uint8_t> block, std::uint16_t magic)
{
    return block.size() >= 2 && ReadLE16(block, 0) == magic;
}

void SetNotesMagic(std::span<std::uint8_t> block, std::uint16_t magic)
{
    WriteLE16(block, 0, magic);
}

NotesBlock NotesToSave(std::span<const std::uint8_t> block, std::size_t size, std::uint16_t magic)
{
    NotesBlock saved(size);
    std::copy_n(block.begin(), std::min(block.size(), size), saved.begin());
    SetNotesMagic(saved, magic);
    return saved;
}

std::int32_t NotesRunCount(std::span<const std::uint8_t> block)
{
    return static_cast<std::int16_t>(ReadLE16(block, legacy_notes::kRunCountOffset));
}

void SetNotesRunCount(std::span<std::uint8_t> block, std::int32_t runs)
{
    WriteLE16(block, legacy_notes::kRunCountOffset, static_cast<std::uint16_t>(runs));
}

std::vector<std::string> NotesTextLines(std::span<const std::uint8_t> block, SRunNotesField field, int charsPerLine)
{
    const std::size_t width = static_cast<std::size_t>(std::max(charsPerLine, 1));
    std::vector<std::string> lines;
    std::string line;
    for (const char c : ReadRunNotesText(block, field)) {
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
