#pragma once

#include "export/csv_export.h"
#include "platform/file.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace rlx {

class CLgvLogfile;
class CPrompter;

// One export of the open run to a comma-separated file, done in steps so that a window can show
// progress and stop between them: the file is made and the logfile's path written, the first step
// writes the channel names, every later one 50 rows. Each step's text reaches the file before the step
// counts as done; a failed write ends the export with its message and is never reported as complete.
// Stopped or failed, the export leaves the rows written so far in the file.
class CCsvExportJob {
public:
    enum class EStep {
        More,     // the next step writes more
        Complete, // the last row is written and "Export Complete" said
        Failed,   // the message said why
    };

    CCsvExportJob(CLgvLogfile& logfile, std::string logfilePath, CPrompter& prompter);

    // Makes (or empties) the export file and writes the logfile's path; false after the message. The
    // logfile itself is never taken as the export file.
    [[nodiscard]] bool Start(const std::string& exportPath);
    [[nodiscard]] EStep Step();
    // Pushes what was written to the disk and closes the file; false after the message.
    [[nodiscard]] bool Finish();

    // Rows written times 100 over the run length, as the export has always shown it: it passes 100 with
    // the last step. A run of length 0 shows 100.
    [[nodiscard]] int Percent() const { return m_percent; }
    [[nodiscard]] std::int64_t RowsWritten() const { return m_rows; }
    // "Exporting to: <file>", with " (n%)" once rows are being written.
    [[nodiscard]] std::string StatusText() const;
    [[nodiscard]] const std::string& ExportPath() const { return m_file.Path(); }

private:
    enum class EState { Idle, Header, Rows, Closed };

    // Sends what the writer produced to the file; false after the message.
    [[nodiscard]] bool Flush();
    [[nodiscard]] EStep WriteNextRows();
    EStep Fail(std::string_view text, std::string_view caption);

    CLgvLogfile& m_logfile;
    std::string m_logfilePath;
    CPrompter& m_prompter;
    std::ostringstream m_text;
    CCsvExport m_writer;
    CFile m_file;
    EState m_state = EState::Idle;
    std::int64_t m_rows = 0;
    std::int64_t m_total = 0;
    int m_percent = 0;
};

} // namespace rlx
