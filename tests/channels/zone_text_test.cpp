/*
 * Checks the text forms of a zone and of a band of two percentages. Parsing accepts "auto" in any
 * letter case or numbers, with spaces around them allowed, and gives nullopt for anything else.
 * Formatting turns the automatic values back into "auto" and wraps defaults in brackets. Each
 * parameterized case pairs an input text with the optional result it must parse to.
 */
#include "channels/zone_text.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// One input text and the zone it must parse to. Nullopt means the text is refused, and 0 is what
// any spelling of "auto" gives.
struct SZoneCase {
    const char* text;
    std::optional<int> zone;
};

class ZoneTextTest : public ::testing::TestWithParam<SZoneCase> {};

TEST_P(ZoneTextTest, IsAutoOrAZoneFrom1To99)
{
    // The streamed text names the input that failed, since a parameterized failure otherwise shows
    // only the case number.
    EXPECT_EQ(ParseZoneText(GetParam().text), GetParam().zone) << "'" << GetParam().text << "'";
}

// Zones run from 1 to 99, so "0" and "100" are refused even though "auto" parses to 0. Leading
// zeros are allowed ("004" gives 4). A fraction, a sign, or letters after "auto" make the text
// fail.
INSTANTIATE_TEST_SUITE_P(Texts, ZoneTextTest,
                         ::testing::Values(SZoneCase{"Auto", 0}, SZoneCase{"AUTO", 0}, SZoneCase{"auto", 0},
                                           SZoneCase{" auto ", 0}, SZoneCase{"1", 1}, SZoneCase{"99", 99},
                                           SZoneCase{" 7 ", 7}, SZoneCase{"0", std::nullopt},
                                           SZoneCase{"100", std::nullopt}, SZoneCase{"-3", std::nullopt},
                                           SZoneCase{"5.5", std::nullopt}, SZoneCase{"x", std::nullopt},
                                           SZoneCase{"autox", std::nullopt}, SZoneCase{"", std::nullopt},
                                           SZoneCase{"004", 4}));

struct SBandCase {
    const char* text;
    std::optional<SBand> band;
};

class BandTextTest : public ::testing::TestWithParam<SBandCase> {};

TEST_P(BandTextTest, IsAutoOrTwoPercentagesLowerEdgeFirst)
{
    EXPECT_EQ(ParseBandText(GetParam().text), GetParam().band) << "'" << GetParam().text << "'";
}

// Both edges must lie in 0..100 and be split by one dash. "-5-50" fails because the leading minus
// is no percentage, and one number alone or a trailing dash fails too.
INSTANTIATE_TEST_SUITE_P(Texts, BandTextTest,
                         ::testing::Values(SBandCase{"Auto", SBand{0, 0}}, SBandCase{"AUTO", SBand{0, 0}},
                                           SBandCase{"auto", SBand{0, 0}}, SBandCase{"0-100", SBand{0, 100}},
                                           SBandCase{"20-80", SBand{20, 80}},
                                           // upside down is taken as typed: the top edge 0 leaves the whole zone height
                                           SBandCase{"100-0", SBand{100, 0}}, SBandCase{" 10 - 90 ", SBand{10, 90}},
                                           SBandCase{"50-150", std::nullopt}, SBandCase{"-5-50", std::nullopt},
                                           SBandCase{"50", std::nullopt}, SBandCase{"50-", std::nullopt},
                                           SBandCase{"a-b", std::nullopt}, SBandCase{"", std::nullopt}));

// An upside-down band such as {100, 0} is shown as "auto", like {0, 0}, even though parsing keeps
// it as typed.
TEST(ZoneText, ShowsAutoForTheAutomaticChoiceAndDefaultsInBrackets)
{
    EXPECT_EQ(ZoneText(0), "auto");
    EXPECT_EQ(ZoneText(12), "12");
    EXPECT_EQ(BandText({0, 0}), "auto");
    EXPECT_EQ(BandText({100, 0}), "auto");
    EXPECT_EQ(BandText({20, 80}), "20-80");
    EXPECT_EQ(DefaultZoneText(6), "(6)");
    EXPECT_EQ(DefaultBandText({0, 100}), "(0-100)");
}

} // namespace
} // namespace rlx
