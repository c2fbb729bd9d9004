#include "formats/legacy/veltrix_bit_reader.h"

#include "formats/legacy/veltrix_format.h"
#include "platform/file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rlx {
namespace {

constexpr std::size_t kSectorSize = CVeltrixGeometry::kSectorSize;

struct SStreamCase {
    const char* name;
    std::size_t wholeSectors; // in the file
    std::size_t tailBytes;    // of one more sector the file cuts short
    std::int32_t blockCount;
    SLocation first;
    std::size_t streamSectors; // from first on, up to the end of the file or of the memory
    SLocation failed;
};

// A reader that reads many sectors at a time must give the bits of one sector after the other: 300
// sectors cross its reads twice.
const SStreamCase kStreamCases[] = {
    {"EndsAtTheFileEnd", 300, 100, 2, {0, 5}, 295, {1, 44}},
    {"EndsAtTheMemoryEnd", 300, 0, 1, {0, 200}, 56, {1, 0}},
    {"StartsBeyondTheMemory", 300, 0, 1, {1, 0}, 0, {1, 0}},
    {"StartsAtTheFileEnd", 10, 0, 1, {0, 10}, 0, {0, 10}},
};

// The file's bytes: a fixed pseudo-random sequence, so that every bit position differs from its
// neighbours somewhere.
std::vector<std::uint8_t> FileBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        state = state * 1'103'515'245u + 12'345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

// The value of bits bits at bit position of the stream, one bit at a time.
std::uint64_t ReferenceValue(const std::vector<std::uint8_t>& stream, std::size_t position, int bits)
{
    std::uint64_t value = 0;
    for (std::size_t bit = position; bit < position + static_cast<std::size_t>(bits); ++bit)
        value = (value << 1) | ((stream[bit / 8] >> (7 - bit % 8)) & 1u);
    return value;
}

// The next bits of a reader that holds them, taken as the frame decoder takes them: through a cursor.
std::uint64_t TakeHeld(CVeltrixBitReader& reader, int bits)
{
    CVeltrixBitCursor cursor = reader.Cursor();
    const std::uint64_t value = cursor.PeekAt(0, bits);
    cursor.Advance(static_cast<std::size_t>(bits));
    reader.Skip(cursor);
    return value;
}

class VeltrixBitReader : public ::testing::TestWithParam<SStreamCase> {};

TEST_P(VeltrixBitReader, GivesTheStreamsBitsUntilItEnds)
{
    const SStreamCase& testCase = GetParam();
    const std::vector<std::uint8_t> bytes = FileBytes(testCase.wholeSectors * kSectorSize + testCase.tailBytes);
    std::vector<std::uint8_t> stream;
    const auto firstSector = static_cast<std::size_t>(testCase.first.block * 256 + testCase.first.sector);
    for (std::size_t sector = firstSector; sector < firstSector + testCase.streamSectors; ++sector) {
        const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(sector * kSectorSize);
        stream.insert(stream.end(), start, start + veltrix::kDataBytesPerSector);
    }
    const test::CTempFolder folder;
    CFile file;
    ASSERT_TRUE(file.Open(folder.Write("stream.log", std::string(bytes.begin(), bytes.end())), CFile::EMode::Read));
    const CVeltrixGeometry geometry(testCase.blockCount);
    CVeltrixBitReader reader(file, geometry, testCase.first);

    // Values of every width, each made sure of with Hold and taken from a cursor.
    constexpr std::array<int, 9> kWidths = {13, 1, 8, 10, 48, 3, 32, CVeltrixBitCursor::kMaxTakeBits, 7};
    std::size_t position = 0;
    for (std::size_t step = 0;; ++step) {
        const int bits = kWidths[step % kWidths.size()];
        const bool fits = position + static_cast<std::size_t>(bits) <= 8 * stream.size();
        ASSERT_EQ(reader.Hold(static_cast<std::size_t>(bits)), fits) << step;
        if (!fits)
            break;
        ASSERT_EQ(TakeHeld(reader, bits), ReferenceValue(stream, position, bits)) << step;
        position += static_cast<std::size_t>(bits);
    }

    // The bits left over are still there, all held at once, then one at a time, and then the stream stays
    // ended.
    EXPECT_EQ(reader.HeldBits(), 8 * stream.size() - position);
    for (; position < 8 * stream.size(); ++position) {
        ASSERT_TRUE(reader.Hold(1));
        ASSERT_EQ(TakeHeld(reader, 1), ReferenceValue(stream, position, 1));
    }
    EXPECT_FALSE(reader.Hold(1));
    EXPECT_EQ(reader.FailedSector(), testCase.failed);
}

INSTANTIATE_TEST_SUITE_P(Streams, VeltrixBitReader, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<SStreamCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace rlx
