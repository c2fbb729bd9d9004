#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QString;

namespace rlx::ui {

// The percentage at the end of a progress text such as "Loading Logfile (40%)"; none without one.
[[nodiscard]] std::optional<int> ProgressPercent(const QString& statusText);

// The modeless window shown while a run loads: what is going on, how far it got, and a button that
// cancels the filter calculation.
class COpenRunWindow final : public QDialog {
    Q_OBJECT

public:
    explicit COpenRunWindow(QWidget* parent = nullptr);

    // Starts over for a run being loaded: no progress yet, and what the cancel button (or ENTER) calls
    // (nothing when empty).
    void Start(std::function<void()> onCancel);
    // A status text of the loading: the text is shown and, when it ends in a percentage, the bar follows it.
    void ShowStatus(const QString& text);
    int Progress() const;

    // Escape and the close button cancel as the button does: the run is still loading underneath.
    void reject() override;

private:
    void Cancel();

    QLabel* m_step;
    QProgressBar* m_progress;
    std::function<void()> m_onCancel;
};

} // namespace rlx::ui
