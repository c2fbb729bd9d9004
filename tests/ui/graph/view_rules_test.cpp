/*
 * Exercises the time-axis rules of the graph. They cover settling a requested view and cursor
 * against the data range and the logfiles' samples, zooming and scrolling, turning keys into
 * cursor moves or commands, drags, mapping between times and plot columns, and the scroll-bar
 * thumb. Most tests go through the fixture's Set, which gives SetViewAndCursor the fixture's range
 * and logfile list. The SViewChange it returns holds the settled view and an update hint that is
 * false when nothing changed.
 */
#include "ui/graph/view_rules.h"

#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {

// Lets gtest print a failing STimeView field by field; argument-dependent lookup finds it in this
// namespace.
void PrintTo(const STimeView& view, std::ostream* out)
{
    *out << "{start " << view.start << ", width " << view.width << ", cursor " << view.cursor << "}";
}

namespace {

constexpr std::int64_t kUnit = 1'200'000; // 0.1 s, the logfiles' unit here
constexpr std::int64_t kSecond = 12'000'000;

// A logfile whose protected timing the tests set.
class CTimedLogfile final : public test::CScriptedLogfile {
public:
    using CLgvLogfile::SetPeakDriveshaftTime;
    using test::CScriptedLogfile::CScriptedLogfile;
};

// A run of 10 seconds in units of 0.1 s; its samples lie at every multiple of 0.1 s from 0 to 10 s.
class ViewRulesTest : public ::testing::Test {
protected:
    // 100 samples, one per kUnit, match the end of range at 100 * kUnit; logfiles starts with the
    // member logfile, and some tests add more.
    ViewRulesTest()
    {
        logfile.SetRunLength(100);
        logfiles.push_back(&logfile);
    }

    SViewChange Set(const STimeView& current, const STimeView& requested) const
    {
        return SetViewAndCursor(current, range, logfiles, requested);
    }

    test::SLogfileEnvironment environment;
    // Declared after environment because members are built in declaration order and the logfile
    // takes environment.env.
    CTimedLogfile logfile{nullptr, environment.env};
    std::vector<const CLgvLogfile*> logfiles;
    SDataRange range{0, 100 * kUnit};
};

TEST_F(ViewRulesTest, ZoomingInStopsAtTenTicksWithTheCursorFiveFromTheLeft)
{
    // Forty zoom-ins go past the floor, and each is kept only when Set reports a change. The view
    // stops 10 ticks wide with the cursor 5 ticks in.
    STimeView view{0, 100 * kUnit, 10 * kUnit};
    for (int step = 0; step < 40; ++step) {
        const SViewChange change = Set(view, ZoomIn(view));
        if (change.hint)
            view = change.view;
    }
    EXPECT_EQ(view, (STimeView{10 * kUnit - 5, 10, 10 * kUnit}));
    EXPECT_FALSE(Set(view, ZoomIn(view)).hint);
}

TEST_F(ViewRulesTest, ZoomingOutAViewOfTheWholeRangeChangesNothing)
{
    const STimeView whole{0, 100 * kUnit, 10 * kUnit};
    // A view already spanning the whole range comes back unchanged, so Set reports no hint.
    EXPECT_EQ(ZoomOut(whole, range), whole);
    EXPECT_FALSE(Set(whole, ZoomOut(whole, range)).hint);
}

TEST_F(ViewRulesTest, ZoomingOutDoublesAboutTheCursor)
{
    const STimeView view{20 * kUnit, 10 * kUnit, 25 * kUnit};
    // Doubling the 10-kUnit width about the cursor at 25 keeps the cursor in the middle: 15..35.
    EXPECT_EQ(ZoomOut(view, range), (STimeView{15 * kUnit, 20 * kUnit, 25 * kUnit}));
}

TEST_F(ViewRulesTest, EndPutsTheCursorAtTheLatestTimeAndEndsTheViewThere)
{
    const STimeView view{20 * kUnit, 20 * kUnit, 30 * kUnit};
    const SKeyAction end = KeyAction(EGraphKey::End, false, false, false, view, range);
    // A request of start 0 and width 0 asks only for the cursor, so the 20-kUnit width is kept and
    // the view is placed to end at the cursor: 80..100.
    const SViewChange change = Set(view, {0, 0, end.ticks});
    EXPECT_EQ(change.view, (STimeView{80 * kUnit, 20 * kUnit, 100 * kUnit}));
    EXPECT_EQ(change.hint, EUpdateHint::FullRedraw);
}

TEST_F(ViewRulesTest, HomeGoesToTimeZeroAndCtrlHomeToTheFirstSample)
{
    logfile.SetZeroOffset(20); // the first sample lies 2 s before time 0
    const SDataRange zeroed{-20 * kUnit, 80 * kUnit};
    const STimeView view{-20 * kUnit, 100 * kUnit, 30 * kUnit};
    const SKeyAction home = KeyAction(EGraphKey::Home, false, false, false, view, zeroed);
    const SKeyAction ctrlHome = KeyAction(EGraphKey::Home, false, true, false, view, zeroed);
    // Time zero lies inside the view −20..80, so Home moves only the cursor. Ctrl+Home targets the
    // range's first sample at −20 kUnit.
    const SViewChange toZero = SetViewAndCursor(view, zeroed, logfiles, {0, 0, home.ticks});
    const SViewChange toFirst = SetViewAndCursor(view, zeroed, logfiles, {0, 0, ctrlHome.ticks});
    EXPECT_EQ(toZero.view.cursor, 0);
    EXPECT_EQ(toZero.hint, EUpdateHint::CursorMoved);
    EXPECT_EQ(toFirst.view.cursor, -20 * kUnit);
}

TEST_F(ViewRulesTest, ACursorLeavingTheViewTakesTheViewAlongAtItsDistance)
{
    const STimeView view{0, 10 * kUnit, 5 * kUnit};
    // The view follows the cursor, keeping it 5 kUnit from the left edge. A move to 25 gives
    // 20..30, which shares nothing with 0..10 and comes back as FullRedraw. A move to 12 gives
    // 7..17, which overlaps the old view and comes back as Scrolled.
    const SViewChange far = Set(view, {0, 0, 25 * kUnit});
    EXPECT_EQ(far.view, (STimeView{20 * kUnit, 10 * kUnit, 25 * kUnit}));
    EXPECT_EQ(far.hint, EUpdateHint::FullRedraw);
    const SViewChange near = Set(view, {0, 0, 12 * kUnit});
    EXPECT_EQ(near.view, (STimeView{7 * kUnit, 10 * kUnit, 12 * kUnit}));
    EXPECT_EQ(near.hint, EUpdateHint::Scrolled);
}

TEST_F(ViewRulesTest, ACursorAtAnEndOfTheDataComesBackIntoTheMiddleOfTheView)
{
    const STimeView view{0, 10 * kUnit, 0};
    // The old cursor sits on the data's first sample, so the view centres the new cursor (50 − 5 =
    // 45) instead of keeping its distance.
    EXPECT_EQ(Set(view, {0, 0, 50 * kUnit}).view, (STimeView{45 * kUnit, 10 * kUnit, 50 * kUnit}));
}

TEST_F(ViewRulesTest, TheCursorSnapsToASampleInTheDirectionItMoved)
{
    const STimeView view{0, 100 * kUnit, 10 * kUnit};
    // 5 kUnit plus a third lies between the samples at 5 and 6. Moving down from 10 snaps it to 5,
    // and moving up from 0 snaps it to 6.
    EXPECT_EQ(Set(view, {0, 0, 5 * kUnit + kUnit / 3}).view.cursor, 5 * kUnit);
    const STimeView early{0, 100 * kUnit, 0};
    EXPECT_EQ(Set(early, {0, 0, 5 * kUnit + kUnit / 3}).view.cursor, 6 * kUnit);
}

TEST_F(ViewRulesTest, OverlaidLogfilesWithOtherTimeScalesOfferTheNearestSampleOfAny)
{
    // The second logfile samples every 12,000 ticks, and its 10,000 samples span the same ten
    // seconds.
    CTimedLogfile fine(nullptr, environment.env);
    ASSERT_TRUE(fine.SetTimeScale(12'000));
    fine.SetRunLength(10'000);
    logfiles.push_back(&fine);
    const std::int64_t target = 6'500'000;
    // 6,500,000 lies between the fine samples 541 × 12,000 = 6,492,000 and 542 × 12,000 =
    // 6,504,000, both nearer than the coarse 6,000,000 and 7,200,000. Moving up takes the upper
    // one and moving down the lower.
    EXPECT_EQ(Set({0, 100 * kUnit, 0}, {0, 0, target}).view.cursor, 6'504'000);
    EXPECT_EQ(Set({0, 100 * kUnit, 10 * kUnit}, {0, 0, target}).view.cursor, 6'492'000);
}

TEST_F(ViewRulesTest, AnEmptyOrBackwardWidthReachesTheEndOrShowsEverything)
{
    const STimeView view{0, 10 * kUnit, 5 * kUnit};
    // Width 0 with a start stretches the view from 20 to the end of the data at 100. A negative
    // width gives the whole range, even with a start past the data.
    EXPECT_EQ(Set(view, {20 * kUnit, 0, 25 * kUnit}).view, (STimeView{20 * kUnit, 80 * kUnit, 25 * kUnit}));
    EXPECT_EQ(Set(view, {200 * kUnit, -5, 25 * kUnit}).view, (STimeView{0, 100 * kUnit, 25 * kUnit}));
}

TEST_F(ViewRulesTest, AutoZoomShowsASixthEitherSideOfZeroToPeak)
{
    // Peak 70 lies 60 kUnit after time zero, so peak times count from the first sample. A sixth of
    // 60 is 10, added on each side to give −10..70. A peak on time zero leaves nothing to stretch,
    // and the whole range is shown.
    logfile.SetZeroOffset(10);
    logfile.SetPeakDriveshaftTime(70);
    const SDataRange zeroed{-10 * kUnit, 90 * kUnit};
    EXPECT_EQ(AutoZoom(logfile, zeroed), (STimeView{-10 * kUnit, 80 * kUnit, 0}));
    logfile.SetPeakDriveshaftTime(10); // no stretch between zero and peak
    EXPECT_EQ(AutoZoom(logfile, zeroed), (STimeView{-10 * kUnit, 100 * kUnit, 0}));
}

TEST_F(ViewRulesTest, WheelZoomKeepsTheTimeUnderTheMouseAndScrollingMovesByTenths)
{
    const STimeView view{0, 1000, 500};
    // The mouse time 200 stays a fifth of the way across the view. Halving the width to 500 puts
    // the start at 200 − 100 = 100, and doubling it to 2000 puts the start at 200 − 400 = −200.
    EXPECT_EQ(ZoomAbout(view, range, 200, true), (STimeView{100, 500, 500}));
    EXPECT_EQ(ZoomAbout(view, range, 200, false), (STimeView{-200, 2000, 500}));
    EXPECT_EQ(ZoomAbout({0, 15, 5}, range, 0, true).width, kMinZoomWidth);
    // A notch moves a tenth of the width, so −2 notches of 500 take 1000 to 0. A width of 5 has a
    // tenth of 0 yet still moves one tick per notch.
    EXPECT_EQ(ScrollByNotches({1000, 5000, 0}, -2), (STimeView{0, 5000, 0}));
    EXPECT_EQ(ScrollByNotches({1000, 5, 0}, 3), (STimeView{1003, 5, 0}));
}

TEST(DragRuleTest, ADragOfEightColumnsOrLessOnlyMovesTheCursor)
{
    // 1000 ticks per column.
    const STimeView view{0, 999'000, 0};
    // Columns 100..1099 cover ticks 0..999,000, so column 500 is time 400,000. A drag over eight
    // columns or fewer returns zero start and width, carrying only the cursor at the release
    // column. Nine columns become a 9,000-wide view between the two columns, with the cursor at
    // its later end whichever way the drag went.
    const SPlotSpan plot{100, 1099};
    EXPECT_EQ(DragResult(view, plot, 500, 508), (STimeView{0, 0, 408'000}));
    EXPECT_EQ(DragResult(view, plot, 500, 492), (STimeView{0, 0, 392'000}));
    EXPECT_EQ(DragResult(view, plot, 500, 509), (STimeView{400'000, 9'000, 409'000}));
    EXPECT_EQ(DragResult(view, plot, 509, 500), (STimeView{400'000, 9'000, 409'000}));
}

TEST(ColumnMappingTest, ColumnsLieOnAGridCountedFromTimeZero)
{
    // Ten ticks per column; the view starts inside the column of times 0 .. 9.
    const STimeView view{5, 100, 0};
    // At ten ticks per column, column 10 holds times 0..9. Time 104 is in column 20, times past
    // the view clamp to 20, and unclamped 110 is column 21 while −1 is column 9. Column 12 starts
    // at time 20, and column 10 reads as grid time 0, not as the view start 5.
    const SPlotSpan plot{10, 20};
    EXPECT_EQ(ColumnOfTime(view, plot, 5), 10);
    EXPECT_EQ(ColumnOfTime(view, plot, 104), 20);
    EXPECT_EQ(ColumnOfTime(view, plot, 105), 20);
    EXPECT_EQ(ColumnOfTime(view, plot, 110), 20);
    EXPECT_EQ(UnclampedColumnOfTime(view, plot, 110), 21);
    EXPECT_EQ(UnclampedColumnOfTime(view, plot, -1), 9);
    EXPECT_EQ(FirstTimeOfColumn(view, plot, 12), 20);
    EXPECT_EQ(TimeAtColumn(view, plot, 10), 0);
    // Moving the start from 5 to 27 shifts the grid from 0..9 to 20..29, which is two columns. A
    // changed width changes the ticks per column, and this gives 0.
    EXPECT_EQ(ScrolledColumns(view, {27, 100, 0}, plot), 2);
    EXPECT_EQ(ScrolledColumns(view, {27, 90, 0}, plot), 0);
}

TEST(ColumnMappingTest, ADegeneratePlotPutsEverythingInItsFirstColumn)
{
    // A one-column plot or a zero-width view puts every time in the plot's first column, and that
    // column reads as the view start.
    EXPECT_EQ(ColumnOfTime({0, 100, 0}, {7, 7}, 50), 7);
    EXPECT_EQ(ColumnOfTime({0, 0, 0}, {7, 30}, 50), 7);
    EXPECT_EQ(TimeAtColumn({40, 100, 0}, {7, 7}, 9), 40);
}

TEST(ScrollBarTest, TheThumbShowsTheCursorsPlaceInTheData)
{
    const SDataRange range{0, 120'000'000};
    // The thumb runs 0..1000 over the data range, so 30,000,000 of 120,000,000 is a quarter, 250.
    // Times and positions outside the ranges clamp to the ends.
    EXPECT_EQ(ScrollBarPosition(30'000'000, range), 250);
    EXPECT_EQ(ScrollBarPosition(-5, range), 0);
    EXPECT_EQ(ScrollBarPosition(120'000'000, range), 1000);
    EXPECT_EQ(CursorAtScrollBarPosition(250, range), 30'000'000);
    EXPECT_EQ(CursorAtScrollBarPosition(1500, range), 120'000'000);
}

struct SKeyCase {
    std::string name;
    EGraphKey key;
    bool shift;
    bool ctrl;
    bool alt;
    SKeyAction expected;
};

using EKind = SKeyAction::EKind;

// Expected actions are compared whole, so the cursor moves carry ECommand::Refresh, the command
// KeyAction pairs them with.
SKeyAction By(std::int64_t ticks)
{
    return {EKind::CursorBy, ECommand::Refresh, ticks};
}

SKeyAction To(std::int64_t ticks)
{
    return {EKind::CursorTo, ECommand::Refresh, ticks};
}

SKeyAction Command(ECommand command)
{
    return {EKind::Command, command, 0};
}

class KeyTableTest : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(KeyTableTest, AReleasedKeyAsksForItsAction)
{
    const SKeyCase& c = GetParam();
    // PageUp and PageDown move by the view width of 5000. The range ends −7 and 90,000 are the
    // targets of the first-sample keys and End.
    const STimeView view{1000, 5000, 2000};
    const SDataRange range{-7, 90'000};
    EXPECT_EQ(KeyAction(c.key, c.shift, c.ctrl, c.alt, view, range), c.expected);
}

// Left moves a tenth of kUnit and Shift a whole kUnit, Ctrl alone moves one tick, and Ctrl+Shift
// moves ten kUnit. Home goes to time zero, but with Ctrl or Shift it goes to the first sample. A
// default SKeyAction means no action: Ctrl+R is left to its shortcut and Alt+Left to the menus.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(SKeyCase{"Left", EGraphKey::Left, false, false, false, By(-120'000)},
                      SKeyCase{"ShiftRight", EGraphKey::Right, true, false, false, By(1'200'000)},
                      SKeyCase{"CtrlLeft", EGraphKey::Left, false, true, false, By(-1)},
                      SKeyCase{"CtrlShiftRight", EGraphKey::Right, true, true, false, By(12'000'000)},
                      SKeyCase{"PageUp", EGraphKey::PageUp, false, false, false, By(-5000)},
                      SKeyCase{"PageDown", EGraphKey::PageDown, false, false, false, By(5000)},
                      SKeyCase{"Home", EGraphKey::Home, false, false, false, To(0)},
                      SKeyCase{"CtrlHome", EGraphKey::Home, false, true, false, To(-7)},
                      SKeyCase{"ShiftHome", EGraphKey::Home, true, false, false, To(-7)},
                      SKeyCase{"CtrlShiftHome", EGraphKey::Home, true, true, false, To(-7)},
                      SKeyCase{"End", EGraphKey::End, false, false, false, To(90'000)},
                      SKeyCase{"CtrlShiftEnd", EGraphKey::End, true, true, false, To(90'000)},
                      SKeyCase{"I", EGraphKey::I, false, false, false, Command(ECommand::ZoomIn)},
                      SKeyCase{"ShiftI", EGraphKey::I, true, false, false, Command(ECommand::ZoomIn)},
                      SKeyCase{"O", EGraphKey::O, false, false, false, Command(ECommand::ZoomOut)},
                      SKeyCase{"W", EGraphKey::W, false, false, false, Command(ECommand::ZoomWholeRun)},
                      SKeyCase{"A", EGraphKey::A, false, false, false, Command(ECommand::AutoZoom)},
                      SKeyCase{"R", EGraphKey::R, false, false, false, Command(ECommand::Refresh)},
                      SKeyCase{"Z", EGraphKey::Z, false, false, false, Command(ECommand::SetZeroTime)},
                      SKeyCase{"S", EGraphKey::S, false, false, false, Command(ECommand::TemporaryShift)},
                      SKeyCase{"H", EGraphKey::H, false, false, false, Command(ECommand::HighlightTick)},
                      SKeyCase{"CtrlRIsAShortcutNotRefresh", EGraphKey::R, false, true, false, {}},
                      SKeyCase{"AltLeftBelongsToTheMenus", EGraphKey::Left, false, false, true, {}},
                      SKeyCase{"OtherKeys", EGraphKey::Other, false, false, false, {}}),
    [](const ::testing::TestParamInfo<SKeyCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace rlx::ui
