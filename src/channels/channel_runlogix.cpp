/*
 * Builds the Runlogix RPM channel from the millisecond-spaced integer channel plus the
 * pulse-frequency part, and formats Runlogix switches by their configured state names. FormatBool
 * always asks FormatState for the long form, so the labels given to SetStateLabels decide what a
 * switch shows wherever the compact mark is not asked for.
 */
#include "channels/channel_runlogix.h"

#include "channels/format_width.h"

#include <utility>

namespace rlx {

CLgvChannelRunlogixFreqVarRate::CLgvChannelRunlogixFreqVarRate(std::int32_t id, std::int32_t sampleType,
                                                               std::string name, std::string typeKey, CLgvRun& logfile,
                                                               bool present, bool recorded, std::int32_t reserved,
                                                               std::string key, double pulsesPerRev)
    : CLgvChannelRunlogixIntVarRate(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded,
                                    reserved, std::move(key)),
      CLgvChannelIsFrequency(*this, pulsesPerRev)
{
}

std::string CLgvChannelRunlogixBoolVarRate::FormatBool(int width, std::int32_t value) const
{
    return FormatState(width, value, false);
}

std::string CLgvChannelRunlogixBoolVarRate::FormatState(int width, std::int32_t value, bool compact) const
{
    if (compact)
        return FormatCompact(width, value);
    // Any nonzero value counts as on.
    return FitToWidth(value != 0 ? m_onText : m_offText, width);
}

void CLgvChannelRunlogixBoolVarRate::SetStateLabels(std::string offText, std::string onText)
{
    m_offText = std::move(offText);
    m_onText = std::move(onText);
}

} // namespace rlx
