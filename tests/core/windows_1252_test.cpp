#include "core/windows_1252.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

struct SCodeCase {
    std::string bytes; // Windows-1252
    std::string text;  // UTF-8
};

// The table's edges and the characters racers type: the euro sign, the degree sign, accents.
const SCodeCase kCodes[] = {
    {"RPM", "RPM"},
    {"\x80", "\u20AC"},
    {"\x8A\x9A", "\u0160\u0161"},
    {"\x9F", "\u0178"},
    {"\xA0", "\u00A0"},
    {"\xB0"
     "F",
     "\u00B0"
     "F"},
    {"Caf\xE9 \xFF", "Caf\u00E9 \u00FF"},
    {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
    {std::string("A\0B", 3), std::string("A\0B", 3)},
};

TEST(Windows1252, DecodesAndEncodesTheTable)
{
    for (const SCodeCase& code : kCodes) {
        EXPECT_EQ(Windows1252ToUtf8(code.bytes), code.text) << code.text;
        EXPECT_EQ(Utf8ToWindows1252(code.text), code.bytes) << code.text;
    }
}

TEST(Windows1252, EveryByteComesBack)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(every)), every);
}

TEST(Windows1252, WhatHasNoCodeBecomesAQuestionMarkEach)
{
    EXPECT_EQ(Utf8ToWindows1252("\u0151 \u65E5\u672C \U0001F3C1"), "? ?? ?");
    // Bytes that are no UTF-8: a stray continuation, a cut sequence, an overlong slash, a surrogate.
    EXPECT_EQ(Utf8ToWindows1252("a\x80"
                                "b"),
              "a?b");
    EXPECT_EQ(Utf8ToWindows1252("\xC3"), "?");
    EXPECT_EQ(Utf8ToWindows1252("\xC0\xAF"), "??");
    EXPECT_EQ(Utf8ToWindows1252("\xED\xA0\x80"), "???");
}

TEST(Windows1252, SystemTextStaysWhenItIsUtf8)
{
    EXPECT_EQ(SystemTextToUtf8("/home/pat/Caf\u00E9/Run 1.log"), "/home/pat/Caf\u00E9/Run 1.log");
    EXPECT_EQ(SystemTextToUtf8("/home/pat/Caf\xE9/Run 1.log"), "/home/pat/Caf\u00E9/Run 1.log");
}

} // namespace
} // namespace rlx
