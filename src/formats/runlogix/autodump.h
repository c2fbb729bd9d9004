#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace rlx {

class CPrompter;

// The trace file of a logfile: its path followed by " DUMP.TXT".
[[nodiscard]] std::string AutodumpPathOf(std::string_view logfilePath);

// Appends the trace line of one record: identifier, length, the data bytes padded to 8 columns, then what
// the record is.
void AppendTraceLine(std::string& out, const SCanRecord& record);

// A text trace of every record the sample pass reads, for looking into a logfile by hand. It only writes
// text; a file error is told to the user and the trace ends while decoding goes on.
class CAutodump {
public:
    // Creates (or replaces) the trace file of the logfile and writes its first line.
    [[nodiscard]] bool Create(std::string_view logfilePath, CPrompter& prompter);
    [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }
    void Trace(const SCanRecord& record);
    // Flushes and closes the file; false, after telling the user, when that or an earlier write failed.
    [[nodiscard]] bool Close(CPrompter& prompter);

private:
    struct SCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Write(const std::string& text);

    std::unique_ptr<std::FILE, SCloser> m_file;
    std::string m_path;
    std::string m_line;
    int m_writeError = 0;
};

} // namespace rlx
