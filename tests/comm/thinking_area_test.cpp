/*
 * Tests the conversion between a configuration memory image and SThinkingArea for the four logfile
 * kinds. ImageToThinkingArea reads each field from its kind's own offset, and ThinkingAreaToImage
 * writes the fields back into an image the caller provides. ConfigurationSchema maps the schema
 * byte stored in the area back to a kind. Test images are either blank ones built by BlankImage or
 * one-run images from the Veltrix and Chronova synthesizers. The round trip must reproduce the
 * kind's bytes and leave bytes outside the configuration as they were.
 */
#include "comm/thinking_area.h"

#include "core/byte_order.h"
#include "synth/chronova_synth.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rlx {
namespace {

using TBytes = std::vector<std::uint8_t>;

// An image of the kind whose bytes are all filler but the schema byte.
TBytes BlankImage(ELogfileType schema, std::uint8_t filler = 0)
{
    // Every kind gets an image of the same size, kVeltrixConfigurationSize.
    TBytes image(kVeltrixConfigurationSize, filler);
    // Byte 3 holds the schema. Standard is written as 4, one of the bytes 1 to 5 that
    // ConfigurationSchema reads as Standard; the other kinds use their TypeCode.
    image[3] = schema == ELogfileType::Standard ? 4 : static_cast<std::uint8_t>(TypeCode(schema));
    return image;
}

// Each field lands where the configuration's kind keeps it: a distinct value put at the image offset
// comes out of the field.
TEST(ThinkingAreaTest, FieldsComeFromTheirKindsOffsets)
{
    using TField = std::function<std::int64_t(const SThinkingArea&)>;
    struct SCase {
        ELogfileType schema;
        std::size_t offset;
        bool word; // a big-endian 16-bit number; else a byte
        TField field;
    };
    constexpr auto V = ELogfileType::Veltrix;
    constexpr auto PD = ELogfileType::DragPro;
    constexpr auto D = ELogfileType::Drag;
    constexpr auto S = ELogfileType::Standard;
    // Calibration entries are 16 bytes apart. For example, Veltrix analogCalibrations[31].a sits
    // at 512 + 16 x 31 + 4 = 1012, and DragPro analogCalibrations[12].flags at 22 + 16 x 12 + 2 =
    // 216.
    const SCase cases[] = {
        {V, 9, false, [](const SThinkingArea& a) { return a.engineType; }},
        {V, 10, false, [](const SThinkingArea& a) { return a.cylinders; }},
        {V, 11, false, [](const SThinkingArea& a) { return a.strokes; }},
        {V, 22, true, [](const SThinkingArea& a) { return a.redline; }},
        {V, 12, false, [](const SThinkingArea& a) { return a.inputShaftPulses; }},
        {V, 13, false, [](const SThinkingArea& a) { return a.driveshaftPulses; }},
        {V, 16, false, [](const SThinkingArea& a) { return a.recordBits[1]; }},
        {V, 21, false, [](const SThinkingArea& a) { return a.switchPolarity; }},
        {V, 512 + 16 * 31 + 4, true, [](const SThinkingArea& a) { return a.analogCalibrations[31].a; }},
        {V, 444, false, [](const SThinkingArea& a) { return a.flowPulses[1]; }},
        {V, 461 + 14, true, [](const SThinkingArea& a) { return a.flowCalibrations[1].d; }},
        {V, 434, true, [](const SThinkingArea& a) { return a.timerPeriod; }},
        {V, 437, false, [](const SThinkingArea& a) { return a.msps; }},
        {V, 442, false, [](const SThinkingArea& a) { return a.mspsA32; }},
        {V, 490, true, [](const SThinkingArea& a) { return a.minRecordSamples; }},
        {V, 492, true, [](const SThinkingArea& a) { return a.autoStopCount; }},
        {V, 502, true, [](const SThinkingArea& a) { return a.shiftCounts[4]; }},
        {V, 504, true, [](const SThinkingArea& a) { return a.recordHoldSamples; }},
        {PD, 10, false, [](const SThinkingArea& a) { return a.engineType; }},
        {PD, 11, false, [](const SThinkingArea& a) { return a.cylinders; }},
        {PD, 19, true, [](const SThinkingArea& a) { return a.redline; }},
        {PD, 13, false, [](const SThinkingArea& a) { return a.inputShaftPulses; }},
        {PD, 14, false, [](const SThinkingArea& a) { return a.driveshaftPulses; }},
        {PD, 16, false, [](const SThinkingArea& a) { return a.inputConfig; }},
        {PD, 18, false, [](const SThinkingArea& a) { return a.switchBits; }},
        {PD, 230, false, [](const SThinkingArea& a) { return a.analogConfig; }},
        {PD, 22 + 16 * 12 + 2, true, [](const SThinkingArea& a) { return a.analogCalibrations[12].flags; }},
        {D, 182, false, [](const SThinkingArea& a) { return a.analogConfig; }},
        {D, 12, false, [](const SThinkingArea& a) { return a.strokes; }},
        {S, 16, false, [](const SThinkingArea& a) { return a.standardInputConfig; }},
        {S, 182, false, [](const SThinkingArea& a) { return a.analogConfig; }},
        {S, 13, false, [](const SThinkingArea& a) { return a.speedFactor[0]; }},
        {S, 14, false, [](const SThinkingArea& a) { return a.speedFactor[1]; }},
    };
    for (const SCase& c : cases) {
        TBytes image = BlankImage(c.schema);
        // 0x1234 has two different bytes, so a field read little-endian comes out as 0x3412 and
        // fails the check.
        if (c.word)
            WriteBE16(image, c.offset, 0x1234);
        else
            image[c.offset] = 0x5A;
        // The rest of the image is zero, so a field read from the wrong offset gives 0 rather than
        // the value placed there.
        EXPECT_EQ(c.field(ImageToThinkingArea(image, c.schema)), c.word ? 0x1234 : 0x5A)
            << TypeCode(c.schema) << " at " << c.offset;
    }
}

TEST(ThinkingAreaTest, EveryKindComesBackIntoItsImageUnchanged)
{
    // A single run keeps the synthesized image small while still giving a complete configuration.
    const auto chronova = [](EChronovaEdition edition) {
        SChronovaSynthOptions options;
        options.edition = edition;
        options.runs = 1;
        return SynthesizeChronova(options).bytes;
    };
    SVeltrixSynthOptions veltrix;
    veltrix.runs = 1;
    struct SCase {
        ELogfileType schema;
        TBytes image;
    };
    const SCase cases[] = {
        {ELogfileType::Veltrix, SynthesizeVeltrix(veltrix).bytes},
        {ELogfileType::DragPro, chronova(EChronovaEdition::DragPro)},
        {ELogfileType::Drag, chronova(EChronovaEdition::Drag)},
        {ELogfileType::Standard, chronova(EChronovaEdition::Standard)},
    };
    for (const SCase& c : cases) {
        const SThinkingArea area = ImageToThinkingArea(c.image, c.schema);
        EXPECT_EQ(ConfigurationSchema(area.schema), c.schema);
        // The bytes the kind holds come back; those it does not hold stay as they were.
        TBytes rewritten(c.image.begin(), c.image.begin() + static_cast<std::ptrdiff_t>(ConfigurationSize(c.schema)));
        ThinkingAreaToImage(area, c.schema, rewritten);
        // A 0xA5 fill makes any byte that ThinkingAreaToImage leaves alone easy to spot.
        TBytes written(kVeltrixConfigurationSize, 0xA5);
        ThinkingAreaToImage(area, c.schema, written);
        EXPECT_TRUE(std::equal(rewritten.begin(), rewritten.end(), c.image.begin())) << TypeCode(c.schema);
        EXPECT_EQ(written[4], 0xA5) << "the Veltrix block count or a Chronova bank size is not configuration";
    }
}

// A four-letter Chronova name fills ten characters in the thinking area and goes back as four.
TEST(ThinkingAreaTest, ChronovaNamesArePaddedAndCutBack)
{
    // An 'x' fill shows whether padding or neighbouring bytes leak into the name.
    TBytes image = BlankImage(ELogfileType::Drag, 'x');
    const char rpm[] = {'R', 'P', 'M', '\0'};
    // The name is copied together with its terminating zero, to offset 356, where
    // ImageToThinkingArea reads the first Drag analog name.
    std::copy(std::begin(rpm), std::end(rpm), image.begin() + 356);
    const SThinkingArea area = ImageToThinkingArea(image, ELogfileType::Drag);
    // In the thinking area, the name is padded with spaces to ten characters.
    EXPECT_EQ(std::string(area.analogNames[0].begin(), area.analogNames[0].end()), "RPM       ");
    // ShownName drops the padding.
    EXPECT_EQ(ShownName(area.analogNames[0]), "RPM");

    TBytes written(kVeltrixConfigurationSize, 'y');
    ThinkingAreaToImage(area, ELogfileType::Drag, written);
    // Where the image had its zero, the fourth byte written is now a space. None of the padding
    // spills past it: byte 360 is not a padding space, and not the 'y' fill either.
    EXPECT_EQ(std::string(written.begin() + 356, written.begin() + 361), "RPM x");
}

TEST(ThinkingAreaTest, SchemaBytesNameTheKinds)
{
    struct SCase {
        std::uint8_t schema;
        std::optional<ELogfileType> kind;
    };
    // The bytes 1 to 5 all name Standard. 0, 6 and 80 name no kind, and single characters name the
    // other three kinds.
    const SCase cases[] = {
        {0, std::nullopt},         {1, ELogfileType::Standard},  {5, ELogfileType::Standard},  {6, std::nullopt},
        {'2', ELogfileType::Drag}, {'<', ELogfileType::DragPro}, {'F', ELogfileType::Veltrix}, {80, std::nullopt},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ConfigurationSchema(c.schema), c.kind) << int(c.schema);
}

} // namespace
} // namespace rlx
