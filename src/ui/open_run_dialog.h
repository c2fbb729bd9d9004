#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QSpinBox;

namespace rlx::ui {

// "Open Run": which run of a logfile that holds several to open; the last one is offered first.
class COpenRunDialog final : public QDialog {
    Q_OBJECT

public:
    explicit COpenRunDialog(std::int32_t lastRun, QWidget* parent = nullptr);

    [[nodiscard]] std::int32_t Run() const;

private:
    QSpinBox* m_run;
};

// Asks for a run from 1 to lastRun; none when the user cancels.
[[nodiscard]] std::optional<std::int32_t> AskRunNumber(std::int32_t lastRun, QWidget* parent);

} // namespace rlx::ui
