/*
 * Tests the CTable grid and its cell types. Cells are added under a row name and a column name,
 * and rows and columns are created on first use in the order they appear. LayOutTable places them
 * from an origin using STableMetrics, optionally against a list of named column slots, and later
 * changes to a row's span move its cells. CPlainCell stands in for real cells so only placement is
 * checked. The later tests cover the title's text trimming and the trace button's marker geometry
 * and painting.
 */
#include "ui/graph/table.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

// A cell that only remembers where it was put.
class CPlainCell final : public CTableCel {
public:
    // The kind defaults to Value; painting does nothing, so only the rectangle the table gives the
    // cell matters.
    explicit CPlainCell(EKind kind = EKind::Value) : CTableCel(kind) {}
    void Paint(QPainter& /*painter*/, const SCellPaint& /*paint*/) override {}
};

CPlainCell& Add(CTable& table, std::string_view row, std::string_view column)
{
    // AddCell returns the added cell with its own type, so tests can keep a reference to check its
    // rectangle later.
    return table.AddCell(std::make_unique<CPlainCell>(), row, column);
}

// Takes either Rows() or Columns(), since both expose elements with a Name().
std::vector<std::string> Names(const auto& lines)
{
    std::vector<std::string> names;
    for (const auto& line : lines)
        names.push_back(line.Name());
    return names;
}

// As the layout test shows, the first column is 100 wide, other columns 60, and rows 14 high.
constexpr STableMetrics kMetrics{100, 60, 14};

TEST(Table, RowsAndColumnsAreFoundByNameOrAppended)
{
    CTable table;
    Add(table, "Title", "Chan");
    Add(table, "Engine RPM", "Chan");
    Add(table, "Engine RPM", "12.34");
    Add(table, "Engine RPM", "12.34b");
    // "Title" reuses the existing row, and "12.34" the existing column; only new names append.
    Add(table, "Title", "12.34");

    EXPECT_EQ(Names(table.Rows()), (std::vector<std::string>{"Title", "Engine RPM"}));
    EXPECT_EQ(Names(table.Columns()), (std::vector<std::string>{"Chan", "12.34", "12.34b"}));
    EXPECT_EQ(table.FindRow("Engine RPM")->Cells().size(), 3u);
    EXPECT_EQ(table.FindColumn("12.34")->Cells().size(), 2u);
    // Names compare as text, exactly.
    EXPECT_EQ(table.FindRow("engine rpm"), nullptr);
}

TEST(Table, LayoutPutsEachCellAtItsRowAndColumn)
{
    CTable table;
    CPlainCell& title = Add(table, "Title", "Chan");
    CPlainCell& value = Add(table, "Engine RPM", "12.34");
    table.LayOutTable(QPoint(5, 20), kMetrics);

    EXPECT_EQ(title.Rect(), QRect(5, 20, 100, 14));
    // The second row and second column: 5 + 100 = 105 across, 20 + 14 = 34 down.
    EXPECT_EQ(value.Rect(), QRect(105, 34, 60, 14));
    EXPECT_EQ(table.CellAt(QPoint(110, 40)), &value);
    // (110, 25) is in row Title and column 12.34, where no cell was added.
    EXPECT_EQ(table.CellAt(QPoint(110, 25)), nullptr); // row "Title" has no cell in that column
}

TEST(Table, ACellAddedLaterTakesTheSpansOfItsRowAndColumn)
{
    CTable table;
    Add(table, "Engine RPM", "Chan");
    Add(table, "Title", "12.34");
    table.LayOutTable(QPoint(0, 0), kMetrics);
    // Added after layout, the cell takes its rectangle at once from the spans already set: column
    // 12.34 at x 100, row Engine RPM at y 0.
    CPlainCell& added = Add(table, "Engine RPM", "12.34");
    EXPECT_EQ(added.Rect(), QRect(100, 0, 60, 14));
}

TEST(Table, MovingARowKeepsTheCellsLeftAndRight)
{
    CTable table;
    CPlainCell& cell = Add(table, "Engine RPM", "12.34");
    table.LayOutTable(QPoint(0, 0), kMetrics);
    // FindRow returns a const row, hence the cast. The cell takes the row's new top and height but
    // keeps its column's x and width.
    const_cast<CTableRow&>(*table.FindRow("Engine RPM")).SetRect(QRect(0, 50, 500, 20));
    EXPECT_EQ(cell.Rect(), QRect(0, 50, 100, 20));
}

TEST(Table, NamedSlotsLineColumnsUpAcrossTables)
{
    // A zone without readings of the first logfile still puts the second logfile's readings under
    // that logfile's heading.
    CTable table;
    Add(table, "Oil", "Chan");
    CPlainCell& second = Add(table, "Oil", "B");
    const std::vector<std::string> slots{"Chan", "A", "B"};
    // Slots put column B third, at 100 + 60 = 160, even though column A has no cells. The slotted
    // count is 3, while the table alone counts 2.
    table.LayOutTable(QPoint(0, 0), kMetrics, slots);
    EXPECT_EQ(second.Rect(), QRect(160, 0, 60, 14));
    EXPECT_EQ(table.SlotCount(slots), 3);
    EXPECT_EQ(table.SlotCount(), 2);
}

TEST(Table, RemovedCellsTakeEmptiedRowsAndColumnsWithThem)
{
    CTable table;
    Add(table, "Title", "Chan");
    Add(table, "Oil", "Chan");
    CPlainCell& reading = Add(table, "Oil", "A");
    // Column A held only this cell, so it goes. Row Oil stays because it still has its Chan cell.
    table.RemoveCells([&reading](const CTableCel& cell) { return &cell == &reading; });
    EXPECT_EQ(Names(table.Rows()), (std::vector<std::string>{"Title", "Oil"}));
    EXPECT_EQ(Names(table.Columns()), (std::vector<std::string>{"Chan"}));
    EXPECT_EQ(table.Cells().size(), 2u);
}

// ---- Cells ---------------------------------------------------------------------------------------

struct STitleCase {
    std::string name;
    std::string title;
    std::string shown;

    friend void PrintTo(const STitleCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class TitleText : public ::testing::TestWithParam<STitleCase> {};

// Text drops everything up to two characters past the first dash and adds a space at the end; a
// title with no dash is unchanged. For example, "Run 7 - 12.34" gives "12.34 ", and "A-" gives
// just " ".
TEST_P(TitleText, KeepsWhatStandsTwoAfterTheFirstDash)
{
    EXPECT_EQ(CTableTit(GetParam().title, false).Text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleText,
                         ::testing::Values(STitleCase{"NoDash", "Chan", "Chan"},
                                           STitleCase{"LogfileTitle", "Run 7 - 12.34", "12.34 "},
                                           STitleCase{"FirstDashCounts", "Run 7 - a - b", "a - b "},
                                           STitleCase{"DashAtTheStart", "-x12", "12 "},
                                           STitleCase{"DashOneFromTheEnd", "A-B", " "},
                                           STitleCase{"DashAtTheEnd", "A-", " "}),
                         [](const ::testing::TestParamInfo<STitleCase>& testCase) { return testCase.param.name; });

// With row height 20, the marker part is 30 wide and ends at the button's right edge, 110, so it
// starts at 80. Inside it is a 14-pixel square at (93, 3). x 80 is inside the part and 79 is not.
TEST(TableButton, MarkerPartIsOneAndAHalfHeightsAtTheRight)
{
    CTable table;
    auto& button = table.AddCell(std::make_unique<CTableBut>("Oil"), "Oil", "Chan");
    table.LayOutTable(QPoint(10, 0), STableMetrics{100, 60, 20});
    EXPECT_EQ(button.MarkerPart(), QRect(80, 0, 30, 20));
    EXPECT_EQ(button.MarkerSquare(), QRect(93, 3, 14, 14));
    EXPECT_TRUE(button.IsOnMarkerPart(QPoint(80, 10)));
    EXPECT_FALSE(button.IsOnMarkerPart(QPoint(79, 10)));
}

// At height 5 the square is empty. Painting with the marker on must still complete, which is all
// this test requires.
TEST(TableButton, TinyButtonsHaveNoSquare)
{
    CTable table;
    auto& button = table.AddCell(std::make_unique<CTableBut>("Oil"), "Oil", "Chan");
    table.LayOutTable(QPoint(0, 0), STableMetrics{4, 4, 5});
    EXPECT_TRUE(button.MarkerSquare().isEmpty());
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    button.SetMarker(true);
    button.Paint(painter, SCellPaint{});
}

// An empty-text button over red shows the silver face. Raised, its top edge is white and its
// bottom edge black; pressed, the two swap.
TEST(TableButton, PaintsSilverWithARaisedOrSunkenBorder)
{
    CTable table;
    auto& button = table.AddCell(std::make_unique<CTableBut>(""), "Oil", "Chan");
    table.LayOutTable(QPoint(0, 0), STableMetrics{40, 40, 20});
    const auto paint = [&button](bool pressed) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        button.SetPressed(pressed);
        button.Paint(painter, SCellPaint{});
        return image;
    };
    const QImage raised = paint(false);
    EXPECT_EQ(raised.pixelColor(10, 10), QColor(192, 192, 192));
    EXPECT_EQ(raised.pixelColor(10, 0), QColor(Qt::white));
    EXPECT_EQ(raised.pixelColor(10, 19), QColor(Qt::black));
    const QImage sunken = paint(true);
    EXPECT_EQ(sunken.pixelColor(10, 0), QColor(Qt::black));
    EXPECT_EQ(sunken.pixelColor(10, 19), QColor(Qt::white));
}

} // namespace
} // namespace rlx::ui
