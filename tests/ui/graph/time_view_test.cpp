/*
 * Drives the time pane with the keys, mouse and wheel events a user would send. It checks the
 * graph's view and cursor, the hints and commands the pane passes to its host, and above all that
 * the frame shown after each incremental change equals a fresh render of the graph plus its
 * overlay. The fixture writes settings for one zone and two traces, builds the pane inside a host
 * that hands its hints back, and registers a Ramp channel. Tests that need the plot laid out call
 * Frame() once before reading its plot span.
 */
#include "ui/graph/time_view.h"

#include "ui/graph/time_graph_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

using test::Inverted;
using test::kRed;
using test::kUnit;
using test::kWhite;
using test::PixelAt;
using test::TraceRecord;
using test::ZoneRecord;

constexpr int kGraphWidth = 400;
constexpr int kGraphHeight = 200;

// The time pane in a frame that sends every update back to it, over a ramp in one zone.
class TimeViewTest : public ::testing::Test, protected test::STimeGraphFixture {
protected:
    TimeViewTest()
    {
        WriteSettings("[graphs,timegraph,current]\nmaxzones=20\nzone1=" + ZoneRecord(10000, false, 0, 1'000'000) +
                      "\n[graphs,timegraph,runlogix]\nRamp=" + TraceRecord(1, kRed) +
                      "\nTIME=" + TraceRecord(1, kWhite) + "\n");
        m_view = std::make_unique<CLgvVTime>(host);
        // The host forwards update hints to this pane, so it is pointed at the pane before any
        // test sends an event.
        host.pane = m_view.get();
        // The scroll bar's preferred height is added so the graph itself gets kGraphHeight rows,
        // matching the images Reference draws.
        m_view->resize(kGraphWidth, kGraphHeight + m_view->ScrollBar().sizeHint().height());
        m_view->AddLogfile(logfile);
        // Sample i of Ramp reads i * 10'000, a straight ramp that the tip test turns back into a
        // row.
        m_view->RegisterChannel(logfile, Integer("Ramp", [](int index) { return index * 10'000; }), "Run 7");
    }

    CLgvVTime& View() { return *m_view; }
    CLgvTimeGraph& Graph() { return m_view->Graph(); }
    // The graph as a fresh render draws it, with or without what the cursor inverts.
    QImage Reference(bool withOverlay)
    {
        QImage image(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
        Graph().Render(image);
        if (withOverlay) {
            QPainter painter(&image);
            Graph().PaintOverlay(painter, image.rect());
        }
        return image;
    }
    // Returns whether the pane handled the key; false leaves it for other panes, as the F5 and Esc
    // checks expect.
    bool ReleaseKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        return m_view->OnKeyRelease(event);
    }
    void Mouse(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Every mouse event lands on row 100, inside the graph's height; only the column varies.
        QMouseEvent event(type, QPointF(x, 100), QPointF(x, 100), button, held, modifiers);
        QCoreApplication::sendEvent(m_view.get(), &event);
    }
    void Drag(int from, int to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The move between press and release holds the left button, so the pane sees a drag rather
        // than a click.
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    test::CForwardingHost host{env};

private:
    std::unique_ptr<CLgvVTime> m_view;
};

TEST_F(TimeViewTest, TheCursorInvertsItsColumnAndBandAndAMoveRestoresThem)
{
    // Puts the cursor at 50 units; OnUpdate then repaints the way a forwarded CursorMoved hint
    // would.
    ASSERT_TRUE(Graph().Navigate({0, 0, 50 * kUnit}));
    View().OnUpdate(EUpdateHint::CursorMoved);
    const QImage picture = Reference(false);
    const SPlotSpan plot = Graph().PlotSpan();
    const int cursor = ColumnOfTime(Graph().View(), plot, 50 * kUnit);
    const int before = ColumnOfTime(Graph().View(), plot, 49 * kUnit);
    // The band runs from just past the column of 49 units to the column of 50 units; requiring at
    // least two columns keeps the loop checking more than one.
    ASSERT_GT(cursor - before, 1);
    const int y = 40;
    const QImage shown = View().Frame();
    for (int x = before + 1; x <= cursor; ++x)
        EXPECT_EQ(PixelAt(shown, x, y), Inverted(PixelAt(picture, x, y))) << x;
    // The columns on either side of the band stay as the render draws them.
    EXPECT_EQ(PixelAt(shown, before, y), PixelAt(picture, before, y));
    EXPECT_EQ(PixelAt(shown, cursor + 1, y), PixelAt(picture, cursor + 1, y));

    ASSERT_TRUE(ReleaseKey(Qt::Key_Right, Qt::ShiftModifier)); // 100 ms: the next sample
    EXPECT_EQ(host.hints.back(), EUpdateHint::CursorMoved);
    const QImage moved = View().Frame();
    // After the move the old band reads as rendered again and the new band starts one column past
    // the old cursor column.
    EXPECT_EQ(PixelAt(moved, before + 1, y), PixelAt(picture, before + 1, y));
    EXPECT_EQ(PixelAt(moved, cursor + 1, y), Inverted(PixelAt(picture, cursor + 1, y)));
    EXPECT_EQ(moved, Reference(true));
}

TEST_F(TimeViewTest, AScrolledPaneShowsWhatAFreshPaintShows)
{
    // Zooming in twice narrows the view so that 30 one-sample steps take the cursor far enough for
    // the pane to scroll.
    ASSERT_TRUE(ReleaseKey(Qt::Key_I));
    ASSERT_TRUE(ReleaseKey(Qt::Key_I));
    // Drawing a frame before the steps makes the final comparison cover what the scrolls changed
    // in it, not a first paint.
    static_cast<void>(View().Frame());
    for (int step = 0; step < 30; ++step)
        ASSERT_TRUE(ReleaseKey(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_GT(std::count(host.hints.begin(), host.hints.end(), EUpdateHint::Scrolled), 0);
    EXPECT_EQ(View().Frame(), Reference(true));
}

TEST_F(TimeViewTest, EveryWheelNotchLeavesThePaneAsARedrawDrawsIt)
{
    // Adding the TIME channel puts time labels on the graph, which each scroll must move along
    // with the traces.
    View().RegisterChannel(logfile, Time(), "Run 7");
    ASSERT_TRUE(ReleaseKey(Qt::Key_I));
    ASSERT_TRUE(ReleaseKey(Qt::Key_I));
    static_cast<void>(View().Frame());
    const int x = Graph().PlotSpan().left + 10;
    // Later and back again: the time labels move past both edges of the strip each notch uncovers.
    for (const int delta : {-120, -120, -120, 120, 120, 120}) {
        // Each notch is checked alone: it must produce exactly one Scrolled hint and nothing else.
        host.hints.clear();
        QWheelEvent wheel(QPointF(x, 100), QPointF(x, 100), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&View(), &wheel);
        ASSERT_EQ(host.hints, std::vector<EUpdateHint>{EUpdateHint::Scrolled}) << delta;
        ASSERT_EQ(View().Frame(), Reference(true)) << "after the notch of " << delta << " to " << Graph().View().start;
    }
}

TEST_F(TimeViewTest, AShortDragMovesTheCursorAndALongerOneZooms)
{
    static_cast<void>(View().Frame()); // lays the graph out
    const SPlotSpan plot = Graph().PlotSpan();
    const int x0 = (plot.left + plot.right) / 2;
    const STimeView whole = Graph().View();
    // An 8-pixel drag only moves the cursor: the width stays and the cursor lands at or after the
    // release column's time.
    Drag(x0, x0 + 8);
    EXPECT_EQ(Graph().View().width, whole.width);
    EXPECT_GE(Graph().View().cursor, TimeAtColumn(whole, plot, x0 + 8));
    EXPECT_FALSE(Graph().IsDragging());

    // A 40-pixel drag zooms to the dragged span instead.
    Drag(x0, x0 + 40);
    // From the press to the release; the cursor goes to the release and snaps forward to the next
    // sample, which the view then reaches.
    const std::int64_t from = TimeAtColumn(whole, plot, x0);
    const std::int64_t to = TimeAtColumn(whole, plot, x0 + 40);
    // Rounds up to a whole sample: a release at 3 units plus 1 gives 4 units, while exactly 3
    // units stays 3.
    const std::int64_t snapped = (to + kUnit - 1) / kUnit * kUnit;
    EXPECT_EQ(Graph().View(), (STimeView{from, snapped - from, snapped}));
}

TEST_F(TimeViewTest, PressesLeftOfThePlotAreaAreIgnored)
{
    static_cast<void>(View().Frame());
    const STimeView before = Graph().View();
    // Column 1 is left of the plot area, so the drag starting there leaves the view as it was.
    Drag(1, 60);
    EXPECT_EQ(Graph().View(), before);
}

TEST_F(TimeViewTest, KeysTheTimePaneDoesNotKnowAreLeftForOtherPanes)
{
    // F5 and Ctrl+R return false so other panes may take them; a plain R is the pane's and asks
    // for a full redraw.
    EXPECT_FALSE(ReleaseKey(Qt::Key_F5));
    EXPECT_FALSE(ReleaseKey(Qt::Key_R, Qt::ControlModifier));
    EXPECT_TRUE(ReleaseKey(Qt::Key_R));
    EXPECT_EQ(host.hints.back(), EUpdateHint::FullRedraw);
}

TEST_F(TimeViewTest, TheScrollBarFollowsTheCursorAndMovesIt)
{
    ASSERT_TRUE(Graph().Navigate({0, 0, 25 * kUnit}));
    View().OnUpdate(EUpdateHint::CursorMoved);
    // The scroll bar counts tenths of a unit: a cursor at 25 units gives 250.
    EXPECT_EQ(View().ScrollBar().value(), 250);
    // Driving the bar to its maximum moves the cursor to 100 units, and the bar then reads 1000.
    View().ScrollBar().triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Graph().View().cursor, 100 * kUnit);
    EXPECT_EQ(View().ScrollBar().value(), 1000);
}

TEST_F(TimeViewTest, CtrlWheelZoomsAboutTheMouseAndTheWheelScrolls)
{
    static_cast<void>(View().Frame());
    const int x = Graph().PlotSpan().left + 100;
    // The time under the mouse before zooming, about which Ctrl+wheel zooms.
    const std::int64_t anchor = TimeAtColumn(Graph().View(), Graph().PlotSpan(), x);
    QWheelEvent zoom(QPointF(x, 100), QPointF(x, 100), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&View(), &zoom);
    // One Ctrl notch up gives a width of 50 units, and the expected start pulls the anchor half
    // way to it: an anchor of 30 units gives a start of 15.
    EXPECT_EQ(Graph().View().width, 50 * kUnit);
    EXPECT_EQ(Graph().View().start, anchor - anchor / 2);
    const std::int64_t start = Graph().View().start;
    QWheelEvent scroll(QPointF(x, 100), QPointF(x, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&View(), &scroll);
    // A plain notch down moves the view later by 5 units, a tenth of the 50-unit width.
    EXPECT_EQ(Graph().View().start, start + 5 * kUnit);
}

TEST_F(TimeViewTest, TheMouseTipShowsTheTraceUnderTheMouse)
{
    static_cast<void>(View().Frame());
    const SPlotSpan plot = Graph().PlotSpan();
    // A quarter of the way across the plot.
    const int x = plot.left + (plot.right - plot.left) / 4;
    const std::int64_t sample = TimeAtColumn(Graph().View(), plot, x) / kUnit;
    // The row of that sample's Ramp value, counted up from 199, the bottom row of the 200-row
    // graph.
    const int y = 199 - static_cast<int>(sample * 10'000 / 5025);
    EXPECT_EQ(View().ShowTipAt({x, y}), QString::fromStdString("Ramp= " + std::to_string(sample)));
    // Row 5 is far above the ramp at that column, so there is no tip text.
    EXPECT_TRUE(View().ShowTipAt({x, 5}).isEmpty());
}

TEST_F(TimeViewTest, AHeldChannelNameStartsTheHighlightTicks)
{
    const CLgvChannel& ramp = *channels.front();
    static_cast<void>(View().Frame());
    View().HighlightChannel(ramp, true);
    // Turning the highlight on posts one HighlightTick command, which the test hands back to the
    // pane as the host would.
    ASSERT_EQ(host.posted, std::vector<ECommand>{ECommand::HighlightTick});
    EXPECT_TRUE(View().OnTimeCommand(ECommand::HighlightTick));
    EXPECT_EQ(host.hints.back(), EUpdateHint::HighlightTick);
    // With the highlight off, one more tick must leave the frame as a fresh render draws it.
    View().HighlightChannel(ramp, false);
    EXPECT_TRUE(View().OnTimeCommand(ECommand::HighlightTick));
    EXPECT_EQ(View().Frame(), Reference(true));
}

TEST_F(TimeViewTest, AShiftClickDropsTheReferenceMarkerAndEscTakesItAway)
{
    ASSERT_TRUE(Graph().Navigate({0, 0, 80 * kUnit}));
    View().OnUpdate(EUpdateHint::CursorMoved);
    const QImage unmarked = View().Frame();
    const int x = ColumnOfTime(Graph().View(), Graph().PlotSpan(), 30 * kUnit);
    host.hints.clear();

    // A left press with Shift at the 30-unit column sets the reference marker there.
    Mouse(QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(View().ReferenceTime(), std::optional<std::int64_t>(30 * kUnit));
    // The cursor stays where it was; every view hears of the marker.
    EXPECT_EQ(Graph().View().cursor, 80 * kUnit);
    EXPECT_EQ(host.hints, std::vector<EUpdateHint>{EUpdateHint::Everything});
    // Δt is cursor minus marker: 80 − 30 = 50 units, shown as 5.000 s, so one unit reads as 0.1 s.
    EXPECT_EQ(host.statusNote, QStringLiteral("\u0394t +5.000 s (marker at 3.000 s)"));
    // The marker is a line of its own colour in its column, drawn as a fresh paint draws it.
    const QImage marked = View().Frame();
    EXPECT_EQ(marked, Reference(true));
    const QColor marker = MakeGraphPalette(true).referenceMarker;
    int markerPixels = 0;
    for (int y = 0; y < kGraphHeight; ++y)
        markerPixels += marked.pixelColor(x, y) == marker ? 1 : 0;
    // More than a quarter of the column's rows must hold the marker colour, while the unmarked
    // frame at row 40 does not.
    EXPECT_GT(markerPixels, kGraphHeight / 4);
    EXPECT_EQ(unmarked.pixelColor(x, 40) == marker, false);

    // The note follows the cursor.
    ASSERT_TRUE(ReleaseKey(Qt::Key_Left, Qt::ShiftModifier));
    // Shift+Left steps the cursor one sample back to 79 units, giving 49 units, or 4.900 s.
    EXPECT_EQ(host.statusNote, QStringLiteral("\u0394t +4.900 s (marker at 3.000 s)"));

    // Esc clears the marker and its status note, and the frame goes back to a fresh render.
    ASSERT_TRUE(ReleaseKey(Qt::Key_Escape));
    EXPECT_FALSE(View().ReferenceTime());
    EXPECT_TRUE(host.statusNote.isEmpty());
    EXPECT_EQ(View().Frame(), Reference(true));
    // Without a marker Esc is left for the other panes.
    EXPECT_FALSE(ReleaseKey(Qt::Key_Escape));
}

} // namespace
} // namespace rlx::ui
