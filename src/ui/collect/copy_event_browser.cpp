/*
 * A modal dialog in which a card copy picks where its runs go: an existing top-level event from
 * the tree, or a new event typed into a box that starts with today's date prefix. Each choice
 * stores an SEventChoice, holding the name and whether the event is new, and then accepts; Cancel
 * leaves the choice unset. An event filter on the box handles its first focus. It either moves the
 * focus to the tree for a recent current event, or selects the text that follows the date.
 */
#include "ui/collect/copy_event_browser.h"

#include "collect/event_tree.h"
#include "platform/prompter.h"
#include "ui/collect/event_tree_widget.h"
#include "ui/qt_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

namespace {

constexpr const char* kCaption = "SDCopyBrowser";

// Only the events right under the data folder take a card's runs: their names are their folders'.
std::vector<SEventItem> TopLevelEvents(std::vector<SEventItem> events)
{
    // Clearing the children leaves only the top level, so nothing below an event can be picked as
    // a destination.
    for (SEventItem& event : events)
        event.children.clear();
    return events;
}

} // namespace

CCopyEventBrowser::CCopyEventBrowser(CFileSystem& files, CPrompter& prompter, const std::string& dataRoot,
                                     const SCurrentEvent& current, const SLocalTime& today, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_currentDescription(current.description), m_today(today),
      m_tree(new CEventTreeWidget(this)),
      m_newEvent(new QLineEdit(ToQString(DatePrefix(today) + "Type New Event Name Here"), this))
{
    setWindowTitle(tr("Copy Logfiles from SD Card"));
    m_tree->Fill(TopLevelEvents(ListEvents(files, dataRoot, current.path)), false);
    auto* intoSelected = new QPushButton(tr("Copy into Selected Event"), this);
    auto* intoNew = new QPushButton(tr("Copy into New Event"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(intoSelected, &QPushButton::clicked, this, &CCopyEventBrowser::OnCopyIntoSelected);
    connect(intoNew, &QPushButton::clicked, this, &CCopyEventBrowser::OnCopyIntoNew);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in the box acts as Copy into New Event, and a double-click in the tree acts as Copy
    // into Selected Event.
    connect(m_newEvent, &QLineEdit::returnPressed, this, &CCopyEventBrowser::OnCopyIntoNew);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CCopyEventBrowser::OnCopyIntoSelected);

    auto* newEvent = new QHBoxLayout;
    newEvent->addWidget(new QLabel(tr("New event:"), this));
    newEvent->addWidget(m_newEvent, 1);
    newEvent->addWidget(intoNew);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(intoSelected);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(newEvent);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    m_newEvent->installEventFilter(this);
    // The box comes first, so it is what gets the focus when the browser opens.
    setTabOrder(m_newEvent, m_tree);
    m_newEvent->setFocus();
}

bool CCopyEventBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_newEvent || event->type() != QEvent::FocusIn)
        return QDialog::eventFilter(watched, event);
    // Only the first focus-in may send the focus to the tree; every later one selects the text
    // after the date.
    const bool first = !m_newEventFocusedBefore;
    m_newEventFocusedBefore = true;
    // Still at the event of the last days: the racer most likely goes on with it.
    if (first && m_tree->HasCurrentEvent() && IsRecentEvent(m_currentDescription, m_today)) {
        // The call is queued, so the focus moves only after this FocusIn has been delivered.
        QMetaObject::invokeMethod(m_tree, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        // Returning false lets the box still receive its own FocusIn.
        return false;
    }
    // Typing replaces what follows the date.
    const int dateLength = static_cast<int>(DatePrefix(m_today).size());
    // The call is queued, so the selection is set after the line edit's own focus-in handling. For
    // example, with a date prefix of 11 characters the selection runs from 11 to the end and the
    // date stays untouched.
    QMetaObject::invokeMethod(
        m_newEvent, [this, dateLength] { m_newEvent->setSelection(dateLength, m_newEvent->text().size()); },
        Qt::QueuedConnection);
    return false;
}

void CCopyEventBrowser::OnCopyIntoSelected()
{
    const SEventItem* item = m_tree->Selected();
    // No selection, or a logfile row, is refused with a message, and the dialog stays open.
    if (item == nullptr || item->isLogfile) {
        m_prompter.Message("No event selected.\n\nPlease select an event, create a new event, or cancel!", kCaption,
                           EIcon::Warning);
        return;
    }
    // false marks the event as one that already exists.
    m_choice = SEventChoice{item->name, false};
    accept();
}

void CCopyEventBrowser::OnCopyIntoNew()
{
    const std::string name = m_newEvent->text().toStdString();
    // A name with a problem gets its message, and the dialog stays open so the name can be
    // corrected.
    if (const std::optional<std::string> problem = EventNameProblem(name)) {
        m_prompter.Message(*problem, kCaption, EIcon::Warning);
        return;
    }
    m_choice = SEventChoice{name, true};
    accept();
}

} // namespace rlx::ui
