#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace rlx::cli {

// Messages on their way to the terminal, which reads UTF-8: a message may carry a channel name, a unit
// or a note as the logfile holds it (Windows-1252) or a file name made on an older system. Each line
// reaches the terminal as it is when it is UTF-8 already, and read as Windows-1252 when it is not.
class CTerminalLines final : public std::streambuf {
public:
    explicit CTerminalLines(std::ostream& terminal) : m_terminal(terminal) {}
    ~CTerminalLines() override;
    CTerminalLines(const CTerminalLines&) = delete;
    CTerminalLines& operator=(const CTerminalLines&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void PassLine();

    std::ostream& m_terminal;
    std::string m_line;
};

} // namespace rlx::cli
