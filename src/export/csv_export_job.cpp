/*
 * Runs one CSV export as a small state machine. Start opens the file and writes the logfile path.
 * Each Step call then moves from Header, which writes the channel names, to Rows, which writes
 * kRowsPerStep rows a call until the writer reports no more, and then closes the file through
 * Finish. The writer appends to the shared stream m_text, and Flush moves that text into the file
 * after every stage. A failed write goes through Fail, which closes the file and leaves the state
 * Closed.
 */
#include "export/csv_export_job.h"

#include "core/text.h"
#include "logfile/logfile.h"
#include "platform/paths.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

constexpr const char* kErrorCaption = "Export Error";

constexpr const char* kCompleteText =
    "Export Complete\n\nYour export file has been saved with a csv extension.  Double click on it to load it into "
    "Excel(TM).  Unless you changed the location, it should be located in the same 'My Runlogix' folder as the "
    "logfile.";

} // namespace

// m_text is declared before m_writer, so the stream is already constructed when the writer is
// given it; reordering those members would hand the writer an unconstructed stream.
CCsvExportJob::CCsvExportJob(CLgvLogfile& logfile, std::string logfilePath, CPrompter& prompter)
    : m_logfile(logfile), m_logfilePath(std::move(logfilePath)), m_prompter(prompter), m_writer(logfile, m_text)
{
}

bool CCsvExportJob::Start(const std::string& exportPath)
{
    // The comparison goes through IsSameFile, not a text compare, and a refusal leaves the state
    // Idle, so a later Step fails.
    if (IsSameFile(exportPath, m_logfilePath)) {
        m_prompter.Message(Sprintf("The export file can not be the logfile itself:\n%s\nPlease choose another name.",
                                   exportPath.c_str()),
                           kErrorCaption, EIcon::Error);
        return false;
    }
    if (!m_file.Open(exportPath, CFile::EMode::Create)) {
        m_prompter.Message(Sprintf("Error %d creating export file\n%s", m_file.LastError(), exportPath.c_str()),
                           kErrorCaption, EIcon::Error);
        return false;
    }
    m_writer.WritePathLine(m_logfilePath);
    if (!Flush())
        return false;
    // Start must succeed before Step is called; an Idle state falls to the invalid-state failure.
    m_state = EState::Header;
    return true;
}

CCsvExportJob::EStep CCsvExportJob::Step()
{
    switch (m_state) {
    case EState::Header:
        m_writer.WriteChannelNames();
        // The row count stays 0 until the first Rows step, which keeps StatusText from showing a
        // percent while only the header exists.
        m_rows = 0;
        m_total = m_logfile.GetRunLength();
        m_state = EState::Rows;
        return Flush() ? EStep::More : EStep::Failed;
    case EState::Rows:
        return WriteNextRows();
    case EState::Idle:
    case EState::Closed:
        break;
    }
    // Idle and Closed break out of the switch to here, so Step after completion, failure or before
    // Start reports an error instead of writing.
    return Fail("Invalid State Encountered", kErrorCaption);
}

CCsvExportJob::EStep CCsvExportJob::WriteNextRows()
{
    // The count rises before the write, so the percent covers this step's rows. With a run length
    // of 120 the steps show 41, 83 and then 125.
    m_rows += CCsvExport::kRowsPerStep;
    m_percent = m_total > 0 ? static_cast<int>(m_rows * 100 / m_total) : 100;
    const bool more = m_writer.WriteRows(CCsvExport::kRowsPerStep);
    if (!Flush())
        return EStep::Failed;
    if (more)
        return EStep::More;
    // The state is set before Finish, so a Step after the last rows, even a failed close, ends in
    // the invalid-state failure.
    m_state = EState::Closed;
    if (!Finish())
        return EStep::Failed;
    m_prompter.Message(kCompleteText, "Export Complete", EIcon::Information);
    return EStep::Complete;
}

bool CCsvExportJob::Finish()
{
    m_state = EState::Closed;
    // A file that was never opened, or was already closed by Fail, finishes without a message.
    if (!m_file.IsOpen())
        return true;
    const bool flushed = m_file.Flush();
    m_file.Close();
    if (!flushed)
        m_prompter.Message(Sprintf("Error %d closing export file\n%s", m_file.LastError(), m_file.Path().c_str()),
                           kErrorCaption, EIcon::Error);
    return flushed;
}

std::string CCsvExportJob::StatusText() const
{
    const std::string status = Sprintf("Exporting to: %s", m_file.Path().c_str());
    if (m_rows == 0)
        return status;
    return Sprintf("%s (%d%%)", status.c_str(), m_percent);
}

bool CCsvExportJob::Flush()
{
    // Moving the buffer out and resetting the stream leaves it empty, so no text is written to the
    // file twice.
    const std::string text = std::move(m_text).str();
    m_text.str({});
    if (m_file.Write(text.data(), text.size()))
        return true;
    (void)Fail(Sprintf("Error %d writing export file\n%s\n%s", m_file.LastError(), m_file.LastErrorText().c_str(),
                       m_file.Path().c_str()),
               kErrorCaption);
    return false;
}

CCsvExportJob::EStep CCsvExportJob::Fail(std::string_view text, std::string_view caption)
{
    m_prompter.Message(text, caption, EIcon::Error);
    m_state = EState::Closed;
    m_file.Close();
    return EStep::Failed;
}

} // namespace rlx
