/*
 * Downloads a logger over a serial line. A CDownload writes into a temporary file through a
 * termios port, and that file is copied to the output only when the transfer completed. Questions
 * during the transfer are answered by a fixed-answer prompter. The download dialog's status and
 * progress become lines on the error stream through CConsoleDownloadView.
 */
#include "app/cli/answering_prompter.h"
#include "app/cli/commands.h"

#include "comm/download.h"
#include "comm/transfer_runner.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/termios_serial_port.h"

#include <cerrno>
#include <ostream>

namespace rlx::cli {

namespace {

constexpr int kProgressStep = 10;

// The download dialog's status line and progress bar as lines on the error stream.
class CConsoleDownloadView final : public CDownloadView {
public:
    explicit CConsoleDownloadView(std::ostream& err) : m_err(err) {}

    void ShowStatus(std::string_view text) override { m_err << text << '\n'; }
    void ShowProgress(int percent) override
    {
        // Only a new tenth is printed: reports of 0, 5, 10 and 15 print 0% and 10%, because 5/10
        // and 15/10 fall in tenths already shown.
        if (percent / kProgressStep == m_shownStep)
            return;
        m_shownStep = percent / kProgressStep;
        m_err << percent << "%\n";
    }

private:
    std::ostream& m_err;
    // Starts at -1 so that the first report always prints.
    int m_shownStep = -1;
};

} // namespace

int RunDownload(const SDownloadOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err)
{
    // Checked before any transfer, so an existing file is never opened or replaced.
    if (FileExists(options.output)) {
        err << "download: " << options.output << " exists; name a new file\n";
        return kExitUsage;
    }
    // Without --yes a question about retrying gives up, so that a dead line never keeps it busy.
    CAnsweringPrompter prompter(env.prompter, options.retry ? EAnswer::Retry : EAnswer::Cancel);
    CLgvEnvironment commandEnv{prompter, env.settings, env.switches};
    // The adapter's device path comes from the settings' communications usbadapterdevice entry,
    // empty when absent.
    CTermiosSerialPort port(env.settings.GetString("communications", "usbadapterdevice", ""));
    CConsoleDownloadView view(err);
    SDownloadJob job;
    job.portName = options.port;
    job.temporaryPath = DownloadTemporaryPath();
    // A baud of 0 leaves the job's own baud in place.
    if (options.baud != 0)
        job.baud = options.baud;
    CDownload download(port, commandEnv, view, job);
    const CDownload::EResult result = RunTransfer(download, port);
    // The download is closed whatever the result, before the result is looked at.
    download.Close();
    if (result != CDownload::EResult::Completed) {
        // Whatever arrived is kept in the temporary file and named, so a partial download can
        // still be recovered by hand.
        if (FileExists(job.temporaryPath))
            err << "download: what was received is left in " << job.temporaryPath << '\n';
        return kExitFailed;
    }
    // The copy refuses to overwrite, which also covers an output file that appeared during the
    // download.
    if (!CopyFileNoOverwrite(job.temporaryPath, options.output)) {
        // errno is read right after the failed copy, before any other call could change it.
        prompter.Message(Sprintf("Error %d copying temporary file from\n%s\nto\n%s\nData will be left in\n%s", errno,
                                 job.temporaryPath.c_str(), options.output.c_str(), job.temporaryPath.c_str()),
                         "Download Error", EIcon::Error);
        return kExitFailed;
    }
    out << options.output << '\n';
    return kExitOk;
}

} // namespace rlx::cli
