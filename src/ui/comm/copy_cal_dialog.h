#pragma once

#include "comm/copy_cal.h"
#include "ui/comm/dialog_hardware_link.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QToolButton;

namespace rlx {
class CLgvLogfile;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

// "Copy Configuration": the hardware, the thinking area, the open logfile and the Library on Disk,
// joined by arrow buttons that copy a configuration from place to place; the thinking area opens the
// calibration pages. The work itself is CCopyCal's.
class CCopyCalDialog final : public QDialog {
    Q_OBJECT

public:
    // logfile: the active logfile and its file, or null.
    CCopyCalDialog(CLgvEnvironment& env, CLgvLogfile* logfile, std::string logfilePath, QWidget* parent = nullptr);

    // A configuration went into the open logfile, which must be read again.
    [[nodiscard]] bool LogfileRewritten() const { return m_copy.LogfileRewritten(); }
    [[nodiscard]] const CCopyCal& Copy() const { return m_copy; }

private:
    [[nodiscard]] QWidget* MakePlaces();
    [[nodiscard]] QToolButton* MakeArrow(Qt::ArrowType direction, const QString& tip, std::function<void()> copy);
    void RetrieveFromLibrary();
    void StoreToLibrary();
    void EditThinkingArea();
    void ShowHelp();
    // Runs a copy and shows its outcome.
    void Do(void (CCopyCal::*copy)());
    void Refresh();

    CLgvEnvironment& m_env;
    CDialogHardwareLink m_link;
    CCopyCal m_copy;
    QToolButton* m_brain = nullptr;
    QPlainTextEdit* m_log = nullptr;
};

} // namespace rlx::ui
