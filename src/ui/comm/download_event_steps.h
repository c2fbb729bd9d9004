#pragma once

#include "collect/event_choice.h"

#include <optional>
#include <string>

namespace rlx::ui {

// The two steps of a download that belong to the events: which event the downloaded runs go to (asked
// before the transfer) and the description the user gives the run (asked after it).
class CDownloadEventSteps {
public:
    virtual ~CDownloadEventSteps() = default;

    // The event the runs belong to, now the current one; none when the user cancelled, which ends the
    // download before it starts.
    [[nodiscard]] virtual std::optional<SCurrentEvent> ChooseEvent() = 0;
    // The run's description; empty for none.
    [[nodiscard]] virtual std::string AskRunDescription() = 0;
};

} // namespace rlx::ui
