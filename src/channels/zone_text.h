#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rlx {

// The zone and band of a channel's display record as the property page shows and takes them: "auto" for
// the automatic choice, a zone number, a band "bottom-top" in percent of the zone height.

inline constexpr std::string_view kAutoText = "auto";
inline constexpr int kMaxZoneNumber = 99;
inline constexpr int kMaxBandPercent = 100;

inline constexpr std::string_view kZoneRefusal =
    "Zone should be 'auto' or a whole number from 1 to 99.\nZone has been changed to 'auto'.";
inline constexpr std::string_view kSubzoneRefusal =
    "Subzone should be 'auto' or a range such as '0-100'.\nSubZone has been changed to 'auto'.";

// "auto" for zone 0.
[[nodiscard]] std::string ZoneText(int zone);
// "auto" in any case gives 0; a whole number from 1 to 99 itself; anything else none.
[[nodiscard]] std::optional<int> ParseZoneText(std::string_view text);

struct SBand {
    int bottom = 0; // subzonebottom
    int top = 0;    // subzonetop; 0 is automatic

    bool operator==(const SBand&) const = default;
};

// "auto" when the top is automatic, otherwise "bottom-top".
[[nodiscard]] std::string BandText(SBand band);
// "auto" in any case gives both edges 0; two whole numbers from 0 to 100 joined by "-", the lower edge
// first, give the band; anything else none.
[[nodiscard]] std::optional<SBand> ParseBandText(std::string_view text);

// The defaults shown beside the edits: "(6)" and "(0-100)".
[[nodiscard]] std::string DefaultZoneText(int zone);
[[nodiscard]] std::string DefaultBandText(SBand band);

} // namespace rlx
