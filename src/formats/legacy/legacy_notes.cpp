/*
 * Holds the named field tables for the logfile notes and for each logger's run notes, and the
 * helpers that check, stamp, size and read the little-endian notes blocks. The tables are
 * constexpr arrays handed out as spans over their static storage, so callers share one copy.
 * NotesToSave shapes whatever bytes a dialog gives into a block of the format's size and stamps
 * the magic that HasNotesMagic later checks. NotesTextLines turns a text field into the lines a
 * notes page prints.
 */
#include "formats/legacy/legacy_notes.h"

#include "core/byte_order.h"

#include <algorithm>
#include <array>

namespace rlx {

namespace {

// The dialog's names for the logfile notes: the three fields shared with the run notes, then the
// logfile's own text.
constexpr std::array kLogfileNotesFields{
    SNamedRunNotesField{"Description", run_notes::kDescription},
    SNamedRunNotesField{"Date", run_notes::kDate},
    SNamedRunNotesField{"Time", run_notes::kTime},
    SNamedRunNotesField{"Notes", legacy_notes::kLogfileText},
};

// Listed in the order of the printed Veltrix page.
constexpr std::array kVeltrixReadings{
    SNamedRunNotesField{"T1", legacy_notes::Temperature(1)},
    SNamedRunNotesField{"T2", legacy_notes::Temperature(2)},
    SNamedRunNotesField{"T3", legacy_notes::Temperature(3)},
    SNamedRunNotesField{"T4", legacy_notes::Temperature(4)},
    SNamedRunNotesField{"T5", legacy_notes::Temperature(5)},
    SNamedRunNotesField{"T6", legacy_notes::Temperature(6)},
    SNamedRunNotesField{"T7", legacy_notes::Temperature(7)},
    SNamedRunNotesField{"T8", legacy_notes::Temperature(8)},
    SNamedRunNotesField{"T9", legacy_notes::Temperature(9)},
    SNamedRunNotesField{"T10", legacy_notes::Temperature(10)},
    SNamedRunNotesField{"T11", legacy_notes::Temperature(11)},
    SNamedRunNotesField{"T12", legacy_notes::Temperature(12)},
    SNamedRunNotesField{"T13", legacy_notes::Temperature(13)},
    SNamedRunNotesField{"T14", legacy_notes::Temperature(14)},
    SNamedRunNotesField{"T15", legacy_notes::Temperature(15)},
    SNamedRunNotesField{"T16", legacy_notes::Temperature(16)},
    SNamedRunNotesField{"Right Front", legacy_notes::kRightFront},
    SNamedRunNotesField{"Left Front", legacy_notes::kLeftFront},
    SNamedRunNotesField{"Right Rear", legacy_notes::kRightRear},
    SNamedRunNotesField{"Left Rear", legacy_notes::kLeftRear},
    SNamedRunNotesField{"A1", legacy_notes::Analog(1)},
    SNamedRunNotesField{"A2", legacy_notes::Analog(2)},
    SNamedRunNotesField{"A3", legacy_notes::Analog(3)},
    SNamedRunNotesField{"A4", legacy_notes::Analog(4)},
    SNamedRunNotesField{"A5", legacy_notes::Analog(5)},
    SNamedRunNotesField{"A6", legacy_notes::Analog(6)},
    SNamedRunNotesField{"A7", legacy_notes::Analog(7)},
    SNamedRunNotesField{"A8", legacy_notes::Analog(8)},
    SNamedRunNotesField{"Accel", legacy_notes::kAccel},
    SNamedRunNotesField{"TPS", legacy_notes::kTps},
    SNamedRunNotesField{"G1", legacy_notes::kG1},
    SNamedRunNotesField{"G2", legacy_notes::kG2},
    SNamedRunNotesField{"Engine RPM", legacy_notes::kEngineRpm},
    SNamedRunNotesField{"InputShft RPM", legacy_notes::kInputShaftRpm},
    SNamedRunNotesField{"DriveShft RPM", legacy_notes::kDriveshaftRpm},
    SNamedRunNotesField{"Flow 1", legacy_notes::kFlow1},
    SNamedRunNotesField{"Flow 2", legacy_notes::kFlow2},
    SNamedRunNotesField{"Switch 1", legacy_notes::Switch(1)},
    SNamedRunNotesField{"Switch 2", legacy_notes::Switch(2)},
    SNamedRunNotesField{"Switch 3", legacy_notes::Switch(3)},
    SNamedRunNotesField{"Switch 4", legacy_notes::Switch(4)},
};

constexpr std::array kZavIrorReadings{
    SNamedRunNotesField{"T1", legacy_notes::Temperature(1)}, SNamedRunNotesField{"T2", legacy_notes::Temperature(2)},
    SNamedRunNotesField{"T3", legacy_notes::Temperature(3)}, SNamedRunNotesField{"T4", legacy_notes::Temperature(4)},
    SNamedRunNotesField{"T5", legacy_notes::Temperature(5)}, SNamedRunNotesField{"T6", legacy_notes::Temperature(6)},
    SNamedRunNotesField{"T7", legacy_notes::Temperature(7)}, SNamedRunNotesField{"T8", legacy_notes::Temperature(8)},
    SNamedRunNotesField{"P1", legacy_notes::Pressure(1)},    SNamedRunNotesField{"P2", legacy_notes::Pressure(2)},
    SNamedRunNotesField{"P3", legacy_notes::Pressure(3)},
};

constexpr std::array kSportsmanReadings{
    SNamedRunNotesField{"T1", legacy_notes::Temperature(1)},
    SNamedRunNotesField{"T2", legacy_notes::Temperature(2)},
    SNamedRunNotesField{"T3", legacy_notes::Temperature(3)},
    SNamedRunNotesField{"T4", legacy_notes::Temperature(4)},
};

} // namespace

std::span<const SNamedRunNotesField> LogfileNotesFields()
{
    return kLogfileNotesFields;
}

std::span<const SNamedRunNotesField> VeltrixRunNotesReadings()
{
    return kVeltrixReadings;
}

std::span<const SNamedRunNotesField> ZavIrorRunNotesReadings()
{
    return kZavIrorReadings;
}

std::span<const SNamedRunNotesField> SportsmanRunNotesReadings()
{
    return kSportsmanReadings;
}

// The size test guards the two-byte read, so a block shorter than the magic, such as an empty
// read, is never taken for notes. The magic is little-endian: the bytes 0x01 0xA5 match
// kLogfileNotesMagic.
bool HasNotesMagic(std::span<const std::uint8_t> block, std::uint16_t magic)
{
    return block.size() >= 2 && ReadLE16(block, 0) == magic;
}

void SetNotesMagic(std::span<std::uint8_t> block, std::uint16_t magic)
{
    WriteLE16(block, 0, magic);
}

// Builds a block of exactly size bytes from input of any length.
NotesBlock NotesToSave(std::span<const std::uint8_t> block, std::size_t size, std::uint16_t magic)
{
    // The vector starts zero-filled, so a short input leaves zeros after its end; for example, 10
    // bytes saved at 2295 keep bytes 10 to 2294 zero.
    NotesBlock saved(size);
    // Longer input is cut at size.
    std::copy_n(block.begin(), std::min(block.size(), size), saved.begin());
    // The magic is written last, over whatever the input held in its first two bytes, so the saved
    // block always passes HasNotesMagic.
    SetNotesMagic(saved, magic);
    return saved;
}

std::int32_t NotesRunCount(std::span<const std::uint8_t> block)
{
    // Read as a signed 16-bit value, so the bytes FF FF give -1, not 65535.
    return static_cast<std::int16_t>(ReadLE16(block, legacy_notes::kRunCountOffset));
}

void SetNotesRunCount(std::span<std::uint8_t> block, std::int32_t runs)
{
    // Only the low 16 bits of runs are kept.
    WriteLE16(block, legacy_notes::kRunCountOffset, static_cast<std::uint16_t>(runs));
}

std::vector<std::string> NotesTextLines(std::span<const std::uint8_t> block, SRunNotesField field, int charsPerLine)
{
    // A charsPerLine of zero or less is raised to 1, so every line holds at least one character
    // and the loop always ends.
    const std::size_t width = static_cast<std::size_t>(std::max(charsPerLine, 1));
    std::vector<std::string> lines;
    std::string line;
    // Example with width 3 and the text "ABCDE\r\nF": "ABC" fills and is pushed, the CR is
    // skipped, the LF pushes "DE", and "F" is pushed after the loop.
    for (const char c : ReadRunNotesText(block, field)) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
        // A line that fills exactly before an LF is pushed here, and that LF then pushes an empty
        // line; "ABC\n" at width 3 gives "ABC" and "".
        if (line.size() == width) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    // The text's last line is kept even without a closing LF. An empty remainder is dropped, so a
    // text ending in LF adds no blank line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace rlx
