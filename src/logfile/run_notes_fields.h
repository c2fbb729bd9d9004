#pragma once

#include "logfile/run_notes_layout.h"

#include <optional>
#include <span>
#include <string_view>

namespace rlx {

// A field of the run notes under the name the notes sheet shows it with ("E.T. 1320"); the free text
// is "Notes".
struct SNamedRunNotesField {
    std::string_view name;
    SRunNotesField field;
};

[[nodiscard]] std::span<const SNamedRunNotesField> NamedRunNotesFields();

// The field of that name, compared without regard to case.
[[nodiscard]] std::optional<SRunNotesField> FindRunNotesField(std::string_view name);

} // namespace rlx
