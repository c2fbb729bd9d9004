/*
 * Gathers characters into a line and passes each complete line to the terminal through
 * SystemTextToUtf8. A newline ends a line; sync and the destructor pass any unfinished line as
 * well.
 */
#include "app/cli/terminal_lines.h"

#include "core/windows_1252.h"

namespace rlx::cli {

CTerminalLines::~CTerminalLines()
{
    PassLine();
}

CTerminalLines::int_type CTerminalLines::overflow(int_type c)
{
    // EOF is not stored; not_eof reports success, as streambuf requires.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    m_line.push_back(traits_type::to_char_type(c));
    if (c == '\n')
        PassLine();
    return c;
}

int CTerminalLines::sync()
{
    PassLine();
    return m_terminal.flush() ? 0 : -1;
}

void CTerminalLines::PassLine()
{
    if (m_line.empty())
        return;
    m_terminal << SystemTextToUtf8(m_line);
    m_line.clear();
}

} // namespace rlx::cli
