/*
 * Turns what the user types on a sensor's settings pages into changes of its CSensorGeneric:
 * sample rates into millisecond intervals, entered values into raw counts through the calibration
 * conversion, and check boxes into option bits. It also writes library entries and built
 * calibrations into the sensor's CS_CALIB and CS_CONFIG. The refusal functions only inspect input
 * and return a text or nullopt, while the apply functions change the sensor without checking
 * again. ApplyLibraryEntry runs ApplyCalibrationChoice first, so its warn level override is
 * converted with the new calibration.
 */
#include "config/sensor_edits.h"

#include "config/calibration_conversion.h"
#include "config/calibration_table_text.h"
#include "config/sensor_generic.h"
#include "config/sensor_library.h"
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

namespace rlx {
namespace {

// Below index 4 each option bit stands alone; from index 4 up the bits form pairs 4/5, 6/7 and so
// on, whose indexes differ only in their lowest bit.
constexpr int kFirstPairedBit = 4;

bool IsForbiddenInName(char c)
{
    // The cast to unsigned char keeps a negative char out of iscntrl; iscntrl covers line breaks
    // along with every other control character.
    return c == '=' || std::iscntrl(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::optional<std::uint16_t> MsPerSampleForRate(double samplesPerSecond)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negative rates.
    if (!(samplesPerSecond > 0.0))
        return std::nullopt;
    // Example: 3 samples/second gives round(333.33) = 333 ms; 0.01 gives 100000, clamped to 30000;
    // 5000 gives 0.2, rounded to 0 and clamped to 1. The clamp comes before the cast so the value
    // always fits uint16_t.
    const double ms = std::round(1000.0 / samplesPerSecond);
    return static_cast<std::uint16_t>(std::clamp(ms, double{kFastestMsPerSample}, double{kSlowestMsPerSample}));
}

double SamplesPerSecondOf(std::uint16_t msPerSample)
{
    // An interval of 0 is read as 1 ms, so the division never divides by zero; 50 ms gives 20
    // samples/second.
    return 1000.0 / std::max<int>(msPerSample, kFastestMsPerSample);
}

std::string MsPerSampleNote(std::uint16_t msPerSample)
{
    return Sprintf("= %ld milliseconds/sample", static_cast<long>(msPerSample));
}

float ValueOfLevel(const CS_CALIB& calib, std::int32_t raw)
{
    return ValueOfRaw(calib, raw);
}

std::int32_t RawAfterValueEdit(const CS_CALIB& calib, std::int32_t raw, float shown, float entered)
{
    // The comparison is by ratio, not difference: shown 12.5 and entered 12.5001 give about
    // 1.000008, inside the window, so the raw count stays. A shown 0 needs an exact 0 because no
    // ratio can be formed.
    const bool unchanged = shown == 0.0f ? entered == 0.0f : entered / shown > 0.9999f && entered / shown < 1.0001f;
    return unchanged ? raw : RawForValue(calib, entered);
}

std::uint16_t OptionBitOfBox(std::uint16_t boxBit, bool inverted)
{
    // boxBit is expected to hold a single set bit; countr_zero gives its index, e.g. 0x0040 gives
    // 6.
    const int index = std::countr_zero(boxBit);
    if (!inverted || index < kFirstPairedBit)
        return boxBit;
    // Example: on an inverted channel box 0x0010 (index 4) maps to 0x0020 (index 5) and 0x0020
    // back to 0x0010, so IsBoxChecked and WithBox read and write the same hardware bit.
    return static_cast<std::uint16_t>(1u << (index ^ 1));
}

bool IsBoxChecked(std::uint16_t optionBits, std::uint16_t boxBit, bool inverted)
{
    return (optionBits & OptionBitOfBox(boxBit, inverted)) != 0;
}

std::uint16_t WithBox(std::uint16_t optionBits, std::uint16_t boxBit, bool inverted, bool checked)
{
    const std::uint16_t bit = OptionBitOfBox(boxBit, inverted);
    // Only the mapped bit changes; every other option bit passes through as it was.
    return static_cast<std::uint16_t>(checked ? optionBits | bit : optionBits & ~bit);
}

bool CanDivideRpmBy4(const CSensorGeneric& sensor)
{
    // Both conditions are needed: a configured redline, and one of the two IDs that
    // InputPositionName calls 'Engine' and 'Inputshf'.
    return sensor.m_config.m_hasRedline && (sensor.m_sensorId == 11 || sensor.m_sensorId == 15);
}

std::optional<std::string> ChannelNameRefusal(std::span<const std::string> channelNames, std::string_view ownName,
                                              std::string_view wanted)
{
    // The checks run in order, so an empty name gets its own text first. Keeping the own name is
    // not a duplicate, and the exact comparison lets names that differ only in case pass.
    if (wanted.empty())
        return "Please type in a channel name.";
    if (std::any_of(wanted.begin(), wanted.end(), IsForbiddenInName))
        return "A channel name can not hold \"=\" or a line break.\nPlease type in another channel name.";
    if (wanted != ownName && std::find(channelNames.begin(), channelNames.end(), wanted) != channelNames.end())
        return kDuplicateNameRefusal;
    return std::nullopt;
}

void ApplyCalibrationChoice(CSensorGeneric& sensor, const SCalibrationChoice& choice)
{
    CS_CALIB& calib = sensor.m_calib;
    calib.m_flags = choice.flags;
    // Decimals outside 0..kMaxDecimals are clamped rather than refused.
    calib.m_decimals = std::clamp(choice.decimals, 0, kMaxDecimals);
    calib.m_units = choice.units;
    calib.m_entries = choice.entries;
    // Only a config that has an analog type takes one; for other sensors choice.analogType is
    // ignored.
    if (sensor.m_config.m_hasAnalogType)
        sensor.m_config.m_analogType = choice.analogType;
}

std::optional<std::string> TableOrderRefusal(const std::vector<CS_CALIB_ENTRY>& entries)
{
    const CS_CALIB_ENTRY* previous = nullptr;
    for (const CS_CALIB_ENTRY& entry : entries) {
        // Marker rows are skipped, and previous keeps pointing at the last non-marker row, so the
        // order is checked across them.
        if (IsMarkerRaw(entry.m_raw))
            continue;
        // Equal raw values are refused as well: 10 after 10 fails just like 5 after 10, and the
        // message names the later row first.
        if (previous != nullptr && entry.m_raw <= previous->m_raw)
            return Sprintf("The raw values of the calibration table must rise from row to row:\n"
                           "%g follows %g.",
                           static_cast<double>(entry.m_raw), static_cast<double>(previous->m_raw));
        previous = &entry;
    }
    return std::nullopt;
}

SSensorPlacement ApplyLibraryEntry(CSensorGeneric& sensor, const CSensorLibraryEntry& entry)
{
    ApplyCalibrationChoice(sensor, {entry.m_flags, entry.m_analogType, entry.m_decimals, entry.m_units,
                                    ParseCalibrationTable(entry.m_table)});
    CS_CONFIG& config = sensor.m_config;
    // -1 means "leave alone". The value is converted with the calibration applied just above, so
    // it lands on the new table's raw count.
    if (entry.m_overrideWarnLevel2 != -1.0f)
        config.m_warnLevel2Raw = RawForValue(sensor.m_calib, entry.m_overrideWarnLevel2);
    // Lower-casing lets "Above" or "BELOW" work, and any other text leaves the option bits alone.
    // Each branch sets the enabled bit and its own red bit and clears the opposite one.
    const std::string red = LowerCase(entry.m_overrideRed);
    if (red == "above")
        config.m_optionBits = static_cast<std::uint16_t>(
            (config.m_optionBits | kOptionEnabled | kOptionLcdRedAboveWarn2) & ~kOptionLcdRedBelowWarn2);
    else if (red == "below")
        config.m_optionBits = static_cast<std::uint16_t>(
            (config.m_optionBits | kOptionEnabled | kOptionLcdRedBelowWarn2) & ~kOptionLcdRedAboveWarn2);
    return {entry.m_defZone, entry.m_defSubzoneTop, entry.m_defSubzoneBottom};
}

} // namespace rlx
