#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QString;

namespace rlx::ui {

// The percentage at the end of a progress text such as "Loading Logfile (40%)"; none without one.
[[nodiscard]] std::optional<int> ProgressPercent(const QString& statusText);

// Whether a progress text comes from a computation that stops when the run's loading is cancelled: the
// filters and the user calculated channels.
[[nodiscard]] bool IsCancellableStep(const QString& statusText);

// The modeless "Open Run" window shown while a run loads: what is going on and how far it got. Its
// button, which cancels the filter calculation, shows once a step that can be cancelled runs; ENTER
// cancels as the button does all the time the window is up.
class COpenRunWindow final : public QDialog {
    Q_OBJECT

public:
    explicit COpenRunWindow(QWidget* parent = nullptr);

    // Starts over for a run being loaded: no progress yet, the button hidden, and what the button (or
    // ENTER) calls (nothing when empty).
    void Start(std::function<void()> onCancel);
    // A status text of the loading: the text is shown and, when it ends in a percentage, the bar follows it.
    void ShowStatus(const QString& text);
    int Progress() const;
    [[nodiscard]] bool CancelShown() const;

    // Escape and the close button cancel as the button does: the run is still loading underneath.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cancel();

    QLabel* m_step;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    std::function<void()> m_onCancel;
};

} // namespace rlx::ui
