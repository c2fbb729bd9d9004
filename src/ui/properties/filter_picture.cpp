/*
 * Loads a filter's picture from an SVG resource named after its kind, weight and form, rendered at
 * the requested size. The button draws that picture over its whole area and picks the pressed,
 * focused or normal form from its state; ShowFilter stores the kind and weight and asks for a
 * repaint.
 */
#include "ui/properties/filter_picture.h"

#include "ui/qt_text.h"

#include <QIcon>
#include <QPainter>

namespace rlx::ui {

namespace {

// The pictures are drawn 64 by 40.
constexpr QSize kPictureSize(64, 40);

} // namespace

QPixmap FilterPicture(int kind, std::optional<EFilterWeight> weight, EPictureForm form, QSize size)
{
    const QString path = QStringLiteral(":/filters/%1.svg").arg(ToQString(FilterPictureName(kind, weight, form)));
    return QIcon(path).pixmap(size);
}

CFilterPictureButton::CFilterPictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CFilterPictureButton::ShowFilter(int kind, std::optional<EFilterWeight> weight)
{
    m_kind = kind;
    m_weight = weight;
    update();
}

QString CFilterPictureButton::PictureName() const
{
    return ToQString(FilterPictureName(m_kind, m_weight));
}

QSize CFilterPictureButton::sizeHint() const
{
    return kPictureSize;
}

void CFilterPictureButton::paintEvent(QPaintEvent* /*event*/)
{
    // Pressed wins over focus, so a button that is held down while it has focus shows the pressed
    // form.
    const EPictureForm form = isDown()     ? EPictureForm::Pressed
                              : hasFocus() ? EPictureForm::Focused
                                           : EPictureForm::Normal;
    QPainter painter(this);
    painter.drawPixmap(rect(), FilterPicture(m_kind, m_weight, form, size()));
}

} // namespace rlx::ui
