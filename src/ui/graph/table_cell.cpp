/*
 * Paints the two kinds of named table cell, push buttons and column headings: each is filled,
 * framed with a three-dimensional border and then labelled in the paint font. A cell's rectangle
 * is set in two halves, top and bottom through SetVerticalSpan from its row and left and right
 * through SetHorizontalSpan from its column. Until both have been set, the rectangle stays empty,
 * and Paint returns without drawing. Every change to pen or font is wrapped in save and restore,
 * so the caller's painter state comes back unchanged.
 */
#include "ui/graph/table_cell.h"
#include "ui/qt_text.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace rlx::ui {

namespace {

constexpr int kTextMargin = 3;
constexpr int kMarkerInset = 3;

// A title with a dash keeps what stands two characters after the first dash, and one blank.
std::string HeadingText(std::string_view title)
{
    const std::size_t dash = title.find('-');
    if (dash == std::string_view::npos)
        return std::string(title);
    // The start is clamped to the title's length, so a title ending in its dash, such as "A-",
    // yields just the blank " " instead of reading past the end.
    const std::size_t start = std::min(dash + 2, title.size());
    return std::string(title.substr(start)) + ' ';
}

void FillAndBorder(QPainter& painter, const QRect& rect, const QColor& fill, bool raised, const SGraphPalette& palette)
{
    painter.fillRect(rect, fill);
    DrawBorder3D(painter, rect, raised, palette);
}

} // namespace

void DrawBorder3D(QPainter& painter, const QRect& rect, bool raised, const SGraphPalette& palette)
{
    // A border needs at least two pixels each way; smaller rectangles get none.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    // Raised puts white on the top and left edges and black on the bottom and right; sunken swaps
    // them, and the inner shadow turns dark grey instead of grey.
    const QColor& light = raised ? palette.white : palette.black;
    const QColor& dark = raised ? palette.black : palette.white;
    const QColor& innerDark = raised ? palette.grey : palette.darkGrey;
    painter.save();
    painter.setPen(light);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    // The inner shadow line needs room inside the outer frame, so only rectangles at least 4
    // pixels each way get it.
    if (rect.width() > 3 && rect.height() > 3) {
        const QRect inner = rect.adjusted(1, 1, -1, -1);
        painter.setPen(innerDark);
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
    }
    painter.restore();
}

void CTableCel::SetVerticalSpan(const QRect& row)
{
    m_rect.setTop(row.top());
    m_rect.setBottom(row.bottom());
}

void CTableCel::SetHorizontalSpan(const QRect& column)
{
    m_rect.setLeft(column.left());
    m_rect.setRight(column.right());
}

CTableBut::CTableBut(std::string text) : CTableCel(EKind::Name), m_text(std::move(text)) {}

QRect CTableBut::MarkerPart() const
{
    const QRect& rect = Rect();
    // Integer arithmetic: a button 20 high and 100 wide gives a part 30 wide covering columns
    // 70..99 when its left is 0; a narrow button gives its whole width.
    const int width = std::min(rect.height() * 3 / 2, rect.width());
    return QRect(rect.right() - width + 1, rect.top(), width, rect.height());
}

QRect CTableBut::MarkerSquare() const
{
    const QRect& rect = Rect();
    // For a height of 20, the side is 14 and the square ends 3 pixels in from the right edge; with
    // a height of 6 or less, or too little width, the result is empty and Paint draws no square.
    const int side = rect.height() - 2 * kMarkerInset;
    if (side < 1 || rect.width() < side + 2 * kMarkerInset)
        return {};
    return QRect(rect.right() - kMarkerInset - side + 1, rect.top() + kMarkerInset, side, side);
}

CTableBut::SLook CTableBut::Look(const SCellPaint& paint) const
{
    SLook look{paint.palette.silver, paint.blackBackground ? paint.palette.black : m_textColor, std::nullopt};
    if (m_marker)
        look.marker = paint.palette.olive;
    return look;
}

void CTableBut::Paint(QPainter& painter, const SCellPaint& paint)
{
    const QRect& rect = Rect();
    if (rect.isEmpty())
        return;
    const SLook look = Look(paint);
    // Pressed buttons are drawn sunken, released ones raised.
    FillAndBorder(painter, rect, look.fill, !m_pressed, paint.palette);
    QRect textRect = rect.adjusted(kTextMargin, 0, 0, 0);
    if (look.marker) {
        // The text stops one pixel short of the marker part, so a long name is cut there and never
        // runs under the square.
        textRect.setRight(MarkerPart().left() - 1);
        const QRect square = MarkerSquare();
        if (!square.isEmpty()) {
            painter.fillRect(square, *look.marker);
            painter.save();
            painter.setPen(paint.palette.black);
            // The outline is shrunk by one pixel on the right and bottom, so a one-pixel pen drawn
            // on the square's edges ends on its last pixels and not beyond them.
            painter.drawRect(square.adjusted(0, 0, -1, -1));
            painter.restore();
        }
    }
    painter.save();
    painter.setFont(paint.font);
    painter.setPen(look.text);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FromFileText(m_text));
    painter.restore();
}

CTableTit::CTableTit(std::string_view title, bool leftAligned)
    : CTableCel(EKind::Name), m_text(HeadingText(title)), m_leftAligned(leftAligned)
{
}

void CTableTit::Paint(QPainter& painter, const SCellPaint& paint)
{
    const QRect& rect = Rect();
    if (rect.isEmpty())
        return;
    FillAndBorder(painter, rect, paint.palette.silver, true, paint.palette);
    // Headings align left or right as chosen, keep the margin on both sides, and are drawn on one
    // line.
    const Qt::Alignment alignment = (m_leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    painter.save();
    painter.setFont(paint.font);
    painter.setPen(paint.palette.black);
    painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), alignment | Qt::TextSingleLine,
                     FromSystemText(m_text));
    painter.restore();
}

} // namespace rlx::ui
