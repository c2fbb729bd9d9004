/*
 * Paints the copy window's three pictures at run time with QPainter onto transparent pixmaps of
 * fixed sizes. Each function stands alone and returns a fresh pixmap. BrainPicture's flag switches
 * between a filled shape with a solid outline and an unfilled grey one with a dashed outline; the
 * dialog uses the two looks to show whether the thinking area holds a configuration.
 */
#include "ui/comm/copy_cal_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace rlx::ui {

namespace {

constexpr int kBrainWidth = 96;
constexpr int kBrainHeight = 72;
constexpr int kLoggerWidth = 88;
constexpr int kLoggerHeight = 56;
constexpr int kDiskSize = 56;

QPixmap Transparent(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap's contents are undefined, so it is filled transparent first and only the drawn
    // shapes show.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap BrainPicture(bool filled)
{
    QPixmap pixmap = Transparent(kBrainWidth, kBrainHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline = filled ? QColor(150, 60, 90) : QColor(150, 150, 150);
    // With filled false the pen is dashed grey and the brush is empty, so only the outline is
    // drawn.
    painter.setPen(QPen(outline, 2, filled ? Qt::SolidLine : Qt::DashLine));
    painter.setBrush(filled ? QBrush(QColor(240, 160, 185)) : QBrush(Qt::NoBrush));
    // Two hemispheres of overlapping lobes.
    for (const QRectF& lobe : {QRectF(6, 14, 44, 40), QRectF(46, 14, 44, 40), QRectF(14, 6, 34, 30),
                               QRectF(48, 6, 34, 30), QRectF(18, 34, 60, 30)})
        painter.drawEllipse(lobe);
    // The folds.
    painter.setBrush(Qt::NoBrush);
    // The brush was cleared first, so the open curves are drawn only as strokes and not filled as
    // closed shapes.
    QPainterPath folds;
    folds.moveTo(48, 8);
    folds.cubicTo(42, 26, 54, 40, 48, 62);
    folds.moveTo(20, 28);
    folds.cubicTo(30, 20, 34, 36, 40, 30);
    folds.moveTo(58, 34);
    folds.cubicTo(66, 26, 72, 42, 80, 32);
    painter.drawPath(folds);
    return pixmap;
}

QPixmap LoggerPicture(const QString& name)
{
    QPixmap pixmap = Transparent(kLoggerWidth, kLoggerHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.setBrush(QColor(70, 75, 85));
    // Inset by 2 on every side, so the 2-pixel pen stays inside the pixmap.
    painter.drawRoundedRect(QRectF(2, 2, kLoggerWidth - 4, kLoggerHeight - 4), 6, 6);
    painter.setBrush(QColor(150, 200, 120));
    painter.drawRect(QRectF(10, 10, kLoggerWidth - 20, 18));
    painter.setPen(Qt::white);
    // The name is centred in a strip below the display rectangle.
    painter.drawText(QRectF(4, 32, kLoggerWidth - 8, 18), Qt::AlignCenter, name);
    return pixmap;
}

QPixmap DiskettePicture()
{
    QPixmap pixmap = Transparent(kDiskSize, kDiskSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 30, 60), 2));
    painter.setBrush(QColor(45, 70, 140));
    painter.drawRoundedRect(QRectF(2, 2, kDiskSize - 4, kDiskSize - 4), 3, 3);
    painter.setBrush(QColor(200, 205, 210));
    painter.drawRect(QRectF(14, 3, 28, 16)); // the shutter
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRect(QRectF(32, 6, 6, 10));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 28, kDiskSize - 18, 24)); // the label
    return pixmap;
}

} // namespace rlx::ui
