/*
 * Tests ReadPaneGrid, which reads a graph's panes section from the settings into a CPaneGrid of
 * rows by columns. Each key pane(row,column) names a pane kind with a width and a height. Faulty
 * or missing cells are reported through the prompter and left empty, while the grid records where
 * the time and cursor panes sit. Row and column counts outside the allowed range are clamped.
 */
#include "core/pane_grid.h"

#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

class PaneGridTest : public ::testing::Test {
protected:
    // A fresh settings file is written on each call, holding only the section named after graph,
    // so nothing from an earlier read carries over.
    CPaneGrid Read(const std::string& panes, int rows, int columns, const std::string& graph = "timegraph")
    {
        CIniFile ini(m_folder.Write("Runlogix.ini", "[graphs," + graph + ",panes]\n" + panes));
        return ReadPaneGrid(ini, graph, rows, columns, m_prompter);
    }

    // Every message is also checked to carry the same caption.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_prompter.Messages()) {
            EXPECT_EQ(message.caption, "OnCreateClient");
            texts.push_back(message.text);
        }
        return texts;
    }

    test::CTempFolder m_folder;
    CRecordingPrompter m_prompter;
};

TEST_F(PaneGridTest, TheUsualGridHoldsTheTimeGraphAndTheReadout)
{
    const CPaneGrid grid =
        Read("pane(1,1)=timepane,width=800,height=600\npane(1,2)=cursorpane,width=240,height=500\n", 1, 2);

    ASSERT_EQ(grid.Rows(), 1);
    ASSERT_EQ(grid.Columns(), 2);
    const std::optional<SPaneCell> time = grid.Cell({1, 1});
    const std::optional<SPaneCell> cursor = grid.Cell({1, 2});
    ASSERT_TRUE(time && cursor);
    EXPECT_EQ(time->kind, EPaneKind::Time);
    EXPECT_EQ(time->width, 800);
    EXPECT_EQ(time->height, 600);
    EXPECT_EQ(cursor->kind, EPaneKind::Cursor);
    EXPECT_EQ(cursor->width, 240);
    EXPECT_EQ(cursor->height, 500);
    EXPECT_EQ(grid.TimePane(), (SPanePosition{1, 1}));
    EXPECT_EQ(grid.CursorPane(), (SPanePosition{1, 2}));
    EXPECT_TRUE(MessageTexts().empty());
}

// Each fault is told once, its cell stays empty and the other cells are read all the same.
TEST_F(PaneGridTest, FaultyCellsAreToldAndLeftEmpty)
{
    const CPaneGrid grid = Read("pane(1,1)=timepane,width=600\n"
                                "pane(1,2)=graphpane,width=10,height=20\n"
                                "pane(2,2)=cursorpane,width=240,height=600\n",
                                2, 2);

    // Each fault gives one message. The missing height makes pane(1,1) invalid, the unknown kind
    // fails pane(1,2), and the absent key fails pane(2,1). The section and keyword fields are
    // padded or cut to fixed widths, so the texts must match exactly.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "Invalid INI configuration for graph\nsection: graphs,timegraph,panes          \n"
                                  "keyword: pane(1,1)                       \n",
                                  "Unrecognized pane in INI configuration for graph\nsection: graphs,timegraph,pan\n"
                                  "keyword: pane(1,2)           \n",
                                  "Missing INI configuration for graph\nsection: graphs,timegraph,panes          \n"
                                  "keyword: pane(2,1)                       \n"}));
    EXPECT_FALSE(grid.Cell({1, 1}));
    EXPECT_FALSE(grid.Cell({1, 2}));
    EXPECT_FALSE(grid.Cell({2, 1}));
    ASSERT_TRUE(grid.Cell({2, 2}));
    EXPECT_EQ(grid.Cell({2, 2})->kind, EPaneKind::Cursor);
    // The faulty time cell leaves the grid with no time pane.
    EXPECT_FALSE(grid.TimePane());
    EXPECT_EQ(grid.CursorPane(), (SPanePosition{2, 2}));
}

TEST_F(PaneGridTest, AReadoutAloneHasNoTimePane)
{
    const CPaneGrid grid = Read("pane(1,1)=cursorpane,width=240,height=600\n", 1, 1);

    ASSERT_TRUE(grid.Cell({1, 1}));
    EXPECT_FALSE(grid.TimePane());
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(PaneGridTest, TheSectionFollowsTheGraphName)
{
    // Width and height are found by name, in either order.
    const CPaneGrid grid = Read("pane(1,1)=timepane,height=300,width=400\n", 1, 1, "drag");

    ASSERT_TRUE(grid.Cell({1, 1}));
    EXPECT_EQ(grid.Cell({1, 1})->width, 400);
    EXPECT_EQ(grid.Cell({1, 1})->height, 300);
    EXPECT_EQ(grid.TimePane(), (SPanePosition{1, 1}));
}

// A grid of no rows or of thousands is no layout; it is brought to one the window can hold.
TEST_F(PaneGridTest, GridSizeIsKeptWithinBounds)
{
    // Zero rows and negative columns are each raised to one.
    const CPaneGrid empty = Read("pane(1,1)=timepane,width=1,height=1\n", 0, -3);
    EXPECT_EQ(empty.Rows(), 1);
    EXPECT_EQ(empty.Columns(), 1);
    ASSERT_TRUE(empty.Cell({1, 1}));

    m_prompter.Clear();
    // The 100000 rows are cut to kMaxSide. With no keys present, each row's single cell reports
    // one missing message, so the message count equals kMaxSide.
    const CPaneGrid huge = Read("", 100000, 1);
    EXPECT_EQ(huge.Rows(), CPaneGrid::kMaxSide);
    EXPECT_EQ(m_prompter.Messages().size(), static_cast<std::size_t>(CPaneGrid::kMaxSide));
    // Cells are numbered from 1, so row 0 and row kMaxSide + 1 both lie outside the grid.
    EXPECT_FALSE(huge.Cell({0, 1}));
    EXPECT_FALSE(huge.Cell({CPaneGrid::kMaxSide + 1, 1}));
}

} // namespace
} // namespace rlx
