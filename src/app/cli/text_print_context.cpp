#include "app/cli/text_print_context.h"

#include "core/windows_1252.h"

#include <limits>
#include <ostream>

namespace rlx::cli {

CTextPrintContext::CTextPrintContext(std::ostream& out) : m_out(out)
{
    SetPage(std::numeric_limits<int>::max(), kCharactersPerLine, 1);
}

void CTextPrintContext::DrawText(int /*x*/, int /*y*/, std::string_view text)
{
    // The notes are the logfile's Windows-1252 text; the terminal reads Unicode.
    m_out << Windows1252ToUtf8(text) << '\n';
}

} // namespace rlx::cli
