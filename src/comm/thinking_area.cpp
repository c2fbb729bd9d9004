/*
 * Converts between a logger's configuration image and the SThinkingArea working copy.
 * VisitImageFields is the single list of fields and image offsets for each kind of configuration.
 * CImageReader fills the area from an image, and CImageWriter puts the area back into one. Because
 * both directions walk the same list, ImageToThinkingArea and ThinkingAreaToImage stay mirror
 * images. The file also holds helpers for recording bits (a clear bit records), for blank-padded
 * names, and for each kind's image size and analog input count.
 */
#include "comm/thinking_area.h"

#include "core/byte_order.h"

#include <algorithm>

namespace rlx {

namespace {

// Every kind keeps its schema byte at the same offset, so it is visited before the kinds' layouts
// split.
constexpr std::size_t kSchemaOffset = 3;
// Chronova images hold 4 characters per name, against the area's 10; reading pads the rest with
// blanks, and writing drops everything after the fourth character.
constexpr std::size_t kChronovaNameWidth = 4;
constexpr std::size_t kZavIrorAnalogInputs = 13;
constexpr std::size_t kChronovaAnalogInputs = 8;

// Every field a kind of configuration holds, with its offset in the image: the one list that both
// directions of the conversion walk. TVisitor has Byte, Word (big-endian), Bytes (copied as they are),
// Calibration and Name (with the image's width).
template <class TArea, class TVisitor> void VisitImageFields(TArea& area, ELogfileType schema, TVisitor& visit)
{
    visit.Byte(area.schema, kSchemaOffset);
    // The Veltrix layout shares no offsets with the other kinds past the schema byte, so this
    // branch returns before the shared layout below.
    if (schema == ELogfileType::Veltrix) {
        visit.Byte(area.engineType, 9);
        visit.Byte(area.cylinders, 10);
        visit.Byte(area.strokes, 11);
        visit.Byte(area.inputShaftPulses, 12);
        visit.Byte(area.driveshaftPulses, 13);
        visit.Bytes(area.recordBits, 15);
        visit.Byte(area.switchPolarity, 21);
        visit.Word(area.redline, 22);
        visit.Name(area.rpmName, 24, kThinkingNameWidth);
        visit.Name(area.driveshaftName, 34, kThinkingNameWidth);
        visit.Name(area.inputShaftName, 44, kThinkingNameWidth);
        for (std::size_t i = 0; i < area.flowNames.size(); ++i)
            visit.Name(area.flowNames[i], 54 + 10 * i, kThinkingNameWidth);
        for (std::size_t i = 0; i < area.switchNames.size(); ++i)
            visit.Name(area.switchNames[i], 74 + 10 * i, kThinkingNameWidth);
        // The analog names run from 114 to 433, ending just before timerPeriod at 434. Calibration
        // 31 starts at 512 + 16 x 31 = 1008, inside the 1024-byte Veltrix image.
        for (std::size_t i = 0; i < kVeltrixAnalogInputs; ++i) {
            visit.Name(area.analogNames[i], 114 + 10 * i, kThinkingNameWidth);
            visit.Calibration(area.analogCalibrations[i], 512 + 16 * i);
        }
        visit.Word(area.timerPeriod, 434);
        visit.Byte(area.timerPerMs, 436);
        visit.Byte(area.msps, 437);
        visit.Byte(area.mspsRpm, 438);
        visit.Byte(area.mspsSwt, 439);
        visit.Byte(area.mspsA16, 440);
        visit.Byte(area.mspsA20, 441);
        visit.Byte(area.mspsA32, 442);
        // Flow pulses sit at 443 and 444, and flow calibrations start at 445 and 461.
        for (std::size_t i = 0; i < area.flowPulses.size(); ++i) {
            visit.Byte(area.flowPulses[i], 443 + i);
            visit.Calibration(area.flowCalibrations[i], 445 + 16 * i);
        }
        visit.Word(area.minRecordSamples, 490);
        visit.Word(area.autoStopCount, 492);
        // The five shift counts take the words at 494, 496, 498, 500 and 502, just ahead of
        // recordHoldSamples at 504.
        for (std::size_t i = 0; i < area.shiftCounts.size(); ++i)
            visit.Word(area.shiftCounts[i], 494 + 2 * i);
        visit.Word(area.recordHoldSamples, 504);
        return;
    }
    // Standard, Drag/Sportsman and Zav Iror share this layout and differ only in bytes 13 to 16
    // and in their analog count.
    visit.Byte(area.engineType, 10);
    visit.Byte(area.cylinders, 11);
    visit.Byte(area.strokes, 12);
    if (schema == ELogfileType::Standard) {
        // Standard keeps two raw bytes at 13 and 14 where the other kinds keep shaft pulses.
        visit.Bytes(area.speedFactor, 13);
        visit.Byte(area.standardInputConfig, 16);
    } else {
        visit.Byte(area.inputShaftPulses, 13);
        visit.Byte(area.driveshaftPulses, 14);
        visit.Byte(area.inputConfig, 16);
    }
    visit.Byte(area.switchBits, 18);
    visit.Word(area.redline, 19);
    // With 13 inputs, Zav Iror calibrations start as late as 22 + 16 x 12 = 214, which is past
    // 182, so its analog configuration byte moves to 230.
    visit.Byte(area.analogConfig, schema == ELogfileType::DragPro ? 230 : 182);
    for (std::size_t i = 0; i < AnalogInputCount(schema); ++i) {
        visit.Calibration(area.analogCalibrations[i], 22 + 16 * i);
        // Names are packed four bytes apart from 356. For 13 inputs the last one starts at 404,
        // inside the 512-byte image.
        visit.Name(area.analogNames[i], 356 + kChronovaNameWidth * i, kChronovaNameWidth);
    }
}

// Reads each visited field out of an image that holds at least ConfigurationSize bytes for the
// kind.
class CImageReader {
public:
    explicit CImageReader(std::span<const std::uint8_t> image) : m_image(image) {}

    void Byte(std::uint8_t& field, std::size_t offset) const { field = m_image[offset]; }
    void Word(std::uint16_t& field, std::size_t offset) const { field = ReadBE16(m_image, offset); }
    template <std::size_t N> void Bytes(std::array<std::uint8_t, N>& field, std::size_t offset) const
    {
        std::copy_n(m_image.begin() + static_cast<std::ptrdiff_t>(offset), N, field.begin());
    }
    void Calibration(SLegacyCalibration& field, std::size_t offset) const
    {
        field = SLegacyCalibration::Read(m_image, offset);
    }
    // Only width bytes are taken; MakeThinkingName turns NULs into blanks and pads the name to 10.
    void Name(TThinkingName& field, std::size_t offset, std::size_t width) const
    {
        const auto text = m_image.subspan(offset, width);
        field = MakeThinkingName(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    }

private:
    std::span<const std::uint8_t> m_image;
};

// Writes only the offsets the field list visits, so every other byte of the caller's image keeps
// its value.
class CImageWriter {
public:
    explicit CImageWriter(std::span<std::uint8_t> image) : m_image(image) {}

    void Byte(const std::uint8_t& field, std::size_t offset) const { m_image[offset] = field; }
    void Word(const std::uint16_t& field, std::size_t offset) const { WriteBE16(m_image, offset, field); }
    template <std::size_t N> void Bytes(const std::array<std::uint8_t, N>& field, std::size_t offset) const
    {
        std::copy(field.begin(), field.end(), m_image.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    void Calibration(const SLegacyCalibration& field, std::size_t offset) const { field.Write(m_image, offset); }
    void Name(const TThinkingName& field, std::size_t offset, std::size_t width) const
    {
        std::copy_n(field.begin(), width, m_image.begin() + static_cast<std::ptrdiff_t>(offset));
    }

private:
    std::span<std::uint8_t> m_image;
};

} // namespace

// Example: bits 0x01, bit 3, set gives 0x09; clearing bit 0 of 0x09 gives 0x08.
void SetBit(std::uint8_t& bits, int bit, bool set)
{
    bits = static_cast<std::uint8_t>(set ? bits | (1 << bit) : bits & ~(1 << bit));
}

// A clear bit means recorded: bits 0x80 with bit 7 gives false, and with bit 6 gives true.
bool IsRecorded(std::uint8_t bits, int bit)
{
    return ((bits >> bit) & 1) == 0;
}

void SetRecorded(std::uint8_t& bits, int bit, bool recorded)
{
    SetBit(bits, bit, !recorded);
}

// Copies at most 10 characters, turns NULs into blanks and pads with blanks: "AB" becomes "AB"
// followed by eight blanks.
TThinkingName MakeThinkingName(std::string_view text)
{
    TThinkingName name;
    name.fill(' ');
    const std::size_t length = std::min(text.size(), name.size());
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), name.begin(),
                   [](char c) { return c == '\0' ? ' ' : c; });
    return name;
}

std::string ShownName(const TThinkingName& name)
{
    std::string shown(name.begin(), name.end());
    // For an all-blank name, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased and the result is empty.
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
}

std::optional<ELogfileType> ConfigurationSchema(std::uint8_t schema)
{
    // Zero names no configuration. Any other byte is left to LegacyTypeFromByte.
    if (schema == 0)
        return std::nullopt;
    return LegacyTypeFromByte(schema);
}

std::size_t AnalogInputCount(ELogfileType schema)
{
    switch (schema) {
    case ELogfileType::Veltrix:
        return kVeltrixAnalogInputs;
    case ELogfileType::DragPro:
        return kZavIrorAnalogInputs;
    default:
        return kChronovaAnalogInputs;
    }
}

std::size_t ConfigurationSize(ELogfileType schema)
{
    return schema == ELogfileType::Veltrix ? kVeltrixConfigurationSize : kChronovaConfigurationSize;
}

// The area starts value-initialised, so fields the kind does not visit stay zero or blank, and two
// areas read from images of the same kind compare only on the fields that kind holds.
SThinkingArea ImageToThinkingArea(std::span<const std::uint8_t> image, ELogfileType schema)
{
    SThinkingArea area;
    CImageReader reader(image);
    VisitImageFields(area, schema, reader);
    return area;
}

void ThinkingAreaToImage(const SThinkingArea& area, ELogfileType schema, std::span<std::uint8_t> image)
{
    CImageWriter writer(image);
    VisitImageFields(area, schema, writer);
}

} // namespace rlx
