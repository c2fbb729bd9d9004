#include "ui/graph/line_stamps.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace rlx::ui {

namespace {

// Longer lines are few in a trace, copying them would save little, and their shapes would take room.
constexpr int kMaxStampedColumns = 4;
constexpr int kMaxStampedRows = 128;

// The pixels of a line reach this far beyond its ends at most (half the pen's width and a rounding).
int MarginOf(const QPen& pen)
{
    return static_cast<int>(std::ceil(pen.widthF())) + 2;
}

bool SameShape(const QPen& a, const QPen& b)
{
    return a.widthF() == b.widthF() && a.isCosmetic() == b.isCosmetic() && a.capStyle() == b.capStyle() &&
           a.joinStyle() == b.joinStyle() && a.miterLimit() == b.miterLimit();
}

// Where copied pixels go: the picture the painter draws on, its clip and the pen's colour as the picture
// stores it.
struct STarget {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect clip;
    QRgb color = 0;

    void Set(QPoint pixel) const { reinterpret_cast<QRgb*>(bits + pixel.y() * bytesPerLine)[pixel.x()] = color; }
};

std::optional<STarget> TargetOf(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    auto& image = static_cast<QImage&>(*device);
    const QPen& pen = painter.pen();
    // Pens of one pixel go through a stroker whose pixels depend on more than the line's extent.
    const bool opaqueSolidPen = pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
                                pen.color().alpha() == 255 && !pen.isCosmetic() && pen.widthF() > 1.0;
    const QImage::Format format = image.format();
    const bool rgb32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    const bool plainState = painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                            painter.opacity() == 1.0 && !painter.testRenderHint(QPainter::Antialiasing) &&
                            painter.deviceTransform().isIdentity() && image.devicePixelRatio() == 1.0;
    // The write access to a shared picture would copy it away from the painter's.
    if (!opaqueSolidPen || !rgb32 || !plainState || !image.isDetached())
        return std::nullopt;
    QRect clip = image.rect();
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (region.rectCount() != 1)
            return std::nullopt;
        clip &= region.boundingRect();
    }
    return STarget{image.bits(), image.bytesPerLine(), clip, pen.color().rgba()};
}

// A line with both ends inside the clip is not cut before it is drawn: the painter sets the pixels of its
// shape that lie inside the clip. A line of zero length is left to the painter, which draws a wide pen's
// as nothing.
bool IsStamped(const QLine& line, const QRect& clip)
{
    const QPoint extent = line.p2() - line.p1();
    return extent != QPoint() && std::abs(extent.x()) <= kMaxStampedColumns &&
           std::abs(extent.y()) <= kMaxStampedRows && clip.contains(line.p1()) && clip.contains(line.p2());
}

} // namespace

void CLineStamps::Draw(QPainter& painter, std::span<const QLine> lines)
{
    const std::optional<STarget> target = TargetOf(painter);
    if (!target) {
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        return;
    }
    SPenShapes& shapes = ShapesFor(painter.pen());
    std::vector<QLine> rest;
    for (const QLine& line : lines) {
        if (!IsStamped(line, target->clip)) {
            rest.push_back(line);
            continue;
        }
        const SShape& shape = ShapeOf(shapes, line.p2() - line.p1());
        if (target->clip.contains(shape.bounds.translated(line.p1()))) {
            for (const QPoint offset : shape.pixels)
                target->Set(line.p1() + offset);
            continue;
        }
        for (const QPoint offset : shape.pixels) {
            if (target->clip.contains(line.p1() + offset))
                target->Set(line.p1() + offset);
        }
    }
    painter.drawLines(rest.data(), static_cast<int>(rest.size()));
}

std::size_t CLineStamps::ShapeCount() const
{
    std::size_t count = 0;
    for (const SPenShapes& shapes : m_shapes)
        count += shapes.shapes.size();
    return count;
}

CLineStamps::SPenShapes& CLineStamps::ShapesFor(const QPen& pen)
{
    for (SPenShapes& shapes : m_shapes) {
        if (SameShape(shapes.pen, pen))
            return shapes;
    }
    return m_shapes.emplace_back(SPenShapes{pen, {}});
}

const CLineStamps::SShape& CLineStamps::ShapeOf(SPenShapes& shapes, QPoint extent)
{
    const std::int64_t key = std::int64_t{extent.x()} * (std::int64_t{1} << 32) + extent.y();
    const auto [found, added] = shapes.shapes.try_emplace(key);
    if (!added)
        return found->second;
    const int margin = MarginOf(shapes.pen);
    const QPoint start(margin + std::max(-extent.x(), 0), margin + std::max(-extent.y(), 0));
    QImage picture(std::abs(extent.x()) + 2 * margin + 1, std::abs(extent.y()) + 2 * margin + 1, QImage::Format_RGB32);
    const QRgb background = qRgb(0, 0, 0);
    picture.fill(background);
    {
        QPainter painter(&picture);
        QPen pen = shapes.pen;
        pen.setColor(Qt::white);
        painter.setPen(pen);
        const QLine line(start, start + extent);
        painter.drawLines(&line, 1);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] != background) {
                found->second.pixels.push_back(QPoint(x, y) - start);
                found->second.bounds |= QRect(QPoint(x, y) - start, QSize(1, 1));
            }
        }
    }
    return found->second;
}

} // namespace rlx::ui
