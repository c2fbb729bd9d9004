/*
 * Tests the frame that builds a grid of panes from the pane entries in Runlogix.ini. MakeFrame
 * writes those entries, sets the graph name and the grid size, and builds the frame with
 * MakeRecordingPane as the pane factory. The recording panes log the keys offered to them and the
 * updates they receive. The tests check pane order, the time pane, the size hint, the messages for
 * bad cells, key-release routing, column widths and the forwarding of updates.
 */
#include "doc_test_support.h"

#include "ui/frame.h"

namespace rlx::ui::test {
namespace {

class FrameTest : public ::testing::Test {
protected:
    // The settings file is rewritten before the frame is made, so the frame reads exactly the
    // panes this call gives.
    std::unique_ptr<CLgvFrame> MakeFrame(const std::string& panes, int rows, int columns)
    {
        m_folder.Write("Runlogix.ini", PaneSettings(m_folder.Path(), panes));
        m_settings.graphName = "timegraph";
        m_settings.paneRows = rows;
        m_settings.paneColumns = columns;
        return std::make_unique<CLgvFrame>(m_env, m_settings, m_window, MakeRecordingPane);
    }

    // Declaration order matters: m_ini takes its path from m_folder, m_env refers to the prompter,
    // the ini file and the switches, and m_settings reads m_ini.
    rlx::test::CTempFolder m_folder;
    CIniFile m_ini{m_folder.File("Runlogix.ini")};
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_ini, m_switches};
    CLgvSettings m_settings{m_ini};
    CFakeMainWindow m_window;
};

TEST_F(FrameTest, TheGridComesFromTheSettings)
{
    const auto frame = MakeFrame("pane(1,1)=cursorpane,width=200,height=300\n"
                                 "pane(1,2)=timepane,width=700,height=300\n"
                                 "pane(2,1)=cursorpane,width=250,height=100\n"
                                 "pane(2,2)=timepane,width=700,height=100\n",
                                 2, 2);

    // A grid of 2 x 2 gives four views.
    ASSERT_EQ(frame->Views().size(), 4u);
    // The panes in routing order: column by column, top to bottom.
    EXPECT_EQ(frame->Views()[0], frame->PaneAt({1, 1}));
    EXPECT_EQ(frame->Views()[1], frame->PaneAt({2, 1}));
    EXPECT_EQ(frame->Views()[2], frame->PaneAt({1, 2}));
    EXPECT_EQ(frame->Views()[3], frame->PaneAt({2, 2}));
    // The last cell that names the time graph holds the time pane.
    EXPECT_EQ(frame->TimePane(), dynamic_cast<CTimePane*>(frame->PaneAt({2, 2})));
    // Each column as wide as its widest cell, as tall as its cells together.
    EXPECT_EQ(frame->sizeHint(), QSize(250 + 700, 400));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(FrameTest, CellsTheSettingsGetWrongAreToldAndStayEmpty)
{
    // Cell (1,1) has no height, so it is invalid. The grid has three columns but no entry for
    // (1,3), so that cell is missing. Only (1,2) is built.
    const auto frame = MakeFrame("pane(1,1)=timepane,width=600\npane(1,2)=cursorpane,width=240,height=600\n", 1, 3);

    EXPECT_EQ(frame->PaneAt({1, 1}), nullptr);
    EXPECT_NE(frame->PaneAt({1, 2}), nullptr);
    EXPECT_EQ(frame->PaneAt({1, 3}), nullptr);
    // The only time pane named was the invalid cell, so there is none.
    EXPECT_EQ(frame->TimePane(), nullptr);
    ASSERT_EQ(m_prompter.Messages().size(), 2u);
    // Messages come in cell order; the keyword and the section are padded to fixed widths.
    EXPECT_EQ(m_prompter.Messages()[0].text, "Invalid INI configuration for graph\nsection: graphs,timegraph,panes    "
                                             "      \nkeyword: pane(1,1)                       \n");
    EXPECT_EQ(m_prompter.Messages()[1].text, "Missing INI configuration for graph\nsection: graphs,timegraph,panes    "
                                             "      \nkeyword: pane(1,3)                       \n");
    EXPECT_EQ(m_prompter.Messages()[1].caption, "OnCreateClient");
}

TEST_F(FrameTest, ReleasedKeysGoColumnByColumnUntilOneTakesThem)
{
    const auto frame = MakeFrame("pane(1,1)=timepane,width=700,height=300\n"
                                 "pane(1,2)=cursorpane,width=200,height=300\n"
                                 "pane(2,1)=cursorpane,width=700,height=100\n"
                                 "pane(2,2)=cursorpane,width=200,height=100\n",
                                 2, 2);
    // All the panes log into one vector, so the order in which panes were offered the key can be
    // read back.
    std::vector<CRecordingPane*> offered;
    for (CDocView* view : frame->Views())
        dynamic_cast<CRecordingPane&>(*view).keysOffered = &offered;
    CRecordingPane* bottomLeft = RecordingPaneAt(frame.get(), {2, 1});
    CRecordingPane* topRight = RecordingPaneAt(frame.get(), {1, 2});
    // Pane (2,1) is second in routing order and pane (1,2) is third; both would take Z.
    bottomLeft->takenKey = Qt::Key_Z;
    topRight->takenKey = Qt::Key_Z;

    // Released in the bottom-right pane, taken by the first pane in order that wants it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier);
    // The key is released in (2,2), yet routing starts at (1,1). Pane (1,1) declines and (2,1)
    // takes the key, so (1,2) is never asked.
    QCoreApplication::sendEvent(RecordingPaneAt(frame.get(), {2, 2}), &release);

    EXPECT_EQ(offered, (std::vector<CRecordingPane*>{RecordingPaneAt(frame.get(), {1, 1}), bottomLeft}));

    // A key nobody takes is offered to all four.
    offered.clear();
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier);
    // OfferKeyRelease returns false when no pane takes the key, after offering it to every pane.
    EXPECT_FALSE(frame->OfferKeyRelease(other));
    EXPECT_EQ(offered.size(), 4u);
}

TEST_F(FrameTest, TheReadoutSetsTheWidthOfItsColumn)
{
    const auto frame = MakeFrame(kTwoPanes, 1, 2);
    // WA_DontShowOnScreen lets the frame show and lay out without a visible window. processEvents
    // then applies the layout, so ColumnWidths holds real values.
    frame->setAttribute(Qt::WA_DontShowOnScreen, true);
    frame->resize(1000, 500);
    frame->show();
    QCoreApplication::processEvents();
    const QList<int> before = frame->ColumnWidths();
    // The total is kept: setting one column's width gives the rest to the other column.
    const int total = before[0] + before[1];

    // An ideal width of 300 above the minimum of 20 gives the right column 300 and the left column
    // total - 300.
    frame->SetPaneColumnWidth(*frame->PaneAt({1, 2}), 300, 20);

    EXPECT_EQ(frame->ColumnWidths(), (QList<int>{total - 300, 300}));
    // An ideal width below the minimum gets the minimum.
    frame->SetPaneColumnWidth(*frame->PaneAt({1, 2}), 5, 20);
    EXPECT_EQ(frame->ColumnWidths(), (QList<int>{total - 20, 20}));
}

TEST_F(FrameTest, UpdatesReachEveryPane)
{
    const auto frame = MakeFrame(kTwoPanes, 1, 2);

    // A single UpdateAllViews call should reach each pane exactly once with the same hint.
    frame->UpdateAllViews(EUpdateHint::CursorMoved);

    for (SPanePosition position : {SPanePosition{1, 1}, SPanePosition{1, 2}})
        EXPECT_EQ(RecordingPaneAt(frame.get(), position)->updates, std::vector<EUpdateHint>{EUpdateHint::CursorMoved});
}

} // namespace
} // namespace rlx::ui::test
