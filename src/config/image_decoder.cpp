/*
 * Turns a module's received configuration image into module fields, sensors and, for the LCD
 * Module, its pages, calibrations and items. DecodeImage wraps the module in CHeldImage, which
 * clips every read to the received bytes. It then reads the header, walks the sensor entries that
 * follow it, and ends with a tail that depends on the module type. Each section returns or
 * advances an offset, so the sections must be read in order. A length field that runs past the
 * received bytes is cut to them instead of failing the decode.
 */
#include "config/image_decoder.h"

#include "config/record_reader.h"
#include "config/runlogix_configuration.h"

#include <algorithm>
#include <iterator>

namespace rlx {
namespace {

constexpr std::size_t kFullHeaderLength = 13;
// A calibration length above this cannot come from a 1024-byte image, so DecodeSensors stops
// reading entries when it meets one.
constexpr std::size_t kMaxCalibrationLength = kImageSize;

// The received bytes and nothing beyond them: every offset and length read from the image is clipped
// to what they hold.
class CHeldImage {
public:
    // The received length is capped at kImageSize, so a larger count never widens the span past
    // m_image.
    explicit CHeldImage(const CModuleGeneric& module)
        : m_bytes(module.m_image.data(), std::min(module.m_receivedLength, kImageSize))
    {
    }

    [[nodiscard]] std::size_t Size() const { return m_bytes.size(); }
    [[nodiscard]] CRecordReader ReaderAt(std::size_t offset) const { return CRecordReader(Bytes(offset, Size())); }
    // Up to length bytes from offset, fewer (or none) where the image ends first.
    [[nodiscard]] std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t length) const
    {
        const std::size_t start = std::min(offset, Size());
        // Example with 100 bytes held: Bytes(90, 20) gives the 10 bytes from 90, and Bytes(120, 5)
        // gives an empty span at the end.
        return m_bytes.subspan(start, std::min(length, Size() - start));
    }
    // A 2-byte length field; one that is not wholly there reads 0.
    [[nodiscard]] std::size_t LengthAt(std::size_t offset) const { return ReaderAt(offset).LE16().value_or(0); }
    // What remains after a 2-byte length field at offset.
    [[nodiscard]] std::size_t RemainingAfterLength(std::size_t offset) const
    {
        // Example with 100 bytes held: offset 90 leaves 8, and offset 98 or beyond leaves 0, so a
        // clipped length never reaches past the image.
        return offset + 2 < Size() ? Size() - offset - 2 : 0;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// Header fields sit at fixed offsets: the version at byte 2 and packed floats at 8 and 11. A field
// that was not wholly received leaves the module's value as it was.
void DecodeHeader(const CHeldImage& image, std::size_t headerLength, CModuleGeneric& module)
{
    if (const auto version = image.ReaderAt(2).Byte())
        module.m_firmwareVersion = *version;
    if (const auto numerator = image.ReaderAt(8).PackedFloat())
        module.m_frequencyNumerator = *numerator;
    if (const auto scale = image.ReaderAt(11).PackedFloat())
        module.m_directScale = *scale;
    // The type byte at 14 is the last byte of a 13-byte header (bytes 2 to 14), so a shorter
    // header has no type and the module reads as type 0.
    if (headerLength < kFullHeaderLength)
        module.m_moduleType = 0;
    else if (const auto type = image.ReaderAt(14).Byte())
        module.m_moduleType = *type;
}

// Sensors are matched by channel ID, so decoding the same module again updates the same sensor and
// overwrites its whole config.
CSensorGeneric& AttachSensor(CRunlogixConfiguration& configuration, CModuleGeneric& module, const CS_CONFIG& config)
{
    CSensorGeneric& sensor = configuration.FindOrCreateSensor(config.m_channelId, &module);
    sensor.m_config = config;
    // An interval of 0 would stall the sample clock; the hardware samples such inputs every 10 ms. Done here,
    // not after the calibration, so that a sensor whose entry ends the list early gets it too.
    if (sensor.m_config.m_msPerSample == 0)
        sensor.m_config.m_msPerSample = 10;
    // The recorded interval is set only the first time, from the config after the 10 ms rule;
    // later decodes keep it.
    if (sensor.m_recordedMsPerSample == 0)
        sensor.m_recordedMsPerSample = sensor.m_config.m_msPerSample;
    sensor.m_module = &module;
    // The module lists each sensor once, even across repeated decodes.
    if (std::find(module.m_sensors.begin(), module.m_sensors.end(), &sensor) == module.m_sensors.end())
        module.m_sensors.push_back(&sensor);
    return sensor;
}

void DecodeSensors(CRunlogixConfiguration& configuration, CModuleGeneric& module, const CHeldImage& image,
                   std::size_t headerLength)
{
    // The dereference cannot fail: DecodeImage calls this only when the image holds more than
    // headerLength + 2 bytes. With a 13-byte header the count is byte 15 and the first entry
    // starts at 16.
    const std::size_t sensorCount = *image.ReaderAt(headerLength + 2).Byte();
    std::size_t position = headerLength + 3;
    for (std::size_t i = 0; i < sensorCount && position < image.Size(); ++i) {
        // Each entry is a 2-byte config length, the config record, a 2-byte calibration length and
        // the calibration record.
        const std::size_t configLength = std::min(image.LengthAt(position), image.RemainingAfterLength(position));
        position += 2;
        // A record too short to name its sensor leaves the whole entry unread.
        const std::optional<CS_CONFIG> config = DecodeSensorConfigRecord(image.Bytes(position, configLength));
        CSensorGeneric* sensor = config ? &AttachSensor(configuration, module, *config) : nullptr;
        position += configLength;

        // Not clipped here: Bytes clips the record, and position advances by what it actually
        // holds.
        const std::size_t calibLength = image.LengthAt(position);
        position += 2;
        if (calibLength > kMaxCalibrationLength)
            break;
        const std::span<const std::uint8_t> calibRecord = image.Bytes(position, calibLength);
        position += calibRecord.size();
        // Skipping only after the calibration bytes are consumed keeps position aligned on the
        // next entry.
        if (sensor == nullptr)
            continue;
        (void)DecodeCalibrationRecord(calibRecord, module.m_frequencyNumerator, module.m_directScale, sensor->m_calib);
        // Only sensors that reach this point count toward the configuration's smallest interval
        // and are marked present.
        configuration.NoteMsPerSample(sensor->m_config.m_msPerSample);
        sensor->m_present = true;
    }
}

// The status byte is at 16 and a 32-bit little-endian retry count at 17. Fields that were not
// received keep their defaults of 255 and -1.
void DecodeSdCardProcessorTail(CModuleGeneric& module, const CHeldImage& image)
{
    if (const auto status = image.ReaderAt(16).Byte())
        module.m_sdStatus = *status;
    if (const auto retries = image.ReaderAt(17).LE32())
        module.m_sdRetries = static_cast<std::int32_t>(*retries);
}

// Returns the offset after the pages.
std::size_t DecodeLcdPages(CModuleGeneric& module, const CHeldImage& image)
{
    constexpr std::size_t kPageCountOffset = 32;
    // The dereference cannot fail: DecodeLcdTail calls this only when the image is longer than 32
    // bytes. The announced count is kept even when fewer pages fit.
    module.m_lcdPageCount = *image.ReaderAt(kPageCountOffset).Byte();
    std::size_t offset = kPageCountOffset + 1;
    for (int page = 0; page < module.m_lcdPageCount && offset + 2 <= image.Size(); ++page) {
        const std::size_t length = std::min(image.LengthAt(offset), image.RemainingAfterLength(offset));
        offset += 2;
        CLCDPage& decoded = module.m_pages.emplace_back();
        // A page record shorter than ten bytes leaves the page all blank. Bytes beyond the ten
        // slots are passed over by the offset step below.
        if (length >= kLcdSlotCount)
            std::copy_n(image.Bytes(offset, kLcdSlotCount).begin(), kLcdSlotCount, decoded.m_slots.begin());
        offset += length;
    }
    return offset;
}

std::size_t DecodeLcdCalibrations(CModuleGeneric& module, const CHeldImage& image, std::size_t offset)
{
    const std::uint8_t count = image.ReaderAt(offset).Byte().value_or(0);
    ++offset;
    for (int i = 0; i < count && offset < image.Size(); ++i) {
        const std::size_t length = image.LengthAt(offset);
        offset += 2;
        const std::span<const std::uint8_t> record = image.Bytes(offset, length);
        CLCDUSC& calibration = module.m_lcdCalibrations.emplace_back();
        // Items refer to a calibration by this list index.
        calibration.m_position = i;
        (void)DecodeCalibrationRecord(record, module.m_frequencyNumerator, module.m_directScale, calibration.m_calib);
        offset += record.size();
    }
    return offset;
}

void DecodeLcdItems(CModuleGeneric& module, const CHeldImage& image, std::size_t offset)
{
    const std::uint8_t count = image.ReaderAt(offset).Byte().value_or(0);
    ++offset;
    for (int i = 0; i < count && offset < image.Size(); ++i) {
        const std::size_t length = std::min(image.LengthAt(offset), image.RemainingAfterLength(offset));
        offset += 2;
        // An item record is a sensor ID byte, a calibration position byte, then a NUL-terminated
        // name. Missing fields give 0, no calibration, and a shorter or empty name.
        CRecordReader record(image.Bytes(offset, length));
        CLCDIS& item = module.m_lcdItems.emplace_back();
        item.m_sensorId = record.Byte().value_or(0);
        // A position beyond the decoded calibrations leaves the item without one. List elements do
        // not move as more are added, so the pointer stays valid.
        if (const auto position = record.Byte(); position && *position < module.m_lcdCalibrations.size())
            item.m_calibration = &*std::next(module.m_lcdCalibrations.begin(), *position);
        item.m_name = record.Text().text.substr(0, CLCDIS::kMaxNameLength);
        offset += length;
    }
}

void DecodeLcdTail(CRunlogixConfiguration& configuration, CModuleGeneric& module, const CHeldImage& image)
{
    configuration.SetLcdModule(&module);
    // Items are cleared before the calibrations they point into.
    module.m_pages.clear();
    module.m_lcdItems.clear();
    module.m_lcdCalibrations.clear();
    // The settings block sits at a fixed place: an LCD Module has the short header and no sensors.
    constexpr std::size_t kRawBlockOffset = 16;
    constexpr std::size_t kPageCountOffset = 32;
    if (image.Size() < kPageCountOffset)
        return;
    // This needs 32 bytes held, since the 16-byte raw block runs from 16 to 31. The first 14 raw
    // bytes become the settings, replacing the defaults.
    std::copy_n(image.Bytes(kRawBlockOffset, module.m_lcdRawBlock.size()).begin(), module.m_lcdRawBlock.size(),
                module.m_lcdRawBlock.begin());
    std::copy(module.m_lcdRawBlock.begin(), module.m_lcdRawBlock.begin() + module.m_lcdSettings.size(),
              module.m_lcdSettings.begin());
    // Exactly 32 bytes holds the settings but not the page count.
    if (image.Size() <= kPageCountOffset)
        return;
    std::size_t offset = DecodeLcdPages(module, image);
    // Calibrations follow the pages and items follow the calibrations, each section starting where
    // the previous one ended.
    if (offset < image.Size())
        offset = DecodeLcdCalibrations(module, image, offset);
    if (offset < image.Size())
        DecodeLcdItems(module, image, offset);
}

} // namespace

bool DecodeImage(CRunlogixConfiguration& configuration, CModuleGeneric& module)
{
    const CHeldImage image(module);
    // Returning here leaves the module and configuration untouched, including m_decoded.
    if (image.Size() < 2 || !module.HasNoHoles())
        return false;
    const std::size_t headerLength = image.LengthAt(0);
    DecodeHeader(image, headerLength, module);
    // Without a sensor count byte after the header, only the header fields are decoded, and the
    // module still counts as decoded.
    if (image.Size() > headerLength + 2) {
        DecodeSensors(configuration, module, image, headerLength);
        if (IsSdCardProcessor(module.m_moduleType))
            DecodeSdCardProcessorTail(module, image);
        else if (module.IsLcdModule())
            DecodeLcdTail(configuration, module, image);
    }
    module.m_decoded = true;
    return true;
}

} // namespace rlx
