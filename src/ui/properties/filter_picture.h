#pragma once

#include "channels/filter_choice.h"

#include <QAbstractButton>
#include <QPixmap>

#include <optional>

namespace rlx::ui {

// The picture of a filter kind and weight, in one of its forms, at size.
[[nodiscard]] QPixmap FilterPicture(int kind, std::optional<EFilterWeight> weight, EPictureForm form, QSize size);

// A button that shows a filter's picture: pressed while held down, with its focus mark while it has the
// keyboard focus.
class CFilterPictureButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CFilterPictureButton(QWidget* parent = nullptr);

    void ShowFilter(int kind, std::optional<EFilterWeight> weight);
    [[nodiscard]] QString PictureName() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_kind = kFilterNone;
    std::optional<EFilterWeight> m_weight;
};

} // namespace rlx::ui
