/*
 * Tests CIniFile against real files in a temporary folder: lookups that ignore case, integer
 * parsing, defaults when a file or key is absent, and writes that change a value in place and keep
 * every other byte. Each test writes its text through CTempFolder, builds a CIniFile on that path,
 * then reads or writes through the object and checks both the returned values and the bytes on
 * disk. Several tests change the file behind the object's back to show that reads follow the disk,
 * except inside a CReadBatch. The failure tests cap the file size or fail each file step in turn,
 * and check that the original file survives with no stray copy left beside it.
 */
#include "core/ini_file.h"
#include "platform/paths.h"
#include "support/faulty_file_steps.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace rlx {
namespace {

using test::CFileSizeLimit;
using test::CTempFolder;

// Shared text: a comment line, keys in mixed case, spaces around '=' and around a value, an empty
// value, a value that is not a number, and a section name with commas whose value holds more '='
// signs. Only the first '=' splits key from value, as the "engine rpm" case shows.
constexpr const char* kSample = "; settings for tests\n"
                                "[Global]\n"
                                "Version=8.0.0\n"
                                "enablebeta = 1\n"
                                "count=12abc\n"
                                "word=abc\n"
                                "negative=-7\n"
                                "spaced =  value with spaces  \n"
                                "empty=\n"
                                "\n"
                                "[graphs,timegraph,runlogix]\n"
                                "Engine RPM=zone=1,color=255,filterparm=1.0,2.0,0\n";

// One lookup: the section and key as the caller spells them, and the string expected back when
// "<default>" is passed as the fallback.
struct SReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

class IniReadTest : public ::testing::TestWithParam<SReadCase> {};

TEST_P(IniReadTest, ReadsStringsIgnoringCase)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", kSample));
    EXPECT_EQ(ini.GetString(GetParam().section, GetParam().key, "<default>"), GetParam().expected);
}

// The cases cover matching in any case, trimming of spaces on both sides of key and value ("
// value with spaces  " comes back trimmed), an empty value that is found rather than defaulted,
// and a missing key or section falling back to the default.
INSTANTIATE_TEST_SUITE_P(
    Lookups, IniReadTest,
    ::testing::Values(SReadCase{"global", "version", "8.0.0"}, SReadCase{"GLOBAL", "VERSION", "8.0.0"},
                      SReadCase{"global", "spaced", "value with spaces"}, SReadCase{"global", "empty", ""},
                      SReadCase{"global", "absent", "<default>"}, SReadCase{"nosuch", "version", "<default>"},
                      SReadCase{"Graphs,TimeGraph,Runlogix", "engine rpm", "zone=1,color=255,filterparm=1.0,2.0,0"},
                      // a comment line is not a key, even when it holds an equals sign
                      SReadCase{"global", "; settings for tests", "<default>"}));

// One integer lookup in [Global]: the key, the default passed and the result expected.
struct SIntCase {
    const char* key;
    int defaultValue;
    int expected;
};

class IniIntTest : public ::testing::TestWithParam<SIntCase> {};

TEST_P(IniIntTest, ReadsLeadingDigits)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", kSample));
    EXPECT_EQ(ini.GetInt("global", GetParam().key, GetParam().defaultValue), GetParam().expected);
}

// GetInt reads only the leading digits, so "12abc" gives 12. "abc" and an empty value give 0, not
// the default; only the missing key gives the default of 5.
INSTANTIATE_TEST_SUITE_P(Integers, IniIntTest,
                         ::testing::Values(SIntCase{"enablebeta", 5, 1}, SIntCase{"count", 5, 12},
                                           SIntCase{"word", 5, 0}, SIntCase{"negative", 5, -7}, SIntCase{"empty", 5, 0},
                                           SIntCase{"absent", 5, 5}));

// Digits that overflow clamp to INT_MAX or INT_MIN; a lone sign has no digits and gives 0.
TEST(IniFile, ParseLeadingIntSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(CIniFile::ParseLeadingInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(CIniFile::ParseLeadingInt("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(CIniFile::ParseLeadingInt("-"), 0);
}

TEST(IniFile, LongValuesAreCutAt4095Characters)
{
    CTempFolder folder;
    // A value of 100000 characters. Only the first kMaxValueLength are kept, and reading "next"
    // afterwards checks that the following line is still found.
    const std::string longValue(100000, 'x');
    CIniFile ini(folder.Write("Runlogix.ini", "[a]\nlong=" + longValue + "\nnext=1\n"));
    EXPECT_EQ(ini.GetString("a", "long", ""), std::string(CIniFile::kMaxValueLength, 'x'));
    EXPECT_EQ(ini.GetInt("a", "next", 0), 1);
}

TEST(IniFile, MissingFileGivesDefaults)
{
    CTempFolder folder;
    // File() only builds the path; no file is created.
    CIniFile ini(folder.File("absent.ini"));
    EXPECT_FALSE(ini.Exists());
    EXPECT_EQ(ini.GetString("global", "version", "none"), "none");
    EXPECT_EQ(ini.GetInt("global", "version", 3), 3);
}

TEST(IniFile, FirstOfDuplicateSectionsAndKeysWins)
{
    CTempFolder folder;
    // "[A]" repeats section "a" in another case. Its keys are not merged into the first "a", so
    // "onlylater" reads as the default.
    CIniFile ini(folder.Write("Runlogix.ini", "[a]\nk=1\nk=2\n[b]\nk=3\n[A]\nk=4\nonlylater=5\n"));
    EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
    EXPECT_EQ(ini.GetInt("b", "k", 0), 3);
    EXPECT_EQ(ini.GetInt("a", "onlylater", 0), 0);
}

TEST(IniFile, ReadsCrLfFilesAndFilesWithoutLineEnds)
{
    CTempFolder folder;
    // The CR before each LF must not end up in the value. A last line with no line end must still
    // be parsed.
    CIniFile crlf(folder.Write("crlf.ini", "[a]\r\nk=value\r\n"));
    EXPECT_EQ(crlf.GetString("a", "k", ""), "value");
    CIniFile noEnd(folder.Write("noend.ini", "[a]"));
    EXPECT_EQ(noEnd.GetString("a", "k", "d"), "d");
}

TEST(IniFile, ReadsSeeChangesMadeByOthers)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[a]\nk=1\n"));
    EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
    folder.Write("Runlogix.ini", "[a]\nk=22\n"); // another size, so the change is seen at once
    EXPECT_EQ(ini.GetInt("a", "k", 0), 22);
    // Removing and rewriting gives a file of the same size, so size alone cannot show the change,
    // yet the read must return 33.
    std::filesystem::remove(folder.File("Runlogix.ini"));
    folder.Write("Runlogix.ini", "[a]\nk=33\n"); // same size, a new file
    EXPECT_EQ(ini.GetInt("a", "k", 0), 33);
}

TEST(IniFile, ABatchOfReadsSeesOneStateOfTheFileAndItsOwnWrites)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[a]\nk=1\n"));
    {
        // While a batch is alive, reads see one state of the file, so the outside rewrite to 22
        // stays hidden.
        const CIniFile::CReadBatch batch(ini);
        EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
        folder.Write("Runlogix.ini", "[a]\nk=22\n");
        EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
        {
            // When this nested batch ends, the outer one's state is kept, which the read after it
            // checks.
            const CIniFile::CReadBatch inner(ini);
            EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
        }
        EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
        // The object's own write reaches the disk. The reads after it see the file as it now
        // stands, including the outside change to 22.
        ASSERT_TRUE(ini.WriteInt("a", "mine", 5));
        EXPECT_EQ(ini.GetInt("a", "mine", 0), 5);
        EXPECT_EQ(ini.GetInt("a", "k", 0), 22);
        // After the write, outside changes are hidden again until the outer batch ends below.
        folder.Write("Runlogix.ini", "[a]\nk=333\n");
        EXPECT_EQ(ini.GetInt("a", "k", 0), 22);
    }
    EXPECT_EQ(ini.GetInt("a", "k", 0), 333);
}

TEST(IniFile, AFileThatAppearsOrGoesIsSeen)
{
    CTempFolder folder;
    // The file does not exist yet, so the first read gives the default.
    CIniFile ini(folder.File("Runlogix.ini"));
    EXPECT_EQ(ini.GetInt("a", "k", 0), 0);
    folder.Write("Runlogix.ini", "[a]\nk=4\n");
    EXPECT_EQ(ini.GetInt("a", "k", 0), 4);
    ASSERT_TRUE(ini.WriteInt("a", "k", 5));
    // Once the file is removed, reads give the default even though the object wrote k=5 before.
    std::filesystem::remove(folder.File("Runlogix.ini"));
    EXPECT_EQ(ini.GetInt("a", "k", 0), 0);
}

// One write case: a label for the test name, the file before, the arguments, the exact bytes
// expected after, and the value read back.
struct SWriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
    const char* readBack;
};

class IniWriteTest : public ::testing::TestWithParam<SWriteCase> {};

TEST_P(IniWriteTest, WritesInPlaceAndKeepsEverythingElse)
{
    const SWriteCase& c = GetParam();
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", c.before));
    ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(folder.Read("Runlogix.ini"), c.after);
    EXPECT_EQ(ini.GetString(c.section, c.key, "<default>"), c.readBack);
}

// A replaced value keeps the key as it was spelled in the file ("k", though "K" is passed). A new
// key goes after the section's last key and before the blank line. A new section is added after a
// blank line. An empty file gets the section created. CRLF and a missing final line end are kept.
// A value with line breaks is cut at the first one, so it cannot add sections or keys.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniWriteTest,
    ::testing::Values(
        SWriteCase{"ReplacesValue", "; c\n[a]\nx=1\nk=old\ny=2\n", "A", "K", "new", "; c\n[a]\nx=1\nk=new\ny=2\n",
                   "new"},
        SWriteCase{"AddsKeyToSection", "[a]\nx=1\n\n[b]\ny=2\n", "a", "k", "v", "[a]\nx=1\nk=v\n\n[b]\ny=2\n", "v"},
        SWriteCase{"AddsSection", "[a]\nx=1\n", "new", "k", "v", "[a]\nx=1\n\n[new]\nk=v\n", "v"},
        SWriteCase{"CreatesFile", "", "a", "k", "v", "[a]\nk=v\n", "v"},
        SWriteCase{"KeepsCrLf", "[a]\r\nk=1\r\n", "a", "k", "2", "[a]\r\nk=2\r\n", "2"},
        SWriteCase{"FileWithoutLineEnd", "[a]\nk=1", "a", "k", "2", "[a]\nk=2", "2"},
        SWriteCase{"LineBreakInValueIsCut", "[a]\n", "a", "k", "two\n[evil]\nx=1", "[a]\nk=two\n", "two"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(IniFile, WriteIntUsesDecimal)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[a]\n"));
    // Negative numbers are written in decimal with a sign, and GetString returns that same text.
    ASSERT_TRUE(ini.WriteInt("a", "n", -42));
    EXPECT_EQ(ini.GetInt("a", "n", 0), -42);
    EXPECT_EQ(ini.GetString("a", "n", ""), "-42");
}

TEST(IniFile, FailedWriteLeavesTheOriginalUntouched)
{
    CTempFolder folder;
    const std::string original = "[a]\nk=1\n";
    CIniFile ini(folder.Write("Runlogix.ini", original));
    {
        // While in scope, this caps the file size at original.size() + 2 = 10 bytes. The new text
        // "[a]\nk=a value too long for the disk\n" is longer, so the write must fail.
        CFileSizeLimit diskFull(original.size() + 2);
        EXPECT_FALSE(ini.WriteString("a", "k", "a value too long for the disk"));
    }
    // The error number is kept after the failed call.
    EXPECT_EQ(ini.LastWriteError(), EFBIG);
    EXPECT_EQ(folder.Read("Runlogix.ini"), original);
    EXPECT_EQ(ini.GetInt("a", "k", 0), 1);
    // Only Runlogix.ini may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "temporary file left";
}

// A write failed or killed at any of its file steps leaves the old settings or the new, never a mixture
// and never a copy beside them once it failed.
TEST(IniFile, AWriteFailedOrKilledAtAnyStepLeavesTheOldFileOrTheNew)
{
    CTempFolder folder;
    const std::string original = "[a]\nk=1\n";
    const std::string written = "[a]\nk=2\n";
    // The first pass has no fault and only counts how many file steps a successful write takes.
    test::CFaultyFileSteps counting;
    {
        CIniFile ini(folder.Write("Runlogix.ini", original), &counting);
        ASSERT_TRUE(ini.WriteString("a", "k", "2"));
        ASSERT_EQ(folder.Read("Runlogix.ini"), written);
    }
    // Each step number from 1 to that count is then made to fail, one run for each.
    for (int failAt = 1; failAt <= counting.StepsTaken(); ++failAt) {
        SCOPED_TRACE(testing::Message() << "step " << failAt << " of " << counting.StepsTaken());
        std::string killed;
        // The lambda saves the file as it stands at the failing step, which is what a process
        // killed there would leave.
        test::CFaultyFileSteps steps(failAt, [&] { killed = folder.Read("Runlogix.ini"); });
        CIniFile ini(folder.Write("Runlogix.ini", original), &steps);
        const bool done = ini.WriteString("a", "k", "2");
        EXPECT_TRUE(killed == original || killed == written);
        // A write that reports success must have left the new text; a failed one must have left
        // the original.
        EXPECT_EQ(folder.Read("Runlogix.ini"), done ? written : original);
        EXPECT_EQ(ListFileNames(folder.Path()), std::vector<std::string>{"Runlogix.ini"});
    }
}

TEST(IniFile, FailedWriteWhenTheFolderIsGone)
{
    CTempFolder folder;
    // The folder "gone" does not exist, so the write fails and reports ENOENT.
    CIniFile ini(folder.File("gone/Runlogix.ini"));
    EXPECT_FALSE(ini.WriteString("a", "k", "v"));
    EXPECT_EQ(ini.LastWriteError(), ENOENT);
}

TEST(IniFile, BinaryGarbageIsReadAndSurvivesAWrite)
{
    CTempFolder folder;
    std::string garbage;
    // 37 is odd, so every 256 consecutive i give each byte value once. The 4096 bytes hold each
    // value 16 times, including NUL, CR, LF and '['.
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>((i * 37) & 0xFF));
    CIniFile ini(folder.Write("Runlogix.ini", garbage));
    (void)ini.GetString("a", "k", "");
    ASSERT_TRUE(ini.WriteString("fresh", "k", "v"));
    EXPECT_EQ(ini.GetString("fresh", "k", ""), "v");
    // The new section is added after the garbage, which must remain unchanged as the file's first
    // bytes.
    EXPECT_EQ(folder.Read("Runlogix.ini").substr(0, garbage.size()), garbage);
}

TEST(IniFile, WriteKeepsTheFileMode)
{
    CTempFolder folder;
    const std::string path = folder.Write("Runlogix.ini", "[a]\n");
    ::chmod(path.c_str(), 0600);
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteString("a", "k", "v"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
} // namespace rlx
