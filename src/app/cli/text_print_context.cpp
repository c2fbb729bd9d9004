#include "app/cli/text_print_context.h"

#include <limits>
#include <ostream>

namespace rlx::cli {

CTextPrintContext::CTextPrintContext(std::ostream& out) : m_out(out)
{
    SetPage(std::numeric_limits<int>::max(), kCharactersPerLine, 1);
}

void CTextPrintContext::DrawText(int /*x*/, int /*y*/, std::string_view text)
{
    m_out << text << '\n';
}

} // namespace rlx::cli
