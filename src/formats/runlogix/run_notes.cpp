#include "formats/runlogix/run_notes.h"

#include "formats/runlogix/can_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rlx {

namespace {

constexpr std::size_t kBytesPerRecord = 3;

} // namespace

std::string ReadRunNotesText(const RunNotesBlock& block, SRunNotesField field)
{
    const auto first = block.begin() + static_cast<std::ptrdiff_t>(field.offset);
    const auto last = first + static_cast<std::ptrdiff_t>(field.size);
    return std::string(first, std::find(first, last, std::uint8_t{0}));
}

void WriteRunNotesText(RunNotesBlock& block, SRunNotesField field, std::string_view text)
{
    const std::size_t count = std::min(text.size(), field.size);
    const auto first = block.begin() + static_cast<std::ptrdiff_t>(field.offset);
    std::copy_n(text.begin(), count, first);
    std::fill(first + static_cast<std::ptrdiff_t>(count), first + static_cast<std::ptrdiff_t>(field.size),
              std::uint8_t{0});
}

double ReadRunNotesNumber(const RunNotesBlock& block, SRunNotesField field)
{
    const std::string text = ReadRunNotesText(block, field);
    const double value = std::strtod(text.c_str(), nullptr);
    // "nan" and "inf" scan as numbers but are no times or speeds.
    return std::isfinite(value) ? value : 0.0;
}

SRunTimes ReadRunTimes(const RunNotesBlock& block)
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

std::vector<SCanRecord> RunNotesRecords(const RunNotesBlock& block)
{
    std::vector<SCanRecord> records;
    records.reserve((block.size() + kBytesPerRecord - 1) / kBytesPerRecord);
    for (std::size_t offset = 0; offset < block.size(); offset += kBytesPerRecord) {
        const std::size_t count = std::min(kBytesPerRecord, block.size() - offset);
        SCanRecord& record = records.emplace_back();
        record.identifier = kIdRunNotes;
        record.length = static_cast<std::uint8_t>(2 + count);
        // The offset is big-endian, unlike the configuration packets.
        record.data[0] = static_cast<std::uint8_t>(offset >> 8);
        record.data[1] = static_cast<std::uint8_t>(offset & 0xFF);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), count, record.data.begin() + 2);
    }
    return records;
}

} // namespace rlx
