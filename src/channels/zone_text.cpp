/*
 * Converts a channel display record's zone and band between numbers and the text the property page
 * shows and takes. "auto", with blanks trimmed and in any case, stands for zone 0 and for a band
 * whose top is 0. The parse functions give none for text they refuse, and the default functions
 * bracket the values.
 */
#include "channels/zone_text.h"

#include "core/text.h"

namespace rlx {

namespace {

bool IsAuto(std::string_view text)
{
    return EqualsNoCase(TrimBlanks(text), kAutoText);
}

} // namespace

std::string ZoneText(int zone)
{
    return zone == 0 ? std::string(kAutoText) : std::to_string(zone);
}

std::optional<int> ParseZoneText(std::string_view text)
{
    if (IsAuto(text))
        return 0;
    return ParseWholeNumber(text, 1, kMaxZoneNumber);
}

std::string BandText(SBand band)
{
    // Only the top decides "auto", so {20, 0} shows as "auto" and parses back as {0, 0}.
    return band.top == 0 ? std::string(kAutoText) : Sprintf("%d-%d", band.bottom, band.top);
}

std::optional<SBand> ParseBandText(std::string_view text)
{
    if (IsAuto(text))
        return SBand{};
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> bottom = ParseWholeNumber(text.substr(0, dash), 0, kMaxBandPercent);
    const std::optional<int> top = ParseWholeNumber(text.substr(dash + 1), 0, kMaxBandPercent);
    if (!bottom || !top)
        return std::nullopt;
    return SBand{*bottom, *top};
}

std::string DefaultZoneText(int zone)
{
    return Sprintf("(%d)", zone);
}

std::string DefaultBandText(SBand band)
{
    return Sprintf("(%d-%d)", band.bottom, band.top);
}

} // namespace rlx
