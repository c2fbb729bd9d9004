/*
 * Decodes and encodes calibration records. A record is a flags byte, a signed decimals byte,
 * NUL-terminated units and name, and then rows of two packed floats, where a label row adds its
 * text. Decoding stops at the first unterminated text, and encoding can write the two texts empty.
 */
#include "config/calibration.h"

#include "config/packed_float.h"
#include "config/record_reader.h"
#include "core/text.h"

#include <algorithm>

namespace rlx {

std::string CS_CALIB::DisplayFormat() const
{
    // The doubled percent sign gives a literal one: two decimals give "%.2f", and decimals outside
    // 0 to 10 are clamped first.
    return Sprintf("%%.%df", std::clamp(m_decimals, 0, kMaxDecimals));
}

bool DecodeCalibrationRecord(std::span<const std::uint8_t> record, float frequencyNumerator, float directScale,
                             CS_CALIB& calib)
{
    // Cleared before anything else, so a record that fails never leaves rows from an earlier
    // decode.
    calib.m_entries.clear();
    if (record.empty())
        return false;
    calib.m_frequencyNumerator = frequencyNumerator;
    calib.m_directScale = directScale;

    CRecordReader reader(record);
    calib.m_flags = reader.Byte().value_or(0);
    // Read as signed, so 0xFF becomes -1 and clamps to 0 rather than to 10.
    const int decimals = static_cast<std::int8_t>(reader.Byte().value_or(0));
    calib.m_decimals = std::clamp(decimals, 0, kMaxDecimals);
    const CRecordReader::SText units = reader.Text();
    calib.m_units = units.text;
    // If the units have no terminator, the name is an empty, unterminated text, and decoding
    // fails.
    const CRecordReader::SText name = units.terminated ? reader.Text() : CRecordReader::SText{};
    calib.m_name = name.text;
    if (!name.terminated)
        return false;

    constexpr std::size_t kEntrySize = 2 * kPackedFloatSize;
    // A trailing part-row shorter than two packed floats is ignored.
    while (reader.Remaining() >= kEntrySize) {
        CS_CALIB_ENTRY entry;
        entry.m_raw = *reader.PackedFloat();
        entry.m_value = *reader.PackedFloat();
        // A label without its terminator takes the rest of the record, which ends the loop.
        if (entry.IsLabel())
            entry.m_text = reader.Text().text;
        calib.m_entries.push_back(std::move(entry));
    }
    // False when no row was read, though flags, decimals and texts are already filled in.
    return !calib.m_entries.empty();
}

namespace {

void AppendText(std::vector<std::uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void AppendPackedFloat(std::vector<std::uint8_t>& out, float value)
{
    const auto packed = PackFloat(value);
    out.insert(out.end(), packed.begin(), packed.end());
}

} // namespace

std::vector<std::uint8_t> EncodeCalibrationRecord(const CS_CALIB& calib, ECalibrationTexts texts)
{
    std::vector<std::uint8_t> out;
    out.push_back(calib.m_flags);
    out.push_back(static_cast<std::uint8_t>(calib.m_decimals));
    // With None, both texts go out as lone terminators, so the record keeps its shape and still
    // decodes.
    const bool withTexts = texts == ECalibrationTexts::UnitsAndName;
    AppendText(out, withTexts ? calib.m_units : std::string());
    AppendText(out, withTexts ? calib.m_name : std::string());
    for (const CS_CALIB_ENTRY& entry : calib.m_entries) {
        AppendPackedFloat(out, entry.m_raw);
        AppendPackedFloat(out, entry.m_value);
        if (entry.IsLabel())
            AppendText(out, entry.m_text);
    }
    return out;
}

} // namespace rlx
