#include "synth/run_notes_records.h"

#include "core/text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace rlx {
namespace {

constexpr std::size_t kBytesPerRecord = 3;

// Where the fields lie in the block and how wide they are.
struct SNotesField {
    std::size_t offset;
    std::size_t size;
};
constexpr SNotesField kDescription{2, 32};
constexpr SNotesField kDate{34, 11};
constexpr SNotesField kTime{45, 11};
constexpr SNotesField kTrack{56, 32};
constexpr SNotesField kDriver{88, 32};
constexpr SNotesField kNotesText{120, 2199};
constexpr SNotesField kRun{2319, 8};
constexpr SNotesField kLane{2327, 16};
constexpr SNotesField kEt60{2487, 16};
constexpr SNotesField kEt330{2503, 16};
constexpr SNotesField kEt660{2519, 16};
constexpr SNotesField kEt1000{2535, 16};
constexpr SNotesField kEt1320{2551, 16};
constexpr SNotesField kMph660{2567, 16};
constexpr SNotesField kMph1320{2583, 16};

// Writes the text, cut to the field's width (a text that fills the field has no terminator); returns
// the number the text reads as.
double PutText(std::array<std::uint8_t, kRunNotesSize>& block, const SNotesField& field, const std::string& text)
{
    const std::size_t count = std::min(text.size(), field.size);
    std::copy_n(text.begin(), count, block.begin() + static_cast<std::ptrdiff_t>(field.offset));
    return std::strtod(text.substr(0, count).c_str(), nullptr);
}

} // namespace

SRunNotes MakeRunNotes(const SRunTimes& measured)
{
    SRunNotes notes;
    std::array<std::uint8_t, kRunNotesSize>& block = notes.block;
    block[0] = 0x02;
    block[1] = 0xA5;
    (void)PutText(block, kDescription, "Synthesised test pass");
    (void)PutText(block, kDate, "06/14/2024");
    (void)PutText(block, kTime, "14:32");
    (void)PutText(block, kTrack, "Test Track");
    (void)PutText(block, kDriver, "Test Driver");
    (void)PutText(block, kNotesText, "Transbrake launch, three gears.\r\nShut off after the finish line.\r\n");
    (void)PutText(block, kRun, "1");
    (void)PutText(block, kLane, "Left");
    notes.times.et60 = PutText(block, kEt60, Sprintf("%.3f", measured.et60));
    notes.times.et330 = PutText(block, kEt330, Sprintf("%.3f", measured.et330));
    notes.times.et660 = PutText(block, kEt660, Sprintf("%.3f", measured.et660));
    notes.times.et1000 = PutText(block, kEt1000, Sprintf("%.3f", measured.et1000));
    notes.times.et1320 = PutText(block, kEt1320, Sprintf("%.3f", measured.et1320));
    notes.times.mph660 = PutText(block, kMph660, Sprintf("%.2f", measured.mph660));
    notes.times.mph1320 = PutText(block, kMph1320, Sprintf("%.2f", measured.mph1320));
    return notes;
}

std::vector<SCanRecord> RunNotesRecords(std::span<const std::uint8_t, kRunNotesSize> block)
{
    std::vector<SCanRecord> records;
    for (std::size_t offset = 0; offset < block.size(); offset += kBytesPerRecord) {
        const std::size_t count = std::min(kBytesPerRecord, block.size() - offset);
        SCanRecord& record = records.emplace_back();
        record.identifier = kRunNotesMessage;
        record.length = static_cast<std::uint8_t>(2 + count);
        // The offset is big-endian, unlike the configuration packets.
        record.data[0] = static_cast<std::uint8_t>(offset >> 8);
        record.data[1] = static_cast<std::uint8_t>(offset & 0xFF);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), count, record.data.begin() + 2);
    }
    return records;
}

} // namespace rlx
