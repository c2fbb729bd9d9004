/*
 * Builds the event browser: a tree of events and their logfiles beside a column of buttons, each
 * wired to a handler that reads the tree's selection. Open, Overlay and the browse button go
 * through Choose, which records the choice and, for a run, its path, then accepts the dialog.
 * Compare does the same with an event folder. Edit and Delete change files through the collect
 * functions and then bring the tree in line: they update or remove the selected entry, or read
 * every event again after a dash event is renamed. Choice and ChosenPath hold the result once the
 * dialog is accepted; after Cancel, Choice keeps its Cancel default.
 */
#include "ui/collect/event_browser.h"

#include "collect/event_edit.h"
#include "platform/prompter.h"
#include "ui/collect/event_name_dialog.h"
#include "ui/collect/event_tree_widget.h"
#include "ui/collect/run_renumber_box.h"
#include "ui/qt_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

// Caption of every warning this dialog shows; the Help message carries its own caption.
constexpr const char* kCaption = "EventBrowser";
// Shown by Open, Overlay and Delete when nothing usable is selected; Delete reuses the open
// wording.
constexpr const char* kNothingToOpen = "No logfile [run] selected.\n\nPlease select a logfile or cancel!";

// Creates a push button owned by owner and appends it to layout. It returns the button so the
// caller can connect its clicked signal at once.
QPushButton* AddButton(QBoxLayout& layout, QWidget& owner, const QString& text)
{
    auto* button = new QPushButton(text, &owner);
    layout.addWidget(button);
    return button;
}

} // namespace

CEventBrowser::CEventBrowser(CFileSystem& files, CPrompter& prompter, const std::string& dataRoot,
                             const std::string& currentEventPath, QWidget* parent)
    : QDialog(parent), m_files(files), m_prompter(prompter), m_dataRoot(dataRoot), m_currentEventPath(currentEventPath),
      m_tree(new CEventTreeWidget(this))
{
    setWindowTitle(tr("Open Logfile by Browsing Events"));
    auto* buttons = new QVBoxLayout;
    connect(AddButton(*buttons, *this, tr("Open")), &QPushButton::clicked, this, &CEventBrowser::OnOpen);
    connect(AddButton(*buttons, *this, tr("Overlay")), &QPushButton::clicked, this, &CEventBrowser::OnOverlay);
    connect(AddButton(*buttons, *this, tr("Edit")), &QPushButton::clicked, this, &CEventBrowser::OnEdit);
    connect(AddButton(*buttons, *this, tr("Delete")), &QPushButton::clicked, this, &CEventBrowser::OnDelete);
    connect(AddButton(*buttons, *this, tr("Compare Runs")), &QPushButton::clicked, this, &CEventBrowser::OnCompare);
    // Browsing the computer needs no selection, so Choose accepts this choice before it looks at
    // the tree.
    connect(AddButton(*buttons, *this, tr("Browse computer for other logfiles...")), &QPushButton::clicked, this,
            [this] { Choose(EChoice::BrowseComputer); });
    // Cancel and Help, added after this stretch, sit at the bottom of the column; the other
    // buttons stay at the top in the order added.
    buttons->addStretch();
    connect(AddButton(*buttons, *this, tr("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(AddButton(*buttons, *this, tr("Help")), &QPushButton::clicked, this, [this] {
        m_prompter.Message("Each event is a folder of runs under My Runlogix.\n\nOpen shows the selected run; Overlay "
                           "shows it on top of the runs shown now.\nCompare Runs shows the runs of the selected "
                           "event side by side.\nEdit changes a run's number and comment, or the "
                           "name of a RunlogixDash event.\nDelete removes a run, or an event with all its runs.",
                           "Help", EIcon::Information);
    });
    // The tree takes all spare width (stretch 1), while the button column keeps its natural width.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    // A double click acts as Open. On an event entry, that expands the entry instead of closing
    // the dialog.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CEventBrowser::OnOpen);
    Refill();
}

void CEventBrowser::Refill()
{
    // Lists the events under m_dataRoot, with m_currentEventPath passed along, and shows them with
    // their logfiles (the true argument is withLogfiles).
    m_tree->Fill(ListEvents(m_files, m_dataRoot, m_currentEventPath), true);
}

void CEventBrowser::TellNothingSelected(const char* text)
{
    m_prompter.Message(text, kCaption, EIcon::Warning);
}

void CEventBrowser::Choose(EChoice choice)
{
    // BrowseComputer ignores the selection and leaves m_chosenPath as it was.
    if (choice == EChoice::BrowseComputer) {
        m_choice = choice;
        accept();
        return;
    }
    const SEventItem* item = m_tree->Selected();
    // Null covers both no selection and the "My Runlogix" root, which carries no item.
    if (item == nullptr) {
        TellNothingSelected(kNothingToOpen);
        return;
    }
    // An event entry is expanded rather than chosen, so the dialog stays open for a run to be
    // picked.
    if (!item->isLogfile) {
        m_tree->currentItem()->setExpanded(true);
        return;
    }
    m_choice = choice;
    m_chosenPath = item->Path();
    accept();
}

void CEventBrowser::OnCompare()
{
    const SEventItem* item = m_tree->Selected();
    if (item == nullptr) {
        TellNothingSelected("No event selected.\n\nPlease select an event, or one of its runs, to compare its runs!");
        return;
    }
    m_choice = EChoice::Compare;
    // For a run, the folder of its event is used; for an event, its own path. So a run selected
    // inside an event compares every run of that event.
    m_chosenPath = item->isLogfile ? item->folder : item->Path();
    accept();
}

void CEventBrowser::OnEdit()
{
    // Edit works on the selected entry: a run gets the renumber box and a dash event the name
    // dialog. Any other event only gets a warning.
    const SEventItem* item = m_tree->Selected();
    if (item == nullptr) {
        TellNothingSelected("No logfile [run] selected.\n\nPlease select a logfile before editing!");
    } else if (item->isLogfile) {
        EditRun();
    } else if (item->isDashEvent) {
        EditDashEvent();
    } else {
        m_prompter.Message("You've selected an event, not a logfile.\n\nPlease select a logfile OR RunlogixDash events "
                           "before editing!",
                           kCaption, EIcon::Warning);
    }
}

void CEventBrowser::EditRun()
{
    // OnEdit calls this only after Selected returned a logfile, so the pointer is not null here.
    SEventItem& item = *m_tree->Selected();
    // A name outside the naming convention is refused before the box opens.
    if (!item.run.fitsConvention) {
        m_prompter.Message("This logfile does NOT fit the standard naming convention.\n\nTo edit this logfile name, "
                           "use the Windows Explorer.",
                           kCaption, EIcon::Warning);
        return;
    }
    CRunRenumberBox box(item.run.runNumber, ToQString(item.run.comment), this);
    // Places the box just under the selected entry: the bottom-left corner of the entry's
    // rectangle, mapped from viewport to screen coordinates.
    const QRect place = m_tree->visualItemRect(m_tree->currentItem());
    box.move(m_tree->viewport()->mapToGlobal(place.bottomLeft()));
    if (box.exec() != QDialog::Accepted)
        return;
    // Only a successful rename refreshes the entry; UpdateSelected then re-sorts it among its
    // siblings.
    if (RenameRunItem(m_files, m_prompter, item, box.RunNumber(), box.Comment().toStdString()))
        m_tree->UpdateSelected();
}

void CEventBrowser::EditDashEvent()
{
    SEventItem& item = *m_tree->Selected();
    // The dialog starts at the user part of the dash event's name. A cancelled or unchanged name
    // renames nothing.
    const QString userName = ToQString(DashEventUserName(item.name));
    CEventNameDialog dialog(userName, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Name() == userName)
        return;
    // The event's logfiles live in the renamed folder now: the tree is read again.
    if (RenameDashEventItem(m_files, m_prompter, item, dialog.Name().toStdString()))
        Refill();
}

void CEventBrowser::OnDelete()
{
    const SEventItem* item = m_tree->Selected();
    if (item == nullptr) {
        TellNothingSelected(kNothingToOpen);
        return;
    }
    // A logfile is deleted on its own; any other selected entry goes to DeleteEventItem.
    const bool deleted =
        item->isLogfile ? DeleteLogfileItem(m_files, m_prompter, *item) : DeleteEventItem(m_files, m_prompter, *item);
    // The entry leaves the tree only when the deletion reports success, so a refused or failed
    // delete keeps it shown.
    if (deleted)
        m_tree->RemoveSelected();
}

} // namespace rlx::ui
