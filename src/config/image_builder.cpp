/*
 * Encodes a module into its configuration image through a writer over a zeroed buffer of fixed
 * size. The header goes at the start and the sensor records from offset 16; for an LCD module the
 * LCD tail is then written from offset 16 as well, starting with the raw block and settings.
 * Before the pages are written the module's LCD items and shared calibrations are cleared, then
 * rebuilt slot by slot, so calibration positions are only assigned when the calibrations are
 * written and items written after them refer to those positions. A write that does not fit is
 * dropped and remembered, and BuildImage then returns nothing.
 */
#include "config/image_builder.h"

#include "config/calibration_conversion.h"
#include "config/packed_float.h"
#include "config/runlogix_configuration.h"
#include "core/byte_order.h"
#include "platform/prompter.h"

#include <algorithm>
#include <array>
#include <span>

namespace rlx {
namespace {

constexpr std::uint16_t kHeaderLength = 13;
constexpr std::size_t kFirstSensorOffset = 16;
constexpr std::size_t kLcdRawBlockOffset = 16;
constexpr std::size_t kLcdPageCountOffset = 32;

// Writes into a cleared image; bytes that would fall beyond its end are not written and mark the
// build as failed.
class CImageWriter {
public:
    // Seeking back lets a later write overwrite earlier bytes; m_end still keeps the furthest byte
    // reached.
    void Seek(std::size_t offset) { m_offset = offset; }
    [[nodiscard]] std::size_t Offset() const { return m_offset; }

    void PutBytes(std::span<const std::uint8_t> bytes)
    {
        // Compared by subtraction so that m_offset + size can not wrap; a write that does not fit
        // writes nothing and leaves the offset where it was.
        if (m_offset > kImageSize || bytes.size() > kImageSize - m_offset) {
            m_overflow = true;
            return;
        }
        std::copy(bytes.begin(), bytes.end(), m_image.begin() + static_cast<std::ptrdiff_t>(m_offset));
        m_offset += bytes.size();
        m_end = std::max(m_end, m_offset);
    }
    void Put8(std::uint8_t value) { PutBytes(std::span(&value, 1)); }
    void Put16(std::uint16_t value)
    {
        std::array<std::uint8_t, 2> bytes{};
        // Two-byte values are written low byte first.
        WriteLE16(bytes, 0, value);
        PutBytes(bytes);
    }
    void PutPackedFloat(float value) { PutBytes(PackFloat(value)); }
    // A 2-byte length, then the record (a record too long for its length overflows the image anyway).
    void PutRecord(std::span<const std::uint8_t> record)
    {
        Put16(static_cast<std::uint16_t>(record.size()));
        PutBytes(record);
    }

    [[nodiscard]] bool Overflowed() const { return m_overflow; }
    // Bytes skipped by a seek and never written come out as the zeros the buffer was cleared to.
    [[nodiscard]] std::vector<std::uint8_t> Written() const
    {
        return {m_image.begin(), m_image.begin() + static_cast<std::ptrdiff_t>(m_end)};
    }

private:
    std::array<std::uint8_t, kImageSize> m_image{};
    std::size_t m_offset = 0;
    std::size_t m_end = 0;
    bool m_overflow = false;
};

void WriteHeader(const CModuleGeneric& module, CImageWriter& writer)
{
    // Layout: length, firmware version, module id, four zero bytes, the two packed constants,
    // module type, sensor count.
    writer.Put16(kHeaderLength);
    writer.Put8(static_cast<std::uint8_t>(module.m_firmwareVersion));
    writer.Put8(static_cast<std::uint8_t>(module.m_moduleId));
    writer.PutBytes(std::array<std::uint8_t, 4>{});
    writer.PutPackedFloat(module.m_frequencyNumerator);
    writer.PutPackedFloat(module.m_directScale);
    writer.Put8(static_cast<std::uint8_t>(module.m_moduleType));
    // Fixed-point (trace) sensors are counted but not written.
    writer.Put8(static_cast<std::uint8_t>(module.m_sensors.size()));
}

void WriteSensors(const CModuleGeneric& module, CImageWriter& writer)
{
    // Sensor records start at a fixed offset whatever the header's length.
    writer.Seek(kFirstSensorOffset);
    for (const CSensorGeneric* sensor : module.m_sensors) {
        if ((sensor->m_calib.m_flags & SCCF_TRACE) != 0)
            continue;
        // Each sensor gives two length-prefixed records, its configuration and then its
        // calibration with units and name.
        writer.PutRecord(EncodeSensorConfigRecord(sensor->m_config));
        writer.PutRecord(EncodeCalibrationRecord(sensor->m_calib, ECalibrationTexts::UnitsAndName));
    }
}

// The module's LCD calibration that converts like calib, added when there is none yet.
const CLCDUSC& SharedLcdCalibration(CModuleGeneric& module, const CS_CALIB& calib)
{
    // Matching by CalibrationsEqual lets sensors that convert alike share one calibration even
    // when their units or names differ.
    const auto found =
        std::find_if(module.m_lcdCalibrations.begin(), module.m_lcdCalibrations.end(),
                     [&calib](const CLCDUSC& shared) { return CalibrationsEqual(shared.m_calib, calib); });
    if (found != module.m_lcdCalibrations.end())
        return *found;
    CLCDUSC& added = module.m_lcdCalibrations.emplace_back();
    added.m_calib = calib;
    return added;
}

// The LCD item of a slot's sensor, created from the sensor the first time the sensor is met.
CLCDIS& LcdItemFor(const CRunlogixConfiguration& configuration, CModuleGeneric& module, int sensorId)
{
    const auto found = std::find_if(module.m_lcdItems.begin(), module.m_lcdItems.end(),
                                    [sensorId](const CLCDIS& item) { return item.m_sensorId == sensorId; });
    if (found != module.m_lcdItems.end())
        return *found;
    CLCDIS& item = module.m_lcdItems.emplace_back();
    item.m_sensorId = sensorId;
    // Sensor id 0 is an empty slot; it, like an id with no sensor found, gets a name of spaces and
    // no calibration.
    const CSensorGeneric* sensor = sensorId != 0 ? configuration.FindSensor(sensorId) : nullptr;
    if (sensor == nullptr) {
        item.m_name.assign(CLCDIS::kMaxNameLength, ' ');
        return item;
    }
    item.m_name = sensor->DisplayName().substr(0, CLCDIS::kMaxNameLength);
    item.m_calibration = &SharedLcdCalibration(module, sensor->m_calib);
    return item;
}

void WriteLcdPages(const CRunlogixConfiguration& configuration, CModuleGeneric& module, CImageWriter& writer,
                   CPrompter& prompter)
{
    // The count is written first and rewritten below when fewer pages are found than it says.
    writer.Seek(kLcdPageCountOffset);
    writer.Put8(static_cast<std::uint8_t>(module.m_lcdPageCount));
    int written = 0;
    // The loop stops at the page count or at the end of the pages, whichever comes first.
    for (auto page = module.m_pages.begin(); written < module.m_lcdPageCount && page != module.m_pages.end();
         ++written, ++page) {
        writer.Put16(kLcdSlotCount);
        for (std::size_t slot = 0; slot < kLcdSlotCount; ++slot) {
            const int sensorId = page->m_slots[slot];
            writer.Put8(static_cast<std::uint8_t>(sensorId));
            CLCDIS& item = LcdItemFor(configuration, module, sensorId);
            // The shortened name stays on the item, which every later slot showing the same sensor
            // shares.
            if (slot == kSlotCenter && item.m_name.size() > CLCDIS::kMaxCenterNameLength)
                item.m_name.resize(CLCDIS::kMaxCenterNameLength);
        }
    }
    if (written < module.m_lcdPageCount) {
        prompter.Message("Internal Program Error. LCD Page count mismatch.  Changing page count and continuing",
                         "CModuleGeneric::WriteConfig");
        // The count byte is corrected and the writer returned to the end of the pages, where the
        // calibrations follow.
        const std::size_t pagesEnd = writer.Offset();
        writer.Seek(kLcdPageCountOffset);
        writer.Put8(static_cast<std::uint8_t>(written));
        writer.Seek(pagesEnd);
    }
}

void WriteLcdCalibrationsAndItems(CModuleGeneric& module, CImageWriter& writer)
{
    writer.Put8(static_cast<std::uint8_t>(module.m_lcdCalibrations.size()));
    int position = 0;
    for (CLCDUSC& shared : module.m_lcdCalibrations) {
        // Positions follow write order, and each item written below refers to its calibration by
        // that position, or 0 without one.
        shared.m_position = position++;
        writer.PutRecord(EncodeCalibrationRecord(shared.m_calib, ECalibrationTexts::None));
    }
    writer.Put8(static_cast<std::uint8_t>(module.m_lcdItems.size()));
    for (const CLCDIS& item : module.m_lcdItems) {
        const std::string name = item.m_name.substr(0, CLCDIS::kMaxNameLength);
        // Length counts the name plus sensor id, position and the closing zero: an 8-character
        // name gives 11.
        writer.Put16(static_cast<std::uint16_t>(name.size() + 3));
        writer.Put8(static_cast<std::uint8_t>(item.m_sensorId));
        writer.Put8(static_cast<std::uint8_t>(item.m_calibration != nullptr ? item.m_calibration->m_position : 0));
        writer.PutBytes(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
        writer.Put8(0);
    }
}

void WriteLcdTail(const CRunlogixConfiguration& configuration, CModuleGeneric& module, CImageWriter& writer,
                  CPrompter& prompter)
{
    writer.Seek(kLcdRawBlockOffset);
    // The raw block goes first, then the settings overwrite its start.
    writer.PutBytes(module.m_lcdRawBlock);
    writer.Seek(kLcdRawBlockOffset);
    for (const int setting : module.m_lcdSettings)
        writer.Put8(static_cast<std::uint8_t>(setting));

    // Clearing the lists makes the pages rebuild items and calibrations from the current sensors.
    module.m_lcdItems.clear();
    module.m_lcdCalibrations.clear();
    WriteLcdPages(configuration, module, writer, prompter);
    WriteLcdCalibrationsAndItems(module, writer);
}

} // namespace

std::optional<std::vector<std::uint8_t>> BuildImage(const CRunlogixConfiguration& configuration, CModuleGeneric& module,
                                                    CPrompter& prompter)
{
    CImageWriter writer;
    WriteHeader(module, writer);
    WriteSensors(module, writer);
    if (module.IsLcdModule())
        WriteLcdTail(configuration, module, writer, prompter);
    // A write that overflowed anywhere fails the whole build, even when later writes fitted.
    if (writer.Overflowed())
        return std::nullopt;
    return writer.Written();
}

} // namespace rlx
