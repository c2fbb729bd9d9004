#include "channels/derived_pass.h"

#include "core/text.h"
#include "platform/prompter.h"

#include <algorithm>
#include <limits>

namespace rlx {

std::int32_t CPassReader::ReadAfresh(std::int64_t baseIndex)
{
    if (m_channel == nullptr)
        return 0;
    if (m_holdsSamples)
        return Held(baseIndex);
    m_cursor.emplace(*m_channel, static_cast<int>(baseIndex), m_channel->UsesFiltered());
    m_cursorNext = baseIndex + 1;
    return NextFromCursor();
}

std::int32_t CPassReader::Held(std::int64_t baseIndex)
{
    if (baseIndex < m_heldFrom || baseIndex >= m_heldUntil) {
        const auto index = static_cast<int>(baseIndex);
        const bool inRun = baseIndex <= m_channel->GetLogfile().GetRunLength();
        m_held = inRun ? m_channel->PeekSample(index, m_channel->UsesFiltered()) : 0;
        m_heldFrom = baseIndex;
        // One value serves the whole run of a single-value channel, and 0 the rest of the run of one whose
        // samples end before it does (a damaged recording may last hours longer than its samples).
        m_heldUntil = m_channel->IsContinuous() && !PastStoredSamples(index) ? m_channel->NextIndex(index)
                                                                             : std::numeric_limits<std::int64_t>::max();
    }
    return m_held;
}

std::int64_t CPassReader::ZeroFrom(std::int64_t lastIndex) const
{
    if (m_channel == nullptr)
        return 0;
    const auto past = [this](std::int64_t baseIndex) { return PastStoredSamples(static_cast<int>(baseIndex)); };
    if (!m_channel->IsContinuous() || m_channel->GetShift() != 0 || lastIndex < 0 || !past(lastIndex))
        return lastIndex + 1;
    // Storage indexes grow with base indexes: the first base index past the stored samples, by halving.
    std::int64_t low = 0;
    std::int64_t high = lastIndex;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (past(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

bool CPassReader::PastStoredSamples(int baseIndex) const
{
    // Storage indexes grow with base indexes, and past both arrays a read finds no sample in either.
    const int wantedFiltered = m_channel->UsesFiltered() ? m_channel->GetStoredCount(true) : 0;
    return m_channel->ToStorageIndex(baseIndex) >= std::max(m_channel->GetStoredCount(false), wantedFiltered);
}

void CPassWriter::Flush()
{
    if (m_count > 0)
        m_channel->AddSamples(std::span(m_values).first(m_count), false, std::span(m_indexes).first(m_count));
    m_count = 0;
}

void CPassWriter::PutEach(std::int64_t first, std::int64_t last, std::int64_t step, std::int32_t value)
{
    if (!Exists() || first > last)
        return;
    Flush();
    m_channel->AddRepeatedSamples(value, static_cast<std::size_t>((last - first) / step + 1), false,
                                  static_cast<int>(first), static_cast<int>(step));
}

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

void CPassProgress::SkipSteps(std::int64_t first, std::int64_t step)
{
    // Only the base indexes where a tenth is crossed, each rounded up to the pass's next step.
    for (std::int64_t t = first; m_nextText <= m_lastIndex; t += step) {
        t = std::max(t, FirstStepFrom(m_nextText, step));
        if (t > m_lastIndex)
            break;
        At(t);
    }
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
