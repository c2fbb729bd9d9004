#include "analysis/logfile_summaries.h"

#include "channels/drv_distance.h"
#include "collect/run_name.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "formats/logfile_factory.h"
#include "logfile/document_open.h"
#include "logfile/file_doc_link.h"
#include "logfile/logfile.h"
#include "logfile/logfile_holder.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>

namespace rlx {

namespace {

constexpr const char* kNoReason = "The run did not open.";

// What one worker's runs say: their messages become the reason a logfile gave no run, and questions get
// their default answers, for nobody is there to answer. A stop asked for while a run loads cancels the
// loading at its next step, as the "Open Run" window's Cancel does.
class CRunPrompter final : public CPrompter {
public:
    explicit CRunPrompter(const std::function<bool()>& stopRequested) : m_stopRequested(stopRequested) {}

    void Message(std::string_view text, std::string_view /*caption*/, EIcon icon) override
    {
        if (icon == EIcon::Error || icon == EIcon::Warning)
            m_problems.emplace_back(text);
    }
    EAnswer Ask(std::string_view, std::string_view, EButtons, EAnswer defaultAnswer, EIcon) override
    {
        return defaultAnswer;
    }
    void Status(std::string_view /*text*/) override
    {
        if (m_cancelLoading && m_stopRequested && m_stopRequested())
            m_cancelLoading();
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ShowOpenRunWindow(std::function<void()> onCancel) override { m_cancelLoading = std::move(onCancel); }
    void CloseOpenRunWindow() override { m_cancelLoading = nullptr; }
    void Debug(std::string_view /*line*/) override {}

    // What went wrong since the last call, the first problem first.
    std::string TakeProblem()
    {
        std::string problem;
        for (const std::string& text : m_problems)
            problem += (problem.empty() ? "" : "\n") + text;
        m_problems.clear();
        return problem.empty() ? kNoReason : problem;
    }

private:
    const std::function<bool()>& m_stopRequested;
    std::function<void()> m_cancelLoading;
    std::vector<std::string> m_problems;
};

bool StopRequested(const SSummaryControl& control)
{
    return control.stopRequested && control.stopRequested();
}

// Every run of one logfile, opened one after the other in the same logfile object.
std::vector<SSummarizedRun> SummarizeLogfile(const std::string& path, CLgvEnvironment& env,
                                             const SSummaryControl& control)
{
    CRunPrompter prompter(control.stopRequested);
    // A comparison only reads: no CAN trace is written beside the logfiles, whatever the settings say.
    CLgvSwitches switches = env.switches;
    switches.autoDump = 0;
    CLgvEnvironment runEnv{prompter, env.settings, switches};

    CFileDocLink document(path);
    SSummarizedRun logfileRun;
    logfileRun.path = document.GetPath();
    logfileRun.runNumber = RunNumberOf(std::filesystem::path(path).filename().string());
    const auto failed = [&logfileRun, &prompter] {
        logfileRun.problem = prompter.TakeProblem();
        return std::vector<SSummarizedRun>{logfileRun};
    };

    CFile file;
    CLgvLogfileHolder holder(runEnv, MakeLogfile);
    if (!OpenDocumentFile(file, logfileRun.path, prompter) || holder.OpenFromArchive(&document, file) == nullptr)
        return failed();
    const std::unique_ptr<CLgvLogfile> logfile = holder.TakeLogfile();
    logfile->CountSessions(file);
    const int sessions = logfile->GetSessionCount();
    if (sessions < 1) {
        // Asking for the first run tells why there is none.
        (void)logfile->GoToSession(file, 0, EStep::Forward, "Compare Runs");
        return failed();
    }
    std::vector<SSummarizedRun> runs;
    for (int session = 1; session <= sessions && !StopRequested(control); ++session) {
        SSummarizedRun run = logfileRun;
        run.session = session;
        run.logfileHoldsSeveralRuns = sessions > 1;
        const bool opened = logfile->GoToSession(file, session - 1, EStep::Forward, "Compare Runs") == session;
        if (StopRequested(control))
            break; // a run cancelled while it loaded is no run that failed
        if (opened) {
            RepeatRememberedRepair(*logfile);
            SRunTimes slip;
            logfile->GetRunTimes(file, slip);
            run.summary = SummarizeRun(*logfile, slip);
            (void)prompter.TakeProblem(); // what an opened run said does not stop it being compared
        } else {
            run.problem = prompter.TakeProblem();
        }
        logfile->CloseSession();
        runs.push_back(std::move(run));
    }
    return runs;
}

// A logfile that brings the worker down (too little memory for a damaged length, say) is one problem
// among the runs, not the end of the comparison.
std::vector<SSummarizedRun> SummarizeLogfileSafely(const std::string& path, CLgvEnvironment& env,
                                                   const SSummaryControl& control)
{
    try {
        return SummarizeLogfile(path, env, control);
    } catch (const std::bad_alloc&) {
        SSummarizedRun run;
        run.path = CFileDocLink(path).GetPath();
        run.runNumber = RunNumberOf(std::filesystem::path(path).filename().string());
        run.problem = "Not enough memory to open this logfile.";
        return {run};
    }
}

// Run-number order: numbered runs first, then by file name and by the run within the logfile.
bool ComesBefore(const SSummarizedRun& a, const SSummarizedRun& b)
{
    const auto key = [](const SSummarizedRun& run) {
        return std::make_tuple(run.runNumber < 0, run.runNumber, std::filesystem::path(run.path).filename().string(),
                               run.session);
    };
    return key(a) < key(b);
}

} // namespace

std::string SSummarizedRun::Title() const
{
    std::string title =
        runNumber >= 1 ? "Run " + std::to_string(runNumber) : std::filesystem::path(path).stem().string();
    if (logfileHoldsSeveralRuns)
        title += ":" + std::to_string(session);
    return title;
}

std::vector<SSummarizedRun> SummarizeLogfiles(const std::vector<std::string>& paths, CLgvEnvironment& env,
                                              const SSummaryControl& control)
{
    std::vector<std::vector<SSummarizedRun>> perLogfile(paths.size());
    std::atomic<std::size_t> next = 0;
    std::mutex progressMutex;
    int done = 0;
    const int total = static_cast<int>(paths.size());
    const auto work = [&] {
        for (std::size_t index = next++; index < paths.size() && !StopRequested(control); index = next++) {
            perLogfile[index] = SummarizeLogfileSafely(paths[index], env, control);
            const std::lock_guard lock(progressMutex);
            ++done;
            if (control.progress)
                control.progress(done, total);
        }
    };
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(paths.size(), 1));
    {
        std::vector<std::jthread> threads;
        for (std::size_t n = 1; n < workers; ++n)
            threads.emplace_back(work);
        work();
    }
    std::vector<SSummarizedRun> runs;
    for (std::vector<SSummarizedRun>& logfileRuns : perLogfile)
        std::move(logfileRuns.begin(), logfileRuns.end(), std::back_inserter(runs));
    std::stable_sort(runs.begin(), runs.end(), ComesBefore);
    return runs;
}

} // namespace rlx
