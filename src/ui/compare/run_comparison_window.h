#pragma once

#include "analysis/logfile_summaries.h"
#include "core/app_config.h"
#include "core/environment.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace rlx::ui {

class CRunComparisonModel;

// "Compare Runs": the runs of an event side by side, summed up off the window's thread with a progress bar
// and Cancel. The racer orders the runs by a figure (a click on its name), picks the reference run, copies
// the table or saves it as comma-separated text, and double-clicks a run to overlay it on the graph.
class CRunComparisonWindow final : public QWidget {
    Q_OBJECT

public:
    // Overlays a run of a logfile on the runs the graph shows.
    using FOverlay = std::function<void(const std::string& path, int session)>;

    // Starts summing up the logfiles of the event folder (or any others) at once.
    CRunComparisonWindow(CLgvEnvironment& env, const std::string& eventFolder, std::vector<std::string> logfiles,
                         FOverlay overlay, QWidget* parent = nullptr);
    // A comparison under way is stopped and waited for.
    ~CRunComparisonWindow() override;

    [[nodiscard]] const std::string& EventFolder() const { return m_eventFolder; }
    [[nodiscard]] bool IsComparing() const { return m_worker != nullptr; }
    CRunComparisonModel& Model() const { return *m_model; }
    QTableView& Table() const { return *m_table; }
    QComboBox& ReferenceChoice() const { return *m_reference; }

    // Stops the comparison between two runs; what was summed up so far is shown.
    void Cancel();
    // Puts the table, as shown, on the clipboard as tab-separated text.
    void CopyTable() const;
    // Writes the table, as shown, as comma-separated text; false after telling why not.
    bool SaveTable(const QString& path);
    // Overlays the run of the column on the graph; a logfile that did not open is only named.
    void OverlayColumn(int column);

Q_SIGNALS:
    // Every run is summed up, or the comparison was cancelled; the table shows the runs.
    void ComparisonFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Start(std::vector<std::string> logfiles);
    void ShowProgress(int done, int total);
    void Finish();
    void FillReferenceChoice();
    void SaveWithDialog();
    void StopAndWait();

    CLgvEnvironment& m_env;
    // The workers' settings and switches: a copy of the switches, which the window's thread may change
    // while they read.
    CLgvSwitches m_switches;
    CLgvEnvironment m_workerEnv;
    std::string m_eventFolder;
    FOverlay m_overlay;
    CRunComparisonModel* m_model;
    QTableView* m_table;
    QComboBox* m_reference;
    QPushButton* m_copy;
    QPushButton* m_save;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_status;
    std::unique_ptr<QThread> m_worker;
    std::atomic<bool> m_stop = false;
    std::vector<SSummarizedRun> m_runs;
    int m_logfileCount = 0;
};

} // namespace rlx::ui
