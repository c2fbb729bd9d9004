#pragma once

#include "comm/hardware_link.h"

class QWidget;

namespace rlx::ui {

// The configuration copy's transfers, each in the download window, on the port the settings name.
class CDialogHardwareLink final : public CHardwareLink {
public:
    CDialogHardwareLink(CLgvEnvironment& env, QWidget* parent) : m_env(env), m_parent(parent) {}

private:
    [[nodiscard]] bool Transfer(SDownloadJob job) override;

    CLgvEnvironment& m_env;
    QWidget* m_parent;
};

} // namespace rlx::ui
