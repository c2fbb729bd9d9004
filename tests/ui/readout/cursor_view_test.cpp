/*
 * Tests the cursor readout widget CLgvVCur. The widget is driven through a fake view host and a
 * fake time pane, which record every call the readout makes to them. Each test follows the same
 * order: write the settings, build the view, make and register the logfiles and channels, and
 * render once. Only then does it click the cells, because the click points come from the
 * rectangles of the laid-out table. Results are checked in four places: pixel colours of the
 * grabbed image, channel records read back from the settings, what the fakes recorded, and the
 * menus captured by the menu runner.
 */
#include "ui/graph/cursor_view.h"

#include "readout_fixture.h"

#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include <stdexcept>

#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

using test::CFakeTimePane;
using test::CFakeViewHost;
using test::ChannelRecord;
using test::CountPixels;
using test::SReadoutFixture;
using test::SReadoutLogfile;

// The settings section of the current time graph; zone weights and the autofit flag are written
// there and read back by several tests.
constexpr const char* kCurrent = "graphs,timegraph,current";
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// The button face colour; a hidden channel shows it where its marker square would be.
const QColor kSilver(192, 192, 192);
// The colour a hidden channel's reading is expected in.
const QColor kGrey(128, 128, 128);

// A readout of 400 x 300 pixels on a white background, with the channels the test registers.
class CursorViewTest : public ::testing::Test, protected SReadoutFixture {
protected:
    // A white background lets coloured text and the silver face be counted against white.
    // ChannelRecord writes the same colour for both backgrounds, so either would give red and blue
    // traces.
    CursorViewTest() { switches.blackBackground = 0; }

    // Settings go in before the view is built and before any channel is made, since the fixture's
    // channels read their record when they are made.
    void Start(const std::string& settingsText)
    {
        WriteSettings(settingsText);
        view = std::make_unique<CLgvVCur>(host);
        view->resize(400, 300);
        // Replaces the real popup. It stores the menu as text, then triggers the first action
        // whose text equals chosenItem exactly, ampersands and tab-separated shortcuts included.
        // With no match, such as an empty chosenItem, it returns null, so the test only inspects
        // the menu.
        view->SetMenuRunner([this](QMenu& menu, const QPoint&) {
            shownMenus.push_back(Describe(menu));
            for (QAction* action : menu.actions()) {
                if (action->text().toStdString() == chosenItem) {
                    action->trigger();
                    return action;
                }
            }
            return static_cast<QAction*>(nullptr);
        });
    }

    // The document title becomes the logfile's column heading. The logfile is added again for
    // every channel of the same owner.
    void Register(SReadoutLogfile& owner, CLgvChannel& channel)
    {
        view->AddLogfile(owner.logfile);
        view->RegisterChannel(owner.logfile, channel, owner.document.title);
    }

    QImage Render() { return view->grab().toImage(); }

    void Mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& point)
    {
        // A release holds no button, while a press or move holds the button given. A move with
        // Qt::NoButton therefore carries no held buttons.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The global position is mapped from the view, so handlers that read global coordinates
        // see the same point.
        QMouseEvent event(type, point, view->mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void Click(Qt::MouseButton button, const QPoint& point)
    {
        Mouse(QEvent::MouseButtonPress, button, point);
        Mouse(QEvent::MouseButtonRelease, button, point);
    }

    // Items as "text", "[x] text" when checked, "(off) text" when disabled, and "---" for separators.
    static std::vector<std::string> Describe(const QMenu& menu)
    {
        // A separator becomes "---" and never gets a prefix.
        std::vector<std::string> items;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                items.emplace_back("---");
                continue;
            }
            // Disabled wins over checked: a checked but disabled item shows only "(off) ".
            std::string prefix = action->isChecked() ? "[x] " : "";
            if (!action->isEnabled())
                prefix = "(off) ";
            items.push_back(prefix + action->text().toStdString());
        }
        return items;
    }

    const CTableRow& Row(int zone, const std::string& name) { return *view->Graph().CursorZone(zone).FindRow(name); }
    // Returns the first cell of the row that is a trace button. It throws when there is none, so a
    // layout without a name button fails the test instead of returning garbage.
    CTraceButton& Button(int zone, const std::string& name)
    {
        for (CTableCel* cell : Row(zone, name).Cells()) {
            if (auto* button = dynamic_cast<CTraceButton*>(cell))
                return *button;
        }
        throw std::logic_error("row without a name button");
    }
    // The row's last cell. In the tests that use it, no reference marker is set, so that cell is
    // the reading at the cursor.
    QRect Reading(int zone, const std::string& name) { return Row(zone, name).Cells().back()->Rect(); }
    // Four pixels in from the left edge, well clear of the marker part, which sits at the button's
    // right end.
    QPoint NamePart(CTraceButton& button) { return QPoint(button.Rect().left() + 4, button.Rect().center().y()); }
    QPoint MarkerPart(CTraceButton& button) { return button.MarkerSquare().center(); }
    // An absent record reads as empty, so any find on it fails and the expectation reports the
    // empty text.
    std::string StoredRecord(const std::string& channel) { return settings.GetString(TypeSection(), channel, ""); }

    // The host starts with no time pane; tests attach timePane only where they need one.
    CFakeViewHost host{env};
    CFakeTimePane timePane;
    std::unique_ptr<CLgvVCur> view;
    std::vector<std::vector<std::string>> shownMenus;
    std::string chosenItem;
};

// Oil (red) and Water (blue), in the zones given, with a channel font large enough that glyphs
// have fully covered pixels.
std::string TwoChannels(bool waterDrawn, int waterZone = 1, const std::string& current = "")
{
    // For example, TwoChannels(true, 2, "zone1=...\n") puts red Oil in zone 1 and drawn blue Water
    // in zone 2. It also places the given lines under the current graph section. The -16 font size
    // is what makes glyphs large enough to have fully covered pixels.
    return "[Channel_Fonts]\ndefault=Medium\nMedium=-16\n[graphs,timegraph,current]\n" + current + "[" +
           SReadoutFixture::TypeSection() + "]\nOil=" + ChannelRecord(1, 0xFF0000) +
           "\nWater=" + ChannelRecord(waterZone, 0x0000FF, waterDrawn) + "\n";
}

// Both channels sit in zone 1; only Water's record is not drawn.
TEST_F(CursorViewTest, AHiddenChannelHasWhiteTextNoSquareAndAGreyReading)
{
    Start(TwoChannels(false));
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    CLgvChannelInt& water = IntChannel(owner, "Water");
    oil.AddSample(880000, false, 0);
    water.AddSample(880000, false, 0);
    Register(owner, oil);
    Register(owner, water);

    const QImage image = Render();
    CTraceButton& oilButton = Button(1, "Oil");
    CTraceButton& waterButton = Button(1, "Water");
    // The drawn channel: its square in the trace colour, its name and reading in that colour.
    EXPECT_EQ(image.pixelColor(oilButton.MarkerSquare().center()), kRed);
    // The name area is the button less a 2-pixel border and the marker part on the right.
    const QRect oilName = oilButton.Rect().adjusted(2, 2, -oilButton.MarkerPart().width(), -2);
    EXPECT_GT(CountPixels(image, oilName, kRed, 40), 0);
    EXPECT_GT(CountPixels(image, Reading(1, "Oil"), kRed, 40), 0);
    // The hidden one: silver where the square was, white text, a grey reading, no blue anywhere.
    EXPECT_EQ(image.pixelColor(waterButton.MarkerSquare().center()), kSilver);
    const QRect waterName = waterButton.Rect().adjusted(2, 2, -waterButton.MarkerPart().width(), -2);
    // Tolerance 15 for white text on the silver face; tolerance 60 below catches any bluish pixel
    // at all.
    EXPECT_GT(CountPixels(image, waterName, QColor(255, 255, 255), 15), 0);
    EXPECT_GT(CountPixels(image, Reading(1, "Water"), kGrey, 10), 0);
    EXPECT_EQ(CountPixels(image, image.rect(), kBlue, 60), 0);
}

// The only sample has a value that, with four decimals, prints as a long text.
TEST_F(CursorViewTest, ReadingsFollowTheTimePaneCursor)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A", 20);
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    oil.SetDecimals(4);
    oil.AddSample(-88888888, false, 0);
    Register(owner, oil);

    // Without a time pane the readings are those at time 0: a long text.
    const QImage atZero = Render();
    // Past the samples held: "-".
    host.timePane = &timePane;
    // The cursor is set to 12'000'000 ticks, which is 10 units at 1'200'000 ticks a unit, as in
    // the reference test below. That lies beyond the single sample, so the reading becomes the
    // short dash.
    timePane.view = {0, 12'000'000, 12'000'000};
    const QImage pastTheSamples = Render();
    const QRect reading = Reading(1, "Oil");
    // The long text must paint more than three times the red pixels of the dash, and the dash must
    // still paint some.
    EXPECT_GT(CountPixels(atZero, reading, kRed, 40), 3 * CountPixels(pastTheSamples, reading, kRed, 40));
    EXPECT_GT(CountPixels(pastTheSamples, reading, kRed, 40), 0);
}

TEST_F(CursorViewTest, TheMarkerSquareShowsAndHidesTheChannel)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    Register(owner, oil);
    host.timePane = &timePane;
    // Rendering lays out the table, so the marker square has a position to click.
    Render();

    // The first click hides Oil. Exactly one Everything update goes to all views, and the time
    // pane is told once of the change.
    Click(Qt::LeftButton, MarkerPart(Button(1, "Oil")));
    EXPECT_NE(StoredRecord("Oil").find("drawenable=0"), std::string::npos) << StoredRecord("Oil");
    EXPECT_FALSE(oil.IsDrawEnabled());
    EXPECT_EQ(host.updates, std::vector<EUpdateHint>{EUpdateHint::Everything});
    EXPECT_EQ(timePane.changed, std::vector<CLgvChannel*>{&oil});
    // Nothing is posted to the host, since the square starts no highlight.
    EXPECT_TRUE(host.posted.empty()); // the square starts no highlight

    // A second click on the same square draws the channel again.
    Click(Qt::LeftButton, MarkerPart(Button(1, "Oil")));
    EXPECT_NE(StoredRecord("Oil").find("drawenable=1"), std::string::npos) << StoredRecord("Oil");
}

TEST_F(CursorViewTest, HoldingTheNameHighlightsTheTrace)
{
    Start(TwoChannels(false));
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& water = IntChannel(owner, "Water");
    // A switch channel named "Oil" takes the Oil record, so it lands in zone 1 beside Water.
    CLgvChannelBool& brake = BoolChannel(owner, "Oil");
    Register(owner, water);
    Register(owner, brake);
    host.timePane = &timePane;
    Render();
    using SHighlight = std::pair<const CLgvChannel*, bool>;

    // Water starts hidden; pressing its name part draws it and highlights it at once, before the
    // release.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, NamePart(Button(1, "Water")));
    // A hidden channel is drawn first, and the held button looks pressed.
    EXPECT_NE(StoredRecord("Water").find("drawenable=1"), std::string::npos);
    EXPECT_TRUE(Button(1, "Water").IsPressed());
    EXPECT_EQ(timePane.highlights, (std::vector<SHighlight>{{&water, true}}));
    // The time pane is also asked to show Water's scale.
    EXPECT_EQ(timePane.scalesShown, std::vector<const CLgvChannel*>{&water});
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, NamePart(Button(1, "Water")));
    EXPECT_EQ(timePane.highlights, (std::vector<SHighlight>{{&water, true}, {&water, false}}));
    EXPECT_FALSE(Button(1, "Water").IsPressed());
    EXPECT_NE(StoredRecord("Water").find("drawenable=1"), std::string::npos); // the name part does not hide

    // Switches have no highlight.
    Click(Qt::LeftButton, NamePart(Button(1, "Oil")));
    // Still two highlight calls: the click on a switch channel's name adds none.
    EXPECT_EQ(timePane.highlights.size(), 2u);
    // Without a time pane there is nothing to highlight, and nothing fails.
    host.timePane = nullptr;
    // With the time pane detached, the click must neither crash nor post a command.
    Click(Qt::LeftButton, NamePart(Button(1, "Water")));
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(CursorViewTest, TheChannelMenuOffersWhatTheChannelHas)
{
    // Oil has filter 2 with filtering enabled; Brake is not drawn.
    Start("[" + TypeSection() + "]\nOil=" + ChannelRecord(1, 0xFF0000, true, 2, false) +
          "\nBrake=" + ChannelRecord(1, 0xFF0000, false) + "\n");
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Register(owner, BoolChannel(owner, "Brake"));
    Render();

    // No chosenItem is set, so each right press only records its menu. Oil's menu has the filter
    // pair and Set Scale; Brake's has neither.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Brake")));
    ASSERT_EQ(shownMenus.size(), 2u);
    EXPECT_EQ(shownMenus[0], (std::vector<std::string>{"&Properties (Drawing, Filtering, etc.)", "---",
                                                       "[x] &Draw Channel", "&Hide Channel", "---", "[x] Enable Filter",
                                                       "Disable Filter", "---", "Set Scale to this Channel", "---",
                                                       "&All Channels Shown", "[x] &Graphed Channels Shown"}));
    EXPECT_EQ(shownMenus[1], (std::vector<std::string>{"&Properties (Drawing, Filtering, etc.)", "---", "&Draw Channel",
                                                       "[x] &Hide Channel", "---", "&All Channels Shown",
                                                       "[x] &Graphed Channels Shown"}));
}

// One channel-menu command: the drawn and filter flags of the record before, the menu text to
// trigger, and a substring the stored record must contain afterwards.
struct SMenuCommandCase {
    std::string name;
    bool drawn;          // the record before
    bool filterDisabled; // the record before
    std::string item;
    std::string stored; // a part of the channel's stored record afterwards

    // Makes gtest print the case name instead of the raw bytes of the struct.
    friend void PrintTo(const SMenuCommandCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class ChannelMenuCommand : public CursorViewTest, public ::testing::WithParamInterface<SMenuCommandCase> {};

TEST_P(ChannelMenuCommand, StoresTheRecordAndUpdatesTheViews)
{
    const SMenuCommandCase& c = GetParam();
    // Filter 2 is given so that the filter items appear in the menu.
    Start("[" + TypeSection() + "]\nOil=" + ChannelRecord(1, 0xFF0000, c.drawn, 2, c.filterDisabled) + "\n");
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    Register(owner, oil);
    Render();
    chosenItem = c.item;
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    EXPECT_NE(StoredRecord("Oil").find(c.stored), std::string::npos) << StoredRecord("Oil");
    // Every command ends with a single Everything update to all views.
    EXPECT_EQ(host.updates, std::vector<EUpdateHint>{EUpdateHint::Everything});
}

// The name generator gives each case its own name, for example
// ChannelMenuCommand.StoresTheRecordAndUpdatesTheViews/Draw.
INSTANTIATE_TEST_SUITE_P(
    Commands, ChannelMenuCommand,
    ::testing::Values(SMenuCommandCase{"Draw", false, true, "&Draw Channel", "drawenable=1"},
                      SMenuCommandCase{"Hide", true, true, "&Hide Channel", "drawenable=0"},
                      SMenuCommandCase{"EnableFilter", true, true, "Enable Filter", "filterdisable=0"},
                      SMenuCommandCase{"DisableFilter", true, false, "Disable Filter", "filterdisable=1"}),
    [](const ::testing::TestParamInfo<SMenuCommandCase>& testCase) { return testCase.param.name; });

TEST_F(CursorViewTest, PropertiesOpenTheSheetForTheChannelsRun)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    Register(owner, oil);
    Render();
    chosenItem = "&Properties (Drawing, Filtering, etc.)";
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    // The sheet is opened for the run that owns the channel, not for the channel itself.
    EXPECT_EQ(host.propertiesShownFor, std::vector<const CLgvRun*>{&oil.GetLogfile()});
}

TEST_F(CursorViewTest, SetScaleIsAskedOfTheTimePane)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A");
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    Register(owner, oil);
    Render();
    chosenItem = "Set Scale to this Channel";
    // Without a time pane there is no scale to set.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    host.timePane = &timePane;
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    EXPECT_EQ(timePane.scalesSet, std::vector<const CLgvChannel*>{&oil});
}

TEST_F(CursorViewTest, ElsewhereInAZoneOnlyAutofitIsOffered)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Render();
    chosenItem = "&All Channels Shown";
    // (395, 295) is in the zone but off every cell. Even a left press there opens the zone menu,
    // and choosing All Channels Shown stores autofit as "1".
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(395, 295));
    ASSERT_EQ(shownMenus.size(), 1u);
    EXPECT_EQ(shownMenus[0], (std::vector<std::string>{"&All Channels Shown", "[x] &Graphed Channels Shown"}));
    EXPECT_EQ(settings.GetString(kCurrent, "autofit", ""), "1");
    EXPECT_TRUE(view->Graph().IsAutofit());

    chosenItem = "&Graphed Channels Shown";
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(395, 295));
    // The checks have swapped, showing the menu reflects the autofit just set; choosing Graphed
    // Channels Shown stores "0".
    EXPECT_EQ(shownMenus[1], (std::vector<std::string>{"[x] &All Channels Shown", "&Graphed Channels Shown"}));
    EXPECT_EQ(settings.GetString(kCurrent, "autofit", ""), "0");
    EXPECT_FALSE(view->Graph().IsAutofit());
}

TEST_F(CursorViewTest, ReleasingOnAHeadingBringsItsLogfileToTheFront)
{
    Start(TwoChannels(true));
    SReadoutLogfile& first = AddLogfile("A");
    SReadoutLogfile& second = AddLogfile("B");
    Register(first, IntChannel(first, "Oil"));
    Register(second, IntChannel(second, "Oil"));
    Render();

    // The first cell of column "A" is its heading in the title row.
    const QRect heading = view->Graph().CursorZone(1).FindColumn("A")->Cells().front()->Rect();
    Click(Qt::LeftButton, heading.center());
    EXPECT_FALSE(first.logfile.IsBackground());
    EXPECT_TRUE(second.logfile.IsBackground());
    // Releasing on the heading puts A in front and B behind, sends one Everything update, and
    // opens no menu.
    EXPECT_EQ(host.updates, std::vector<EUpdateHint>{EUpdateHint::Everything});
    EXPECT_TRUE(shownMenus.empty());
}

TEST_F(CursorViewTest, DraggingASeparatorStoresTheCursorWeight)
{
    // Cursor weights act as boundaries out of 10000: zone 1 ends at 5000, which is half of 300
    // rows, so its bottom row is 149, and zone 2 ends at 10000.
    Start(TwoChannels(true, 2, "zone1=timeweight=3000,cursorweight=5000\nzone2=cursorweight=10000\n"));
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Register(owner, IntChannel(owner, "Water"));
    Render();
    ASSERT_EQ(view->Graph().CursorZone(1).Rect().bottom(), 149); // half of 300

    // Pressing at y 151, just below zone 1, catches the separator.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 151));
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(10, 200));
    // The release point, not the last move, sets the weight: 225 / 300 * 10000 = 7500. The zone's
    // whole record is written back, so its other fields appear too.
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(10, 225));
    // 225 of 300 rows is 7500.
    EXPECT_EQ(settings.GetString(kCurrent, "zone1", ""),
              "timeweight=3000,cursorweight=7500,automatic=1,minscale=-327670000,maxscale=327670000");
    EXPECT_TRUE(shownMenus.empty());
}

TEST_F(CursorViewTest, StatusTextsNameWhatTheMouseCanDo)
{
    Start(TwoChannels(true, 2, "zone1=cursorweight=5000\nzone2=cursorweight=10000\n"));
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Register(owner, IntChannel(owner, "Water"));
    Render();
    // One move over a name button, one over the separator; each adds its status line, in that
    // order.
    Mouse(QEvent::MouseMove, Qt::NoButton, NamePart(Button(1, "Oil")));
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(10, 151));
    EXPECT_EQ(prompter.StatusLines(),
              (std::vector<std::string>{"Click RIGHT side of button to SHOW/HIDE channel.  Click and HOLD LEFT side "
                                        "of button to highlight it. RIGHT click for menu.",
                                        "Click and drag to adjust zone height. RIGHT click for context menu."}));
}

TEST_F(CursorViewTest, ThePaneColumnFollowsTheTableWidth)
{
    Start(TwoChannels(true));
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Render();
    // Processing events lets the width report reach the host, as the table's width and the minimum
    // pane width.
    QApplication::processEvents();
    const int width = view->Graph().TableWidth();
    ASSERT_GT(width, 0);
    EXPECT_EQ(host.paneWidths, (std::vector<std::pair<int, int>>{{width, kMinimumPaneWidth}}));
    // An unchanged width is not told again while autofit is off.
    Render();
    QApplication::processEvents();
    EXPECT_EQ(host.paneWidths.size(), 1u);
}

TEST_F(CursorViewTest, AClosedLogfileLeavesAReadoutThatStillPaints)
{
    Start(TwoChannels(true));
    SReadoutLogfile& first = AddLogfile("A");
    // Two logfiles with the same title, both with an Oil channel.
    SReadoutLogfile& second = AddLogfile("A");
    Register(first, IntChannel(first, "Oil"));
    Register(second, IntChannel(second, "Oil"));
    Render();
    // A press is held on the name while the first logfile is removed; the later render and release
    // must still work on what remains.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, NamePart(Button(1, "Oil")));
    view->RemoveLogfile(first.logfile);
    const QImage image = Render();
    EXPECT_GT(CountPixels(image, Button(1, "Oil").Rect(), kSilver), 0);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, NamePart(Button(1, "Oil")));
    // Zone 1 keeps two columns after the removal.
    EXPECT_EQ(view->Graph().CursorZone(1).Columns().size(), 2u);
}

// The texts of a zone's row, left to right, the heading row's included.
std::vector<std::string> RowTexts(const CCursorZone& zone, const std::string& row, const SCellPaint& paint)
{
    // Cell kinds are tried in this order; cells of any other kind add nothing.
    std::vector<std::string> texts;
    for (const CTableCel* cell : zone.FindRow(row)->Cells()) {
        if (const auto* reading = dynamic_cast<const CGraphTraceWnd*>(cell))
            texts.push_back(reading->Text(paint));
        else if (const auto* title = dynamic_cast<const CTableTit*>(cell))
            texts.push_back(title->Text());
        else if (const auto* button = dynamic_cast<const CTableBut*>(cell))
            texts.push_back(button->Text());
    }
    return texts;
}

TEST_F(CursorViewTest, AReferenceMarkerAddsEachRunsReadingAtTheMarkerAndTheChange)
{
    Start(TwoChannels(true, 2));
    host.timePane = &timePane;
    SReadoutLogfile& first = AddLogfile("A", 20);
    SReadoutLogfile& second = AddLogfile("B", 20);
    // The second run is overlaid two units later: at the same times it reads its own units.
    second.logfile.ShiftAlignment(-2 * 1'200'000);
    CLgvChannelInt& oilA = IntChannel(first, "Oil");
    CLgvChannelInt& oilB = IntChannel(second, "Oil");
    CLgvChannelInt& waterA = IntChannel(first, "Water");
    for (int unit = 0; unit <= 20; ++unit) {
        // B's values are twice A's per unit: A at unit 9 reads 9, B at unit 7 reads 14.
        oilA.AddSample(unit * 10000, false, unit);
        oilB.AddSample(unit * 20000, false, unit);
    }
    Register(first, oilA);
    Register(second, oilB);
    Render();
    QApplication::processEvents();
    const int plainWidth = view->Graph().TableWidth();
    const auto columnsOfZone = [this](int zone) { return view->Graph().CursorZone(zone).Columns().size(); };
    // Before any marker there are three columns: Chan, A and B.
    ASSERT_EQ(columnsOfZone(1), 3u);

    // Cursor at unit 9, marker at unit 4.
    timePane.view.cursor = 9 * 1'200'000;
    timePane.reference = 4 * 1'200'000;
    view->OnUpdate(EUpdateHint::Everything);
    Render();
    QApplication::processEvents();
    // Each run gains an "@ Ref" and a "Δ Ref" column, giving 3 + 2 * 2 = 7.
    EXPECT_EQ(columnsOfZone(1), 7u);
    SCellPaint paint;
    // The paint struct carries the same cursor and marker the view uses, since Text reads its
    // times from there.
    paint.cursor = *timePane.reference + 5 * 1'200'000;
    paint.reference = timePane.reference;
    const CCursorZone& zone = view->Graph().CursorZone(1);
    EXPECT_EQ(RowTexts(zone, std::string(kTitleRow), paint),
              (std::vector<std::string>{"Chan", "A", "B", "@ Ref", "\u0394 Ref", "@ Ref", "\u0394 Ref"}));
    // The readings at the cursor, then, run by run, those at the marker and the change: A reads units 9
    // and 4, B units 7 and 2.
    EXPECT_EQ(RowTexts(zone, "Oil", paint), (std::vector<std::string>{"Oil", "9", "14", "4", "+5", "4", "+10"}));
    // The pane widens for the marker's columns.
    EXPECT_GT(view->Graph().TableWidth(), plainWidth);
    EXPECT_EQ(host.paneWidths.back().first, view->Graph().TableWidth());

    // A channel that comes while the marker is set gets its readings at the marker at once.
    Register(first, waterA);
    // Water has readings only from A, so zone 2 gets Chan, A, @ Ref and Δ Ref: four columns.
    EXPECT_EQ(view->Graph().CursorZone(2).Columns().size(), 4u);

    // The marker goes: so do its columns.
    timePane.reference.reset();
    view->OnUpdate(EUpdateHint::Everything);
    // Once the reference is reset and views are updated, zone 1 drops back to 3 columns and zone 2
    // to 2.
    EXPECT_EQ(columnsOfZone(1), 3u);
    EXPECT_EQ(columnsOfZone(2), 2u);
}

TEST_F(CursorViewTest, TheReadoutMenusSetTheReferenceMarkerAtTheCursorAndTakeItAway)
{
    Start(TwoChannels(true));
    host.timePane = &timePane;
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Oil"));
    Render();
    timePane.view.cursor = 3 * 1'200'000;

    // The text is matched in full, including the tab and the shortcut hint.
    chosenItem = "Set &Reference Marker at Cursor\tShift+Click";
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, NamePart(Button(1, "Oil")));
    EXPECT_EQ(timePane.reference, std::optional<std::int64_t>(3 * 1'200'000));
    chosenItem = "Remove &Reference Marker\tEsc";
    // The remove item appears only in the zone background menu, after a separator, while a marker
    // is set.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(395, 295));
    EXPECT_FALSE(timePane.reference);
    ASSERT_EQ(shownMenus.size(), 2u);
    EXPECT_EQ(shownMenus[0].back(), "Set &Reference Marker at Cursor\tShift+Click");
    EXPECT_EQ(shownMenus[1], (std::vector<std::string>{"&All Channels Shown", "[x] &Graphed Channels Shown", "---",
                                                       "Remove &Reference Marker\tEsc"}));
}

} // namespace
} // namespace rlx::ui
