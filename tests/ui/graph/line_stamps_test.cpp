/*
 * Checks CLineStamps against QPainter::drawLines. Seeded, trace-like lines are drawn twice each
 * way for several pens and clips, and the two pictures must match pixel for pixel. A second test
 * checks that shapes are stored only for the pen conditions the test lists.
 */
#include "ui/graph/line_stamps.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

// Every picture in both tests has this size and starts filled with this colour.
constexpr QSize kPicture{640, 360};
const QColor kBackground{0, 0, 0};

// A pen and the state of the painter the lines are drawn with.
struct SStampCase {
    std::string name;
    int width = 0; // 0: a cosmetic one-pixel pen
    Qt::PenStyle style = Qt::SolidLine;
    int alpha = 255;
    bool antialiased = false;
    // With no value, the painter has no clip.
    std::optional<QRect> clip{};
};

// Lines as a trace draws them, at random places: short joins and verticals, lines of zero length, long
// lines, and lines that cross the clip and the picture's edges.
std::vector<QLine> TraceLikeLines()
{
    // The fixed seed gives the same lines on every run and in both pictures of a case.
    std::mt19937 random(5);
    // Start points may lie up to 20 pixels outside the picture on any side.
    std::uniform_int_distribution<int> column(-20, kPicture.width() + 20);
    std::uniform_int_distribution<int> row(-20, kPicture.height() + 20);
    std::uniform_int_distribution<int> step(-12, 12);
    std::uniform_int_distribution<int> far(-2000, 2000);
    std::vector<QLine> lines;
    // 3000 lines, 600 of each of the five kinds.
    for (int n = 0; n < 3000; ++n) {
        const QPoint start(column(random), row(random));
        QPoint extent;
        // Kind 0 is a short vertical, 1 is short and one column wide, 2 is a short diagonal, 3 is
        // a vertical up to 2000 rows long, and 4 is a steep long line whose x moves by far / 100,
        // at most 20.
        switch (n % 5) {
        case 0:
            extent = QPoint(0, step(random));
            break;
        case 1:
            extent = QPoint(1, step(random));
            break;
        case 2:
            extent = QPoint(step(random), step(random));
            break;
        case 3:
            extent = QPoint(0, far(random));
            break;
        default:
            // Integer division maps -2000 .. 2000 to -20 .. 20 columns.
            extent = QPoint(far(random) / 100, far(random));
            break;
        }
        lines.push_back(QLine(start, start + extent));
    }
    return lines;
}

class LineStampsTest : public ::testing::TestWithParam<SStampCase> {
protected:
    // The lines drawn by draw onto a fresh picture with the case's pen.
    template <class TDraw> QImage Picture(const std::vector<QLine>& lines, TDraw draw) const
    {
        const SStampCase& testCase = GetParam();
        // Both pictures of a case start from the same black RGB32 image with the same clip, hints
        // and pen, so only the drawing call differs.
        QImage picture(kPicture, QImage::Format_RGB32);
        picture.fill(kBackground);
        QPainter painter(&picture);
        if (testCase.clip)
            painter.setClipRect(*testCase.clip);
        painter.setRenderHint(QPainter::Antialiasing, testCase.antialiased);
        // Orange with the case's alpha; an alpha of 128 makes the Translucent case.
        QPen pen(QColor(255, 128, 0, testCase.alpha));
        pen.setWidth(testCase.width);
        pen.setStyle(testCase.style);
        // The cap style is fixed, so width, style, alpha, antialiasing and clip are the only pen
        // conditions that vary.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        draw(painter, lines);
        return picture;
    }
};

TEST_P(LineStampsTest, SetTheSamePixelsAsThePainter)
{
    const std::vector<QLine> lines = TraceLikeLines();
    // Twice over, so that the second pass copies shapes the first one made.
    const QImage expected = Picture(lines, [](QPainter& painter, const std::vector<QLine>& all) {
        painter.drawLines(all.data(), static_cast<int>(all.size()));
        painter.drawLines(all.data(), static_cast<int>(all.size()));
    });
    CLineStamps stamps;
    // The same CLineStamps is used for both calls, so the second call can reuse shapes stored by
    // the first.
    const QImage drawn = Picture(lines, [&stamps](QPainter& painter, const std::vector<QLine>& all) {
        stamps.Draw(painter, all);
        stamps.Draw(painter, all);
    });
    ASSERT_NE(expected, QImage(kPicture, QImage::Format_RGB32));
    EXPECT_EQ(drawn, expected);
}

TEST_P(LineStampsTest, CopyOnlyForAnOpaqueSolidWidePenWithoutAntialiasing)
{
    const SStampCase& testCase = GetParam();
    CLineStamps stamps;
    static_cast<void>(Picture(
        TraceLikeLines(), [&stamps](QPainter& painter, const std::vector<QLine>& all) { stamps.Draw(painter, all); }));
    // Of the cases, TwoPixels, ThreePixels, SevenPixels and the two clipped wide ones meet all
    // four conditions. Cosmetic, OnePixel, CosmeticClipped, Dashed, Translucent and Antialiased do
    // not.
    const bool copies =
        testCase.width > 1 && testCase.style == Qt::SolidLine && testCase.alpha == 255 && !testCase.antialiased;
    // Whether any shape was stored shows whether the stamps copied or fell back to the painter.
    EXPECT_EQ(stamps.ShapeCount() > 0, copies);
}

// The last argument names each instantiation after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    PensAndClips, LineStampsTest,
    ::testing::Values(SStampCase{.name = "Cosmetic"}, SStampCase{.name = "OnePixel", .width = 1},
                      SStampCase{.name = "TwoPixels", .width = 2}, SStampCase{.name = "ThreePixels", .width = 3},
                      SStampCase{.name = "SevenPixels", .width = 7},
                      SStampCase{.name = "CosmeticClipped", .clip = QRect(37, 21, 500, 290)},
                      SStampCase{.name = "TwoPixelsClipped", .width = 2, .clip = QRect(58, 3, 581, 97)},
                      SStampCase{.name = "ThreePixelsClipped", .width = 3, .clip = QRect(1, 200, 300, 159)},
                      SStampCase{.name = "Dashed", .width = 2, .style = Qt::DashLine},
                      SStampCase{.name = "Translucent", .width = 2, .alpha = 128},
                      SStampCase{.name = "Antialiased", .width = 2, .antialiased = true}),
    [](const ::testing::TestParamInfo<SStampCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace rlx::ui
