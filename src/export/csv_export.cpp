/*
 * Writes a logfile's run as CSV text: a path line, a names line that also resets each channel's
 * export cursor, then rows in steps until a row has no valid value. ExportRun drives those steps
 * in a loop.
 */
#include "export/csv_export.h"

#include "channels/channel.h"
#include "logfile/logfile.h"

#include <ostream>

namespace rlx {

namespace {

constexpr std::string_view kLineEnd = ";\r\n";

} // namespace

CCsvExport::CCsvExport(CLgvLogfile& logfile, std::ostream& out) : m_logfile(logfile), m_out(out) {}

void CCsvExport::WritePathLine(std::string_view logfilePath)
{
    m_out << logfilePath << kLineEnd;
}

void CCsvExport::WriteChannelNames()
{
    const auto& channels = m_logfile.GetChannels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        channels[i]->ResetExportCursor();
        // The last name ends the line with ";\r\n", the others with a comma.
        m_out << channels[i]->GetName() << (i + 1 == channels.size() ? kLineEnd : ",");
    }
}

bool CCsvExport::WriteRows(int count)
{
    const auto& channels = m_logfile.GetChannels();
    for (int row = 0; row < count; ++row) {
        m_row.clear();
        bool anyValid = false;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // Each channel appends its value to m_row and is told whether it is the last; the row
            // is then sent in one write.
            if (channels[i]->ExportValue(m_row, i + 1 == channels.size()))
                anyValid = true;
        }
        m_out << m_row;
        if (!anyValid)
            return false;
    }
    return true;
}

bool ExportRun(CLgvLogfile& logfile, std::string_view logfilePath, std::ostream& out)
{
    CCsvExport csv(logfile, out);
    csv.WritePathLine(logfilePath);
    csv.WriteChannelNames();
    // A stream that failed takes no more rows.
    while (out && csv.WriteRows(CCsvExport::kRowsPerStep)) {
    }
    return static_cast<bool>(out.flush());
}

} // namespace rlx
