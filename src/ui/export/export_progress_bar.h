#pragma once

#include <QWidget>

namespace rlx::ui {

// The export's progress: a green fill in a sunken frame over light grey, with the percentage written over
// it. The percentage may pass 100 with the last step; the fill stops at the end of the bar.
class CExportProgressBar final : public QWidget {
    Q_OBJECT

public:
    explicit CExportProgressBar(QWidget* parent = nullptr);

    void SetPercent(int percent);
    [[nodiscard]] int Percent() const { return m_percent; }
    // The width of the green fill in a bar width pixels wide.
    [[nodiscard]] static int FilledWidth(int width, int percent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};

} // namespace rlx::ui
