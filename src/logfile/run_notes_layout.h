#pragma once

#include "channels/drv_distance.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

// The run notes a racer types in after a pass: one fixed block, which a Runlogix logfile keeps in RunNotes
// records and whose field offsets the legacy types' run notes share up to the timing slip.
inline constexpr std::size_t kRunNotesSize = 3184;
using RunNotesBlock = std::array<std::uint8_t, kRunNotesSize>;

// Where a field lies in the block; a text field ends at a zero byte or fills its width.
struct SRunNotesField {
    std::size_t offset;
    std::size_t size;
};

namespace run_notes {
inline constexpr SRunNotesField kDescription{2, 32};
inline constexpr SRunNotesField kDate{34, 11};
inline constexpr SRunNotesField kTime{45, 11};
inline constexpr SRunNotesField kTrack{56, 32};
inline constexpr SRunNotesField kDriver{88, 32};
inline constexpr SRunNotesField kNotesText{120, 2199}; // lines end with CR LF
inline constexpr SRunNotesField kRun{2319, 8};
inline constexpr SRunNotesField kLane{2327, 16};
inline constexpr SRunNotesField kTemp{2343, 16};
inline constexpr SRunNotesField kRelativeHumidity{2359, 16};
inline constexpr SRunNotesField kAirPressure{2375, 16};
inline constexpr SRunNotesField kCorrectionFactor{2391, 16};
inline constexpr SRunNotesField kDensityAltitude{2407, 16};
inline constexpr SRunNotesField kAdr{2423, 16};
inline constexpr SRunNotesField kDewPoint{2439, 16};
inline constexpr SRunNotesField kDialIn{2455, 16};
inline constexpr SRunNotesField kReactionTime{2471, 16};
inline constexpr SRunNotesField kEt60{2487, 16};
inline constexpr SRunNotesField kEt330{2503, 16};
inline constexpr SRunNotesField kEt660{2519, 16};
inline constexpr SRunNotesField kEt1000{2535, 16};
inline constexpr SRunNotesField kEt1320{2551, 16};
inline constexpr SRunNotesField kMph660{2567, 16};
inline constexpr SRunNotesField kMph1320{2583, 16};
inline constexpr SRunNotesField kJetting{2599, 16};
inline constexpr SRunNotesField kTiming{2615, 16};
} // namespace run_notes

// The text of a field: up to its first zero byte, or its whole width.
[[nodiscard]] std::string ReadRunNotesText(std::span<const std::uint8_t> block, SRunNotesField field);

// Writes text into a field, cut to its width and zero-terminated when shorter.
void WriteRunNotesText(std::span<std::uint8_t> block, SRunNotesField field, std::string_view text);

// A notes text as an editor holds it: lines end with "\n" where the block ends them with CR LF.
[[nodiscard]] std::string ReadNotesEditorText(std::span<const std::uint8_t> block, SRunNotesField field);
// Writes an editor's text with CR LF line ends; what does not fit the field is left out, never half a
// line end.
void WriteNotesEditorText(std::span<std::uint8_t> block, SRunNotesField field, std::string_view text);
// How much of an editor's text fits a field of width bytes once its lines end with CR LF.
[[nodiscard]] std::size_t FittingNotesEditorText(std::string_view text, std::size_t width);

// A field read as a real number the way "%f" scans it; 0 when it does not start with a number.
[[nodiscard]] double ReadRunNotesNumber(std::span<const std::uint8_t> block, SRunNotesField field);

// The elapsed times and trap speeds of the timing slip typed into the notes.
[[nodiscard]] SRunTimes ReadRunTimes(std::span<const std::uint8_t> block);

} // namespace rlx
