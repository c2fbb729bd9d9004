/*
 * Run notes move between the editor's text, which ends lines with a newline, and a fixed-size
 * field of a RunNotesBlock, which ends them with CR LF. FittingNotesEditorText counts how much
 * editor text fits once it is widened to CR LF. The writes must stay inside the field's offset and
 * size.
 */
#include "logfile/run_notes_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace rlx {
namespace {

// A field of 8 bytes starting at byte 2 of the block.
constexpr SRunNotesField kText{2, 8};

TEST(NotesEditorText, LinesEndWithCrLfInTheBlockAndWithNewlinesInTheEditor)
{
    RunNotesBlock block{};
    WriteNotesEditorText(block, kText, "ab\ncd");
    EXPECT_EQ(ReadRunNotesText(block, kText), "ab\r\ncd");
    EXPECT_EQ(ReadNotesEditorText(block, kText), "ab\ncd");
}

struct SFitCase {
    const char* text;
    std::size_t fitting;
};

class NotesEditorTextFit : public ::testing::TestWithParam<SFitCase> {};

// The field holds 8 bytes; each line end takes two of them.
TEST_P(NotesEditorTextFit, StopsWhereTheCrLfFormWouldOverflowTheField)
{
    EXPECT_EQ(FittingNotesEditorText(GetParam().text, kText.size), GetParam().fitting);
}

// "123456\n" fits whole as 6 + 2 bytes. In "1234567\n" the newline would need bytes 8 and 9, so
// only 7 characters fit. Five newlines need 10 bytes, so only 4 fit.
INSTANTIATE_TEST_SUITE_P(Texts, NotesEditorTextFit,
                         ::testing::Values(SFitCase{"", 0}, SFitCase{"12345678", 8}, SFitCase{"123456789", 8},
                                           SFitCase{"123456\n", 7}, SFitCase{"1234567\n", 7},
                                           SFitCase{"\n\n\n\n\n", 4}));

TEST(NotesEditorText, TenThousandPastedCharactersKeepTheFieldAndItsNeighbours)
{
    RunNotesBlock block{};
    // A marker just past the field shows whether a write spills over its end.
    block[kText.offset + kText.size] = 0x7F;
    std::string pasted;
    // Every seventh character is a newline, so the first line widens to "xxxxxx" plus CR LF,
    // exactly 8 bytes.
    for (int i = 0; i < 10'000; ++i)
        pasted += i % 7 == 6 ? '\n' : 'x';
    WriteNotesEditorText(block, kText, pasted);
    // The field is full with no terminating zero, and the read still stops at the field size.
    EXPECT_EQ(ReadRunNotesText(block, kText), "xxxxxx\r\n");
    EXPECT_EQ(block[kText.offset + kText.size], 0x7F);
    EXPECT_EQ(block[kText.offset - 1], 0);
}

TEST(NotesEditorText, ALineEndThatDoesNotFitWholeIsLeftOut)
{
    RunNotesBlock block{};
    // Seven characters plus CR LF would need 9 bytes, so the line end is dropped, and the "X"
    // after it is dropped as well.
    WriteNotesEditorText(block, kText, "1234567\nX");
    EXPECT_EQ(ReadRunNotesText(block, kText), "1234567");
}

} // namespace
} // namespace rlx
