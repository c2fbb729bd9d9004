#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace rlx {

class CLgvLogfile;

// Writes the open run of a logfile as comma-separated text: the logfile's path, the channel names, then
// one row per base position with every channel's value, each line ending in ";\r\n". The rows are written
// in steps, so that a caller can show progress and stop between them.
class CCsvExport {
public:
    // The step size the export dialog drives the rows in.
    static constexpr int kRowsPerStep = 50;

    CCsvExport(CLgvLogfile& logfile, std::ostream& out);

    // The logfile's full path.
    void WritePathLine(std::string_view logfilePath);
    // The channel names in channel-list order; every channel's export starts again at row 0.
    void WriteChannelNames();
    // Up to count rows. False once a row was written in which no channel had a value left: that row,
    // written with every channel's zero text, is the last.
    [[nodiscard]] bool WriteRows(int count);

private:
    CLgvLogfile& m_logfile;
    std::ostream& m_out;
    std::string m_row;
};

// The whole export in one go: path, names and the rows up to and including the all-zero row. False when
// the stream did not take all of it; errno then tells why.
[[nodiscard]] bool ExportRun(CLgvLogfile& logfile, std::string_view logfilePath, std::ostream& out);

} // namespace rlx
