#pragma once

#include "collect/event_choice.h"
#include "platform/clock.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace rlx {
class CFileSystem;
class CPrompter;
} // namespace rlx

namespace rlx::ui {

class CEventTreeWidget;

// "Copy Logfiles from SD Card": the event the runs of a card are filed under, an existing one or a new
// one typed into the box that starts with today's date.
class CCopyEventBrowser final : public QDialog {
    Q_OBJECT

public:
    CCopyEventBrowser(CFileSystem& files, CPrompter& prompter, const std::string& dataRoot,
                      const SCurrentEvent& current, const SLocalTime& today, QWidget* parent = nullptr);

    // The event chosen; none after Cancel.
    [[nodiscard]] const std::optional<SEventChoice>& Choice() const { return m_choice; }
    [[nodiscard]] CEventTreeWidget& Tree() const { return *m_tree; }
    [[nodiscard]] QLineEdit& NewEventBox() const { return *m_newEvent; }

    void OnCopyIntoSelected();
    void OnCopyIntoNew();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPrompter& m_prompter;
    std::string m_currentDescription;
    SLocalTime m_today;
    CEventTreeWidget* m_tree;
    QLineEdit* m_newEvent;
    bool m_newEventFocusedBefore = false;
    std::optional<SEventChoice> m_choice;
};

} // namespace rlx::ui
