/*
 * Tests how a screenshot becomes a file. A typed name, or the logfile's name, is made fit for a
 * file name, numbered past names already taken, and written as an uncompressed bitmap whose rows
 * run bottom first. The fixture calls MakeScreenshotFolder, then FreeScreenshotPath, then
 * WriteScreenshotFile, in the order the screenshot command uses, and one recording prompter
 * collects every failure report. Each failure case expects exactly one message naming the failing
 * call, an existing file left as it was, and no partial file.
 */
#include "export/screenshot_file.h"

#include "export/bitmap_file.h"
#include "platform/recording_prompter.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rlx {
namespace {

// Reads a little-endian 32-bit field at offset at. Each byte passes through uint8_t so that a char
// above 0x7F does not sign-extend. The top byte is widened to uint32_t before the shift by 24 so
// it cannot land in an int's sign bit. The caller keeps at + 3 inside the string.
std::uint32_t LE32(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

// The 16-bit counterpart, used for the planes and bit-count fields.
std::uint32_t LE16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

TEST(SafeFileName, NeverLeavesTheFolderAndKeepsWhatAFileNameMayHold)
{
    struct SCase {
        const char* typed;
        const char* safe;
    };
    // Slashes, backslashes, control characters and reserved characters become underscores, and so
    // does a leading dot. Surrounding spaces and trailing dots and spaces are dropped, so ".." and
    // an all-blank name end up empty. Letters outside ASCII are kept.
    const SCase cases[] = {
        {"Pass 1", "Pass 1"},
        {"Ölpumpe 3", "Ölpumpe 3"},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {"..", ""},
        {".hidden", "_hidden"},
        {"a/b\\c", "a_b_c"},
        {"what? <really>: \"yes\" | no*", "what_ _really__ _yes_ _ no_"},
        {"tab\there\nline", "tab_here_line"},
        {"  spaced out. . ", "spaced out"},
        {"   ", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SafeFileName(c.typed), c.safe) << '"' << c.typed << '"';
}

TEST(SafeFileName, ShortensALongNameAtACharacterBoundary)
{
    std::string typed;
    // Each ä takes two bytes in UTF-8, so "x" plus 150 of them is 301 bytes and the cut has to
    // fall between two whole characters.
    for (int n = 0; n < 150; ++n)
        typed += "ä"; // two bytes each
    const std::string safe = SafeFileName("x" + typed);
    EXPECT_EQ(safe.size(), 199u); // "x" and 99 whole characters within 200 bytes
    // The two bytes from offset 1 still form a whole ä, so the one-byte "x" did not shift the cut
    // into the middle of a character.
    EXPECT_EQ(safe.substr(1, 2), "ä");
}

TEST(ScreenshotName, TheTypedNameOrTheLogfileName)
{
    // The typed name is used whenever it is not blank. Otherwise the logfile name loses its
    // extension, whether ".log" or ".LOG", and a name without a dot is kept whole. Either way the
    // result goes through SafeFileName, as "a/b" shows.
    EXPECT_EQ(ScreenshotName("Final", "Run 3 - 10-05-24 1412.log"), "Final");
    EXPECT_EQ(ScreenshotName("", "Run 3 - 10-05-24 1412.log"), "Run 3 - 10-05-24 1412");
    EXPECT_EQ(ScreenshotName("  ", "RUNLGX01.LOG"), "RUNLGX01");
    EXPECT_EQ(ScreenshotName("a/b", "x.log"), "a_b");
    EXPECT_EQ(ScreenshotName("", "abc"), "abc");
}

TEST(ScreenshotFileName, NumbersFollowAnUnderscore)
{
    // Number 0 gives the bare name. Any other number follows an underscore, with no zero padding
    // and no upper limit.
    EXPECT_EQ(ScreenshotFileName("Pass", 0), "Pass.bmp");
    EXPECT_EQ(ScreenshotFileName("Pass", 1), "Pass_1.bmp");
    EXPECT_EQ(ScreenshotFileName("Pass", 100), "Pass_100.bmp");
}

TEST(ScreenshotHeight, StretchesToTheProportionsOfALetterPage)
{
    // Only the ratio of the two arguments counts: 2400 x 1700 and 1200 x 850 both give 1700 x 11 /
    // 8.5 = 2200.
    EXPECT_EQ(ScreenshotHeight(2400, 1700), 2200);
    EXPECT_EQ(ScreenshotHeight(1200, 850), 2200);
    EXPECT_EQ(ScreenshotHeight(1600, 1000), 1941); // 1000 x 2400 x 11 / (1600 x 8.5) = 1941.2
    // A zero first argument gives 0 instead of dividing by zero.
    EXPECT_EQ(ScreenshotHeight(0, 1000), 0);
}

TEST(BitmapDepth, NeverBelowTrueColour)
{
    // In these cases a depth below 24 is raised to 24 and one above 24 becomes 32.
    EXPECT_EQ(BitmapDepth(8), 24);
    EXPECT_EQ(BitmapDepth(24), 24);
    EXPECT_EQ(BitmapDepth(30), 32);
    EXPECT_EQ(BitmapDepth(32), 32);
}

// A 3 x 2 picture: red, green, blue on top; white, black, grey below.
class SaveScreenshotTest : public ::testing::Test {
protected:
    // Pixels are given as 0xAARRGGBB, top row first; the expected file bytes below store them as
    // blue, green, red.
    const std::vector<std::uint32_t> m_pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    // Declared after m_pixels, so the vector is initialised first.
    const SBitmapPixels m_picture{3, 2, m_pixels};

    // A temporary data folder in which the screenshot folder is created.
    test::CTempFolder m_data;
    // Records each message's caption and text instead of showing it.
    CRecordingPrompter m_prompter;

    // Where the screenshot folder should end up, used to build the paths the saves are compared
    // with.
    std::string Folder() const { return m_data.File(kScreenshotFolderName); }
    // Saves as the screenshot command does: the folder, the first free name, the file; its path.
    std::optional<std::string> Save(std::string_view name, int bits = 24)
    {
        // A folder that cannot be made has already been reported through the prompter, so Save
        // only returns nullopt.
        const std::optional<std::string> folder = MakeScreenshotFolder(m_data.Path(), m_prompter);
        if (!folder)
            return std::nullopt;
        // The first unused numbered name is chosen here, so saving the same name again does not
        // overwrite the earlier file.
        const std::string path = FreeScreenshotPath(*folder, name);
        return WriteScreenshotFile(path, m_picture, bits, m_prompter) ? std::optional(path) : std::nullopt;
    }
};

TEST_F(SaveScreenshotTest, WritesABitmapFileBottomRowFirst)
{
    struct SCase {
        int bits;
        std::uint32_t rowBytes;
        // The first pixel of the file's first row (the picture's bottom row), blue, green, red.
        std::string firstPixel;
    };
    // Both depths give 12-byte rows for a width of 3: at 24 bits the 9 bytes are padded to a
    // multiple of 4, and at 32 bits they come to exactly 12.
    for (const SCase& c :
         {SCase{24, 12, std::string("\xFF\xFF\xFF", 3)}, SCase{32, 12, std::string("\xFF\xFF\xFF\x00", 4)}}) {
        ASSERT_TRUE(Save("depth " + std::to_string(c.bits), c.bits));
        const std::string bytes =
            m_data.Read(std::string(kScreenshotFolderName) + "/depth " + std::to_string(c.bits) + ".bmp");

        // Two rows of pixels follow a 54-byte header, made of the 14-byte file header and the
        // 40-byte info header.
        const std::uint32_t imageSize = c.rowBytes * 2;
        ASSERT_EQ(bytes.size(), 54u + imageSize);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // Offset 2 holds the whole file size and 10 the start of the pixels. Then come the info
        // header size (14), width (18) and a positive height (22), which makes the rows run bottom
        // up. Last are planes (26), bits per pixel (28), compression 0 for none (30), and the
        // pixel byte count (34).
        EXPECT_EQ(LE32(bytes, 2), 54u + imageSize);
        EXPECT_EQ(LE32(bytes, 10), 54u);
        EXPECT_EQ(LE32(bytes, 14), 40u);
        EXPECT_EQ(LE32(bytes, 18), 3u);
        EXPECT_EQ(LE32(bytes, 22), 2u);
        EXPECT_EQ(LE16(bytes, 26), 1u);
        EXPECT_EQ(LE16(bytes, 28), static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(LE32(bytes, 30), 0u);
        EXPECT_EQ(LE32(bytes, 34), imageSize);
        EXPECT_EQ(bytes.substr(54, c.firstPixel.size()), c.firstPixel) << c.bits;
    }
    // 24 bits: 9 bytes of pixels padded to 12; the top row (red, green, blue) comes last.
    const std::string bytes = m_data.Read(std::string(kScreenshotFolderName) + "/depth 24.bmp");
    EXPECT_EQ(bytes.substr(54, 12), std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80\x00\x00\x00", 12));
    EXPECT_EQ(bytes.substr(66, 12), std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x00\x00\x00", 12));
    // A successful save shows no message.
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(SaveScreenshotTest, ANameTakenGetsTheNextFreeNumberWithoutEnd)
{
    // The first save takes the bare name and later saves take _1, then _2.
    EXPECT_EQ(Save("Pass"), Folder() + "/Pass.bmp");
    EXPECT_EQ(Save("Pass"), Folder() + "/Pass_1.bmp");
    EXPECT_EQ(Save("Pass"), Folder() + "/Pass_2.bmp");
    // Past 99 the counting goes on rather than overwriting the 99th.
    for (int number = 3; number <= 99; ++number)
        m_data.Write(std::string(kScreenshotFolderName) + "/Pass_" + std::to_string(number) + ".bmp", "kept");
    // With _3 through _99 taken, the search goes on to 100.
    EXPECT_EQ(Save("Pass"), Folder() + "/Pass_100.bmp");
    EXPECT_EQ(m_data.Read(std::string(kScreenshotFolderName) + "/Pass_99.bmp"), "kept");
}

TEST_F(SaveScreenshotTest, AFolderThatCannotBeMadeIsTold)
{
    // A plain file with the folder's name makes CreateDirectory fail.
    m_data.Write(kScreenshotFolderName, "a file where the folder should be");

    EXPECT_FALSE(Save("Pass"));

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Screenshot");
    // Only the name of the failing call is checked in the message text.
    EXPECT_NE(m_prompter.Messages()[0].text.find("during 'CreateDirectory'"), std::string::npos);
    // The file that was in the way keeps its content.
    EXPECT_EQ(m_data.Read(kScreenshotFolderName), "a file where the folder should be");
}

TEST_F(SaveScreenshotTest, AFileThatAppearedMeanwhileIsLeftAlone)
{
    // The path is chosen while it is still free, and then another writer takes it. The write must
    // refuse to replace that file, so creation succeeds only when the file is absent.
    const std::string path = FreeScreenshotPath(*MakeScreenshotFolder(m_data.Path(), m_prompter), "Pass");
    m_data.Write(std::string(kScreenshotFolderName) + "/Pass.bmp", "another program's");

    EXPECT_FALSE(WriteScreenshotFile(path, m_picture, 24, m_prompter));

    EXPECT_EQ(m_data.Read(std::string(kScreenshotFolderName) + "/Pass.bmp"), "another program's");
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_NE(m_prompter.Messages()[0].text.find("during 'CreateFile'"), std::string::npos);
}

TEST_F(SaveScreenshotTest, AFileThatCannotBeMadeIsTold)
{
    EXPECT_FALSE(Save(std::string(300, 'x'))); // longer than a file name may be

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    // The refused name shows up as a failure of CreateFile.
    EXPECT_NE(m_prompter.Messages()[0].text.find("during 'CreateFile'"), std::string::npos);
}

TEST_F(SaveScreenshotTest, AFullDiskLeavesNoPartOfTheFile)
{
    // 60 bytes lets the 54-byte header through but not the 24 bytes of rows.
    const test::CFileSizeLimit limit(60); // the headers fit, the rows do not

    EXPECT_FALSE(Save("Pass"));

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_NE(m_prompter.Messages()[0].text.find("during 'WriteFile'"), std::string::npos);
    // A failed write leaves no truncated bitmap behind.
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/Pass.bmp"));
}

} // namespace
} // namespace rlx
