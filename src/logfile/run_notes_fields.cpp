/*
 * Maps the names shown on the notes sheet to field positions in the run notes block through one
 * constant table. NamedRunNotesFields exposes the table in its order, and FindRunNotesField
 * searches it one entry at a time without regard to case.
 */
#include "logfile/run_notes_fields.h"

#include "core/text.h"

#include <algorithm>
#include <array>

namespace rlx {

namespace {

using namespace run_notes;

// Callers of NamedRunNotesFields see the fields in this order. Names must differ when case is
// ignored, because the search returns the first match.
constexpr std::array kNamedFields{
    SNamedRunNotesField{"Description", kDescription},
    SNamedRunNotesField{"Date", kDate},
    SNamedRunNotesField{"Time", kTime},
    SNamedRunNotesField{"Track", kTrack},
    SNamedRunNotesField{"Driver", kDriver},
    SNamedRunNotesField{"Notes", kNotesText},
    SNamedRunNotesField{"Run", kRun},
    SNamedRunNotesField{"Lane", kLane},
    SNamedRunNotesField{"Temp", kTemp},
    SNamedRunNotesField{"R.H.", kRelativeHumidity},
    SNamedRunNotesField{"Air Press", kAirPressure},
    SNamedRunNotesField{"Corr. Factor", kCorrectionFactor},
    SNamedRunNotesField{"Dens. Altd", kDensityAltitude},
    SNamedRunNotesField{"ADR", kAdr},
    SNamedRunNotesField{"Dew Point", kDewPoint},
    SNamedRunNotesField{"Dial In", kDialIn},
    SNamedRunNotesField{"React. Time", kReactionTime},
    SNamedRunNotesField{"E.T. 60", kEt60},
    SNamedRunNotesField{"E.T. 330", kEt330},
    SNamedRunNotesField{"E.T. 660", kEt660},
    SNamedRunNotesField{"E.T. 1000", kEt1000},
    SNamedRunNotesField{"E.T. 1320", kEt1320},
    SNamedRunNotesField{"MPH at 660", kMph660},
    SNamedRunNotesField{"MPH at 1320", kMph1320},
    SNamedRunNotesField{"Jetting", kJetting},
    SNamedRunNotesField{"Timing", kTiming},
};

} // namespace

std::span<const SNamedRunNotesField> NamedRunNotesFields()
{
    return kNamedFields;
}

// For example, "e.t. 1320" finds kEt1320, offset 2551 and width 16; a name not in the table
// returns nullopt.
std::optional<SRunNotesField> FindRunNotesField(std::string_view name)
{
    // A linear scan over the 26 entries is used.
    const auto found = std::find_if(kNamedFields.begin(), kNamedFields.end(), [name](const SNamedRunNotesField& named) {
        return EqualsNoCase(named.name, name);
    });
    if (found == kNamedFields.end())
        return std::nullopt;
    return found->field;
}

} // namespace rlx
