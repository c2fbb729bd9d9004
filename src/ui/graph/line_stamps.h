#pragma once

#include <QPen>
#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class QLine;
class QPainter;

namespace rlx::ui {

// Draws many short lines of one pen the way the painter draws them, but faster: the pixels the painter
// sets for a line depend only on the pen and on the line's extent (its end minus its start), so each
// extent is drawn once by the painter into a small picture and its pixels are copied from there for
// every line of that extent. A trace of a few thousand lines then costs a copy per line instead of the
// painter's set-up per line, with the very same pixels.
//
// Only where nothing but the pixels of the line can differ: an opaque solid pen wider than one pixel
// drawn without antialiasing, transform or blending onto a 32-bit picture, and lines with both ends inside
// a rectangular clip. Every other line goes to the painter.
class CLineStamps {
public:
    // Draws the lines with the painter's pen, in any order: the pen is opaque, so only the pixels count.
    void Draw(QPainter& painter, std::span<const QLine> lines);
    // How many line shapes have been copied from so far.
    [[nodiscard]] std::size_t ShapeCount() const;

private:
    // The pixels a line from (0, 0) to its extent sets, and their bounding rectangle.
    struct SShape {
        std::vector<QPoint> pixels;
        QRect bounds;
    };
    // The shapes of lines drawn with pens of one width and style of ends, by extent.
    struct SPenShapes {
        QPen pen;
        std::unordered_map<std::int64_t, SShape> shapes;
    };

    [[nodiscard]] SPenShapes& ShapesFor(const QPen& pen);
    [[nodiscard]] static const SShape& ShapeOf(SPenShapes& shapes, QPoint extent);

    std::vector<SPenShapes> m_shapes;
};

} // namespace rlx::ui
