#pragma once

#include "logfile/run_notes_fields.h"
#include "logfile/run_notes_layout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// The notes blocks this program keeps in legacy logfiles: one for the logfile and one per run. They are
// the PC's own blocks, so their magic and numbers are little-endian unlike the logger's data. The run
// notes share the field offsets of the Runlogix run notes (run_notes::k...) up to the timing slip.
using NotesBlock = std::vector<std::uint8_t>;

inline constexpr std::uint16_t kLogfileNotesMagic = 0xA501;
inline constexpr std::uint16_t kRunNotesMagic = 0xA502;

namespace legacy_notes {
// Logfile notes: description, date and time as in the run notes, then the text and the number of runs.
inline constexpr SRunNotesField kLogfileText{56, 2237}; // lines end with CR LF
inline constexpr std::size_t kRunCountOffset = 2293;    // int16
inline constexpr std::size_t kSmallestLogfileNotes = kRunCountOffset + 2;
// Run notes of the Veltrix and Zav Iror loggers beyond the shared ones.
inline constexpr std::size_t kFieldWidth = 16;
[[nodiscard]] constexpr SRunNotesField Temperature(int k) // T1 to T16 (Zav Iror: T1 to T8)
{
    return {2631 + kFieldWidth * static_cast<std::size_t>(k - 1), kFieldWidth};
}
inline constexpr SRunNotesField kRightFront{2887, kFieldWidth};
inline constexpr SRunNotesField kLeftFront{2903, kFieldWidth};
inline constexpr SRunNotesField kRightRear{2919, kFieldWidth};
inline constexpr SRunNotesField kLeftRear{2935, kFieldWidth};
[[nodiscard]] constexpr SRunNotesField Analog(int k) // A1 to A8
{
    return {2951 + kFieldWidth * static_cast<std::size_t>(k - 1), kFieldWidth};
}
inline constexpr SRunNotesField kAccel{3079, kFieldWidth};
inline constexpr SRunNotesField kTps{3095, kFieldWidth};
inline constexpr SRunNotesField kG1{3111, kFieldWidth};
inline constexpr SRunNotesField kG2{3127, kFieldWidth};
inline constexpr SRunNotesField kEngineRpm{3143, kFieldWidth};
inline constexpr SRunNotesField kInputShaftRpm{3159, kFieldWidth};
inline constexpr SRunNotesField kDriveshaftRpm{3175, kFieldWidth};
inline constexpr SRunNotesField kFlow1{3191, kFieldWidth};
inline constexpr SRunNotesField kFlow2{3207, kFieldWidth};
[[nodiscard]] constexpr SRunNotesField Switch(int k) // switches 1 to 4
{
    return {3223 + kFieldWidth * static_cast<std::size_t>(k - 1), kFieldWidth};
}
// Zav Iror pressures P1 to P3.
[[nodiscard]] constexpr SRunNotesField Pressure(int k)
{
    return {2759 + kFieldWidth * static_cast<std::size_t>(k - 1), kFieldWidth};
}
} // namespace legacy_notes

// The fields of the logfile notes, under the names their dialog shows.
[[nodiscard]] std::span<const SNamedRunNotesField> LogfileNotesFields();
// What each logger's run notes hold beyond the shared fields, under the names of its printed notes page:
// Veltrix T1 to T16, the tires, A1 to A8, the accelerometers, the shafts, the flows and the switches;
// Zav Iror T1 to T8 and P1 to P3; Drag/Sportsman (and Standard) T1 to T4.
[[nodiscard]] std::span<const SNamedRunNotesField> VeltrixRunNotesReadings();
[[nodiscard]] std::span<const SNamedRunNotesField> ZavIrorRunNotesReadings();
[[nodiscard]] std::span<const SNamedRunNotesField> SportsmanRunNotesReadings();

// Every reader below takes a block of the format's full size, which holds every field it names.
[[nodiscard]] bool HasNotesMagic(std::span<const std::uint8_t> block, std::uint16_t magic);
void SetNotesMagic(std::span<std::uint8_t> block, std::uint16_t magic);
// A block as it is saved: the given bytes cut or filled with zeros to size, carrying magic.
[[nodiscard]] NotesBlock NotesToSave(std::span<const std::uint8_t> block, std::size_t size, std::uint16_t magic);

[[nodiscard]] std::int32_t NotesRunCount(std::span<const std::uint8_t> block);
void SetNotesRunCount(std::span<std::uint8_t> block, std::int32_t runs);

// A notes text as printed lines: a CR is skipped, an LF ends a line, and a line also ends when it holds
// charsPerLine characters (at least one); the text ends at its zero byte or its field's width.
[[nodiscard]] std::vector<std::string> NotesTextLines(std::span<const std::uint8_t> block, SRunNotesField field,
                                                      int charsPerLine);

} // namespace rlx
