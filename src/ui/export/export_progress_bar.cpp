/*
 * Paints the export progress bar by hand. SetPercent stores the value and schedules a repaint.
 * paintEvent fills the grey background, draws the green part from FilledWidth, then the two-pixel
 * sunken frame and the percentage text.
 */
#include "ui/export/export_progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace rlx::ui {

namespace {

const QColor kFill(0, 128, 0);
const QColor kEmpty(192, 192, 192);
const QColor kDarkGrey(96, 96, 96);
constexpr int kFrame = 2;

} // namespace

CExportProgressBar::CExportProgressBar(QWidget* parent) : QWidget(parent) {}

void CExportProgressBar::SetPercent(int percent)
{
    m_percent = percent;
    update();
}

int CExportProgressBar::FilledWidth(int width, int percent)
{
    // For width 324 and percent 50: (324−4)·50/100+2 = 162. Percent 0 gives 2, under the frame.
    // Percent 120 is clamped to 100 and gives 322.
    return (width - 2 * kFrame) * std::clamp(percent, 0, 100) / 100 + kFrame;
}

QSize CExportProgressBar::sizeHint() const
{
    return {320, 24};
}

void CExportProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect bar = rect();
    painter.fillRect(bar, kEmpty);
    painter.fillRect(QRect(0, 0, FilledWidth(bar.width(), m_percent), bar.height()), kFill);
    // A sunken frame: dark grey and black above and to the left, white below and to the right.
    const int right = bar.width() - 1;
    const int bottom = bar.height() - 1;
    painter.setPen(kDarkGrey);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(Qt::black);
    painter.drawLine(1, 1, right - 1, 1);
    painter.drawLine(1, 1, 1, bottom - 1);
    painter.setPen(Qt::white);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
    painter.setPen(palette().color(QPalette::WindowText));
    // The text shows the unclamped value, so it can read above 100 while the fill stops at the
    // bar's end.
    painter.drawText(bar, Qt::AlignCenter, QStringLiteral("%1%").arg(m_percent));
}

} // namespace rlx::ui
