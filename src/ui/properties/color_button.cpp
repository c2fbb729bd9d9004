/*
 * Paints a focusable button as the style's push-button bevel, sunken while held down and raised
 * otherwise, with the colour filled in a rectangle inset on every side and outlined in the
 * palette's dark colour; SetColor stores the colour and asks for a repaint.
 */
#include "ui/properties/color_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace rlx::ui {

namespace {

constexpr int kInset = 3;
constexpr QSize kButtonSize(32, 20);

} // namespace

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CColorButton::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize CColorButton::sizeHint() const
{
    return kButtonSize;
}

void CColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // At the 32 by 20 size hint, an inset of 3 gives a 26 by 14 swatch starting at (3, 3).
    const QRect swatch = rect().adjusted(kInset, kInset, -kInset, -kInset);
    painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

} // namespace rlx::ui
