#include "channels/derived_pass.h"

#include "core/text.h"
#include "platform/prompter.h"

#include <limits>

namespace rlx {

CPassProgress::CPassProgress(CPrompter& prompter, std::int64_t lastIndex) : m_prompter(prompter), m_lastIndex(lastIndex)
{
}

void CPassProgress::Start()
{
    m_prompter.Status("Processing Calculated Channels (0%)");
}

void CPassProgress::StartPass()
{
    m_shown = 0;
    m_nextText = m_lastIndex < 1 ? std::numeric_limits<std::int64_t>::max() : 0;
}

void CPassProgress::ShowTenth(std::int64_t baseIndex)
{
    const auto tenth = static_cast<int>(baseIndex * 10 / m_lastIndex);
    if (tenth > m_shown && tenth < 10) {
        m_shown = tenth;
        Show(tenth * 10);
    }
    // The first index at which the next tenth is crossed: index x 10 >= (tenth + 1) x lastIndex.
    m_nextText = (std::int64_t{m_shown + 1} * m_lastIndex + 9) / 10;
}

void CPassProgress::Finish()
{
    Show(100);
}

void CPassProgress::Show(int percent)
{
    m_prompter.Status(Sprintf("Processing Calculated Channels (%d%%)", percent));
}

} // namespace rlx
