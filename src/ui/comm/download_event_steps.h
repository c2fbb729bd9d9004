#pragma once

#include "comm/download_name.h"

#include <optional>
#include <string>

namespace rlx {
class CIniFile;
}

namespace rlx::ui {

// The two steps of a download that belong to the events: which event the downloaded runs go to (asked
// before the transfer) and the description the user gives the run (asked after it).
class CDownloadEventSteps {
public:
    virtual ~CDownloadEventSteps() = default;

    // The event the runs belong to; none when the user cancelled, which ends the download before it starts.
    [[nodiscard]] virtual std::optional<SDownloadEvent> ChooseEvent() = 0;
    // The run's description; empty for none.
    [[nodiscard]] virtual std::string AskRunDescription() = 0;
};

// The event steps without windows of their own: the current event as the settings hold it, never counted
// as chosen, and no run description.
class CCurrentEventSteps final : public CDownloadEventSteps {
public:
    explicit CCurrentEventSteps(const CIniFile& settings) : m_settings(settings) {}

    [[nodiscard]] std::optional<SDownloadEvent> ChooseEvent() override;
    [[nodiscard]] std::string AskRunDescription() override { return {}; }

private:
    const CIniFile& m_settings;
};

} // namespace rlx::ui
