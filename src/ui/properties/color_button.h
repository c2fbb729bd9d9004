#pragma once

#include <QAbstractButton>
#include <QColor>

namespace rlx::ui {

// A button that shows a trace colour: a filled square inset by 3 pixels within a raised border.
class CColorButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    [[nodiscard]] const QColor& Color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace rlx::ui
