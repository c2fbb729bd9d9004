#pragma once

#include "export/csv_export_job.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace rlx {
class CLgvLogfile;
class CPrompter;
} // namespace rlx

namespace rlx::ui {

class CExportProgressBar;

// What differs between the export dialogs of the logfile families.
struct SExportKind {
    const char* caption;
    const char* fileType;
};

// Writes the open run to a comma-separated file chosen in the save dialog, 50 rows at a time through the
// event loop, so that the window stays responsive and Cancel can stop the export between steps.
class CExportDialog : public QDialog {
    Q_OBJECT

public:
    // Asks for the export file; none when the user cancels. Tests answer for the user.
    using SaveChooser = std::function<std::optional<QString>(const QString& caption, const QString& fileType,
                                                             const QString& suggested)>;

    enum class EEnd {
        NoFileChosen,
        Failed,
        Stopped, // Cancel between steps: the rows written so far stay
        Complete,
    };

    CExportDialog(const SExportKind& kind, CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter,
                  QWidget* parent = nullptr);

    void SetSaveChooser(SaveChooser chooser) { m_chooseFile = std::move(chooser); }

    // The save dialog, then the export with its progress until it ends.
    EEnd Run();

    [[nodiscard]] CExportProgressBar& ProgressBar() const { return *m_progress; }
    [[nodiscard]] QLabel& StatusLabel() const { return *m_status; }
    [[nodiscard]] QPushButton& CancelButton() const { return *m_cancel; }

Q_SIGNALS:
    // A step has been written and shown.
    void StepShown(int percent);

protected:
    void reject() override;

private:
    void PostStep();
    void Step();
    void ShowProgress();
    void End(EEnd end);

    std::string m_logfilePath;
    CPrompter& m_prompter;
    QString m_fileType;
    CCsvExportJob m_job;
    QLabel* m_status;
    CExportProgressBar* m_progress;
    QPushButton* m_cancel;
    SaveChooser m_chooseFile;
    bool m_running = false;
    EEnd m_end = EEnd::NoFileChosen;
};

class CRunlogixExport final : public CExportDialog {
    Q_OBJECT
public:
    CRunlogixExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter, QWidget* parent);
};

class CVeltrixExport final : public CExportDialog {
    Q_OBJECT
public:
    CVeltrixExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter, QWidget* parent);
};

class CProDragExport final : public CExportDialog {
    Q_OBJECT
public:
    CProDragExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter, QWidget* parent);
};

class CDragExport final : public CExportDialog {
    Q_OBJECT
public:
    CDragExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter, QWidget* parent);
};

} // namespace rlx::ui
