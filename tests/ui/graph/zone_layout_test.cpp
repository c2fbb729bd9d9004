/*
 * Tests how zone weights become row boxes and how dragging a zone boundary turns into new weights.
 * Weights are cumulative boundaries on a 0..10,000 scale of the graph height. LayoutZones gives
 * each zone a box, followed by a separator or, for a collapsed zone, a zero-height handle. The
 * drag tests lay the zones out first and pass the boxes, with the press and release rows, to
 * DragZoneBoundary. Its result holds one entry per zone, either a new weight or nothing when the
 * stored weight is kept.
 */
#include "ui/graph/zone_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {

// Prints a box's rows and flags, plus where its handle starts, so a failed layout comparison can
// be read.
void PrintTo(const SZoneBox& box, std::ostream* out)
{
    *out << "{rows " << box.top << ".." << box.bottom << (box.shown ? " shown" : "")
         << (box.separator ? " separator" : "") << (box.handle ? " handle at " + std::to_string(box.handleTop) : "")
         << "}";
}

namespace {

constexpr int kHeight = 1000;
constexpr int kWidth = 300;

// The box helpers fill the six SZoneBox fields in order: top, bottom, shown, separator, handle and
// handleTop.
SZoneBox Shown(int top, int bottom, bool separator)
{
    return {top, bottom, true, separator, false, 0};
}

SZoneBox Empty(int at)
{
    return {at, at, false, false, false, 0};
}

// A collapsed zone drawn as a handle: its box has no height at row at, and the handle starts at
// handleTop.
SZoneBox Handle(int at, int handleTop)
{
    return {at, at, false, false, true, handleTop};
}

struct SLayoutCase {
    std::string name;
    std::vector<int> weights;
    int height;
    std::vector<SZoneBox> expected;
};

class ZoneLayoutTest : public ::testing::TestWithParam<SLayoutCase> {};

TEST_P(ZoneLayoutTest, DividesTheGraphByCumulativeBoundaries)
{
    const SLayoutCase& c = GetParam();
    EXPECT_EQ(LayoutZones(c.weights, c.height), c.expected);
}

// At height 1000, boundary 5000 is row 500, the separator takes rows 500..503 and the next zone
// starts at 504. A collapsed last zone pulls the visible one above it up to 996 so that its handle
// fits. A boundary below the one before it (2000 after 3000) leaves a zero-height zone at 304. At
// height 2 no separators fit, and the first zone ends at row 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ZoneLayoutTest,
    ::testing::Values(SLayoutCase{"TwoZones", {5000, 10000}, kHeight, {Shown(0, 500, true), Shown(504, 1000, false)}},
                      SLayoutCase{"CollapsedZoneBetweenIsAHandle",
                                  {5000, 0, 10000},
                                  kHeight,
                                  {Shown(0, 500, true), Handle(504, 500), Shown(504, 1000, false)}},
                      SLayoutCase{"LastVisibleLeavesRoomForTheHandlesBelow",
                                  {5000, 10000, 0},
                                  kHeight,
                                  {Shown(0, 500, true), Shown(504, 996, true), Handle(1000, 996)}},
                      SLayoutCase{"OnlyTheFirstCollapsedZoneAfterAVisibleOneIsAHandle",
                                  {10000, 0, 0},
                                  kHeight,
                                  {Shown(0, 996, true), Handle(1000, 996), Empty(1000)}},
                      SLayoutCase{"CollapsedFirstZoneKeepsAnEmptyRectangleAndItsSeparator",
                                  {0, 5000},
                                  kHeight,
                                  {Shown(0, 0, true), Shown(4, 1000, false)}},
                      SLayoutCase{"ZonesAfterOneReachingTheBottomAreEmpty",
                                  {10000, 5000},
                                  kHeight,
                                  {Shown(0, 1000, false), Empty(1000)}},
                      SLayoutCase{"WeightsOutsideTheRangeCountAsTheNearerEnd",
                                  {-5, 20000},
                                  kHeight,
                                  {Shown(0, 0, true), Shown(4, 1000, false)}},
                      SLayoutCase{"ABoundaryAboveTheZoneTopGivesAnEmptyZone",
                                  {3000, 2000, 10000},
                                  kHeight,
                                  {Shown(0, 300, true), Shown(304, 304, true), Shown(308, 1000, false)}},
                      SLayoutCase{"NoWeightsAtAll", {0, 0}, kHeight, {Shown(0, 0, true), Empty(4)}},
                      SLayoutCase{"TooLowForSeparators", {5000, 10000}, 2, {Shown(0, 1, false), Shown(2, 2, false)}},
                      SLayoutCase{"NoZones", {}, kHeight, {}}),
    [](const ::testing::TestParamInfo<SLayoutCase>& testCase) { return testCase.param.name; });

TEST(ZoneSeparatorTest, ThePressAreaIsTheSeparatorAndTheBlankRowBelowIt)
{
    const std::vector<SZoneBox> boxes = LayoutZones(std::vector<int>{5000, 10000}, kHeight);
    // A boundary at row 500 can be pressed on rows 500 to 503. Row 504, the first of the next
    // zone, is outside.
    EXPECT_FALSE(IsOnSeparator(boxes, 499));
    EXPECT_TRUE(IsOnSeparator(boxes, 500));
    EXPECT_TRUE(IsOnSeparator(boxes, 503));
    EXPECT_FALSE(IsOnSeparator(boxes, 504));
}

struct SDragCase {
    std::string name;
    std::vector<SZoneDragState> zones;
    int x0;
    int y0;
    int y1;
    std::vector<std::optional<int>> expected;
};

// Current and stored weight are equal and the zone has traces, so a collapsed zone like this can
// be opened again.
SZoneDragState WithTraces(int weight)
{
    return {weight, weight, true};
}

class BoundaryDragTest : public ::testing::TestWithParam<SDragCase> {};

TEST_P(BoundaryDragTest, StoresTheWeightsTheDragRulesGive)
{
    const SDragCase& c = GetParam();
    std::vector<int> weights;
    for (const SZoneDragState& zone : c.zones)
        weights.push_back(zone.weight);
    const std::vector<SZoneBox> boxes = LayoutZones(weights, kHeight);
    // The five drag values are press column, press row, release row, graph width and graph height.
    EXPECT_EQ(DragZoneBoundary(c.zones, boxes, {c.x0, c.y0, c.y1, kWidth, kHeight}), c.expected);
}

// nullopt in an expected vector means that zone's stored weight is left alone.
constexpr std::nullopt_t kKept = std::nullopt;
// The same rows give different results at these two columns, with 150 on the handles of these
// layouts and 10 beside them.
constexpr int kBesideHandle = 10;
constexpr int kOnHandle = 150;

// Presses sit on the separator just below the boundary. Releases within 2 % of the height (above
// row 20 or below row 980) snap to the top or bottom. A collapsed middle zone opens between the
// old boundary at 300 and the release, unless the press was on its handle or the zone has no
// traces. Dragging up past an earlier boundary (401 to 150, over 200) moves that boundary to 1500
// and collapses the grabbed zone. Dragging down collapses each zone whose boundary it passes.
INSTANTIATE_TEST_SUITE_P(
    Drags, BoundaryDragTest,
    ::testing::Values(SDragCase{"WithinTwoPercentOfTheTopCollapses",
                                {WithTraces(5000), WithTraces(10000)},
                                kBesideHandle,
                                501,
                                15,
                                {0, kKept}},
                      SDragCase{"WithinTwoPercentOfTheBottomReachesItAndTheZoneBelowCollapses",
                                {WithTraces(5000), WithTraces(10000)},
                                kBesideHandle,
                                501,
                                985,
                                {10000, 0}},
                      SDragCase{
                          "APlainMove", {WithTraces(5000), WithTraces(10000)}, kBesideHandle, 501, 700, {7000, kKept}},
                      SDragCase{"DownOpensTheLastCollapsedZoneBeforeTheNextVisible",
                                {WithTraces(3000), WithTraces(0), WithTraces(10000)},
                                kBesideHandle,
                                301,
                                600,
                                {kKept, 6000, kKept}},
                      SDragCase{"DownOnAHandleMovesTheBoundaryAndTheZoneStaysCollapsed",
                                {WithTraces(3000), WithTraces(0), WithTraces(10000)},
                                kOnHandle,
                                301,
                                600,
                                {6000, 0, kKept}},
                      SDragCase{"UpOpensTheFirstCollapsedZoneInTheRoomGivenUp",
                                {WithTraces(3000), WithTraces(0), WithTraces(10000)},
                                kBesideHandle,
                                301,
                                100,
                                {1000, 3000, kKept}},
                      SDragCase{"ACollapsedZoneWithoutTracesDoesNotOpen",
                                {WithTraces(3000), {0, 0, false}, WithTraces(10000)},
                                kBesideHandle,
                                301,
                                100,
                                {1000, kKept, kKept}},
                      SDragCase{"UpOverTheZoneAboveMovesItsBoundaryAndCollapsesTheGrabbedZone",
                                {WithTraces(2000), WithTraces(4000), WithTraces(10000)},
                                kBesideHandle,
                                401,
                                150,
                                {1500, 0, kKept}},
                      SDragCase{"UpOverAnEmptyZoneClearsItsStoredWeight",
                                {{0, 2000, false}, WithTraces(4000), WithTraces(10000)},
                                kBesideHandle,
                                401,
                                150,
                                {0, 1500, kKept}},
                      SDragCase{"AHandleBelowTheLastVisibleZoneOpensTheLastZone",
                                {WithTraces(10000), WithTraces(0)},
                                kOnHandle,
                                997,
                                600,
                                {6000, 10000}},
                      SDragCase{"DownOverSeveralZonesCollapsesThoseItOvertakes",
                                {WithTraces(2000), WithTraces(4000), WithTraces(6000), WithTraces(10000)},
                                kBesideHandle,
                                201,
                                580,
                                {5800, 0, kKept, kKept}},
                      SDragCase{"AReleaseWhereThePressWasChangesNothing",
                                {WithTraces(5000), WithTraces(10000)},
                                kBesideHandle,
                                501,
                                501,
                                {kKept, kKept}}),
    [](const ::testing::TestParamInfo<SDragCase>& testCase) { return testCase.param.name; });

TEST(BoundaryDragGuardTest, AGraphWithoutHeightOrZonesChangesNothing)
{
    const std::vector<SZoneDragState> zones{WithTraces(5000)};
    const std::vector<SZoneBox> boxes = LayoutZones(std::vector<int>{5000}, 0);
    // A zero-height graph keeps every weight, and no zones give an empty result.
    EXPECT_EQ(DragZoneBoundary(zones, boxes, {0, 0, 10, kWidth, 0}), std::vector<std::optional<int>>{kKept});
    EXPECT_TRUE(DragZoneBoundary({}, {}, {0, 0, 10, kWidth, kHeight}).empty());
}

} // namespace
} // namespace rlx::ui
