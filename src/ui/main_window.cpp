/*
 * Hosts the program's main window: a stacked area that shows the active document's frame or a
 * placeholder page, a toolbar, and two menu sets that are swapped when a document frame comes and
 * goes. Every command from menus, toolbar or PostCommand goes through RunCommand. RunCommand
 * offers it in turn to the documents, the channel property commands and the legacy hardware
 * commands, and finally to the window's own handling. After each command, and whenever a menu
 * opens, the enabled and checked states of the shown actions are worked out again from the same
 * handlers. Logfiles arrive from the open dialog, the recent-file list, dropped files and
 * hand-over, and all of them go through OpenPaths. On close, the window's normal placement is
 * saved for the next start.
 */
#include "ui/main_window.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/recent_file_list.h"
#include "core/text.h"
#include "core/window_placement.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "ui/about_box.h"
#include "ui/collect/collect_controller.h"
#include "ui/doc_template.h"
#include "ui/property_commands.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/toolbar.h"
#include "ui/view_commands.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

// The icons are compiled into the ui library; naming its resources here keeps the linker from
// dropping them from the program. Qt's macro must be used outside any namespace.
static void InitIconResources()
{
    Q_INIT_RESOURCE(runlogix_icons);
    Q_INIT_RESOURCE(filter_pictures);
}

namespace rlx::ui {

namespace {

// This is the text that both help commands show in an information message.
constexpr const char* kHelpText = "For help with Runlogix, call Kestronix customer support at 555-0100,\n"
                                  "Monday to Friday, 8 AM to 5 PM.\n\n"
                                  "Answers to common questions and the newest software are on the\n"
                                  "Kestronix customer forum on the web:\n"
                                  "https://forum.kestronix.example";

// The commands the window answers itself when no document took them.
bool IsOwnCommand(ECommand command)
{
    // IsEnabled falls back to this list when no handler gives an answer, so these commands stay
    // enabled unless switched off by default.
    switch (command) {
    case ECommand::OpenLogfile:
    case ECommand::Exit:
    case ECommand::About:
    case ECommand::HelpReference:
    case ECommand::SoftwareUpdates:
    case ECommand::ShowToolbar:
    case ECommand::ShowStatusBar:
        return true;
    default:
        return false;
    }
}

// The logfiles among dropped files.
QStringList DroppedLogfiles(const QMimeData& data)
{
    // Only local files ending in ".log", in any letter case, count; other URLs are dropped without
    // notice.
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".log"), Qt::CaseInsensitive))
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool IsOnAScreen(const QRect& rect)
{
    // A saved rectangle counts when it overlaps the available area of any screen, even only in
    // part.
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&rect](const QScreen* screen) { return screen->availableGeometry().intersects(rect); });
}

QWidget* MakeNoDocumentPage(QWidget& parent)
{
    // The label is disabled, so its hint shows greyed out.
    auto* page = new QLabel(QObject::tr("Open a logfile with File > Open Logfile, or drop logfiles here."), &parent);
    page->setAlignment(Qt::AlignCenter);
    page->setEnabled(false);
    return page;
}

} // namespace

// The members are built in order because each one takes the earlier ones: property commands,
// collect controller and legacy hardware all work on the document template.
CMainWindow::CMainWindow(CLgvEnvironment& env, CLgvSettings& settings, COpenRequestStack& requests, QWidget* parent)
    : QMainWindow(parent), m_env(env), m_veltrixFeatures(env.switches.enableVeltrix != 0)
{
    InitIconResources();
    setWindowIcon(QIcon(QStringLiteral(":/runlogix.svg")));
    setAcceptDrops(true);

    m_frameArea = new QStackedWidget(this);
    m_noDocumentPage = MakeNoDocumentPage(*m_frameArea);
    m_frameArea->addWidget(m_noDocumentPage);
    setCentralWidget(m_frameArea);

    // CreateToolbar fills m_toolbarActions, which RefreshCommandStates walks together with the
    // shown menu set.
    m_toolbar = CreateToolbar(
        *this, m_veltrixFeatures, [this](ECommand command) { RunCommand(command); }, m_toolbarActions);
    addToolBar(m_toolbar);
    // The view in force shows as a pressed button.
    for (const SCommandAction& entry : m_toolbarActions)
        entry.action->setCheckable(ViewNameOf(entry.command).has_value());
    // Both menu sets are built up front; ShowMenus puts only one of them on the menu bar at a
    // time.
    m_mainMenus = MakeMenus(MainMenuSet(m_veltrixFeatures));
    m_documentMenus = MakeMenus(DocumentMenuSet(m_veltrixFeatures));
    statusBar()->showMessage(tr("Ready"));
    m_statusNote = new QLabel(this);
    statusBar()->addPermanentWidget(m_statusNote);
    // The note stays hidden until ShowStatusNote gets non-empty text.
    m_statusNote->hide();

    m_documents = std::make_unique<CLgvDocTemplate>(env, settings, requests, *this);
    m_propertyCommands = std::make_unique<CPropertyCommands>(env, *m_documents, *this,
                                                             [this](bool open) { SetChannelPropertySheetOpen(open); });
    m_collect = new CCollectController(env, *this, *m_documents,
                                       {[this] { return m_propertySheetOpen; }, [this] { OpenWithDialog(); }});
    m_legacyHardware = std::make_unique<CLegacyHardwareCommands>(
        env, *this, *m_collect, [this](const SFileChoice& choice) { return ChooseLogfileWithDialog(this, choice); },
        [this](const QString& path) { OpenPaths({path}, EOpenAs::Replacement); });
    // ShowMenus refreshes the command states, which asks every handler, so it comes after all of
    // them exist.
    ShowMenus(*m_mainMenus);
    UpdateTitle();
}

// Once m_documents is reset, RefreshCommandStates returns at once, so calls made while documents
// close touch no handler.
CMainWindow::~CMainWindow()
{
    // Documents that close on the way out still talk to a whole window.
    m_documents.reset();
}

std::unique_ptr<CCommandMenus> CMainWindow::MakeMenus(EMenuSet set)
{
    // The show toggles and the view commands are made checkable, so RefreshCommandStates can show
    // their state.
    auto menus = std::make_unique<CCommandMenus>(set, *this, [this](ECommand command) { RunCommand(command); });
    for (const SCommandAction& entry : menus->Actions()) {
        if (entry.command == ECommand::ShowToolbar || entry.command == ECommand::ShowStatusBar ||
            ViewNameOf(entry.command))
            entry.action->setCheckable(true);
    }
    // States are worked out again each time a menu opens, so they match the moment of opening.
    for (QMenu* menu : menus->Menus())
        connect(menu, &QMenu::aboutToShow, this, &CMainWindow::RefreshCommandStates);
    new CRecentFilesSection(*menus->RecentFilesMenu(), *menus->RecentFilesAnchor(), m_env.settings,
                            [this](const QString& path) { OpenRecentFile(path); });
    return menus;
}

void CMainWindow::ShowAtStart()
{
    // Where the desktop does not maximise the window, it still opens large enough for the graph.
    setGeometry(StartGeometry());
    // The geometry set first is what the window keeps where it is not maximised.
    showMaximized();
}

void CMainWindow::WatchMedia(CMediaSource& source)
{
    m_collect->WatchMedia(source);
}

void CMainWindow::PostCommand(ECommand command)
{
    // The queued call runs the command after the current event has finished, not inside the
    // caller.
    QMetaObject::invokeMethod(
        this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

void CMainWindow::RunCommand(ECommand command)
{
    // The first handler that takes the command ends the chain; legacy hardware also gets the
    // active document. States are refreshed whoever ran it.
    if (!m_documents->HandleCommand(command) && !m_propertyCommands->HandleCommand(command) &&
        !m_legacyHardware->Handle(command, m_documents->ActiveDocument()))
        RunOwnCommand(command);
    RefreshCommandStates();
}

void CMainWindow::RunOwnCommand(ECommand command)
{
    // Collection commands go to the collect controller ahead of the window's own cases.
    if (CCollectController::Handles(command)) {
        m_collect->RunCommand(command);
        return;
    }
    switch (command) {
    case ECommand::OpenLogfile:
        OpenWithDialog();
        break;
    case ECommand::Exit:
        close();
        break;
    case ECommand::About: {
        CAboutBox about(m_veltrixFeatures, this);
        about.exec();
        break;
    }
    case ECommand::HelpReference:
    case ECommand::SoftwareUpdates:
        m_env.prompter.Message(kHelpText, "Help", EIcon::Information);
        break;
    case ECommand::ShowToolbar:
        // Each of these two commands flips the current visibility.
        m_toolbar->setHidden(!m_toolbar->isHidden());
        break;
    case ECommand::ShowStatusBar:
        statusBar()->setHidden(!statusBar()->isHidden());
        break;
    default:
        // Commands whose features come later are disabled; one posted anyway does nothing.
        break;
    }
}

bool CMainWindow::IsEnabled(const SCommandAction& action) const
{
    // An action that is off by default stays off. Otherwise collection and property commands
    // answer for their own commands, then the documents, then legacy hardware; an empty optional
    // means no opinion, and the own-command list decides last.
    if (!action.enabledByDefault)
        return false;
    if (CCollectController::Handles(action.command))
        return m_collect->IsEnabled(action.command);
    if (CPropertyCommands::Handles(action.command))
        return m_propertyCommands->IsEnabled(action.command);
    std::optional<bool> enabled = m_documents->IsCommandEnabled(action.command);
    if (!enabled)
        enabled = m_legacyHardware->IsEnabled(action.command, m_documents->ActiveDocument());
    return enabled.value_or(IsOwnCommand(action.command));
}

void CMainWindow::RefreshCommandStates()
{
    // Closing documents may show the main menu while the window is going away.
    if (!m_documents)
        return;
    // Besides enabling, the toggles show whether toolbar and status bar are visible, and the view
    // commands show whether their view is in force.
    const auto refresh = [this](const SCommandAction& entry) {
        entry.action->setEnabled(IsEnabled(entry));
        if (entry.command == ECommand::ShowToolbar)
            entry.action->setChecked(!m_toolbar->isHidden());
        else if (entry.command == ECommand::ShowStatusBar)
            entry.action->setChecked(!statusBar()->isHidden());
        else if (ViewNameOf(entry.command))
            entry.action->setChecked(m_propertyCommands->IsViewInForce(entry.command));
    };
    // Only the shown set is refreshed, because ShowMenus keeps the hidden set's actions disabled.
    std::for_each(m_menusShown->Actions().begin(), m_menusShown->Actions().end(), refresh);
    std::for_each(m_toolbarActions.begin(), m_toolbarActions.end(), refresh);
}

void CMainWindow::ShowMenus(const CCommandMenus& menus)
{
    if (m_menusShown == &menus)
        return;
    // The hidden set's actions are switched off, so that its shortcuts never compete with the shown set's.
    const CCommandMenus& hidden = &menus == m_mainMenus.get() ? *m_documentMenus : *m_mainMenus;
    for (const SCommandAction& entry : hidden.Actions())
        entry.action->setEnabled(false);
    menuBar()->clear();
    for (QMenu* menu : menus.Menus())
        menuBar()->addMenu(menu);
    m_menusShown = &menus;
    RefreshCommandStates();
}

void CMainWindow::ShowFrame(QWidget* frame)
{
    if (frame) {
        // A frame is added to the stack the first time it is shown and reused afterwards.
        if (m_frameArea->indexOf(frame) < 0)
            m_frameArea->addWidget(frame);
        m_frameArea->setCurrentWidget(frame);
        ShowMenus(*m_documentMenus);
    } else {
        // With no frame, the placeholder page and the main menus come back.
        m_frameArea->setCurrentWidget(m_noDocumentPage);
        ShowMenus(*m_mainMenus);
    }
    RefreshCommandStates();
}

void CMainWindow::SetDocumentTitle(const QString& title)
{
    m_documentTitle = title;
    UpdateTitle();
}

void CMainWindow::UpdateTitle()
{
    const QString program = ToQString(ProgramTitle(m_veltrixFeatures));
    // The title reads "program - document", or just the program name when there is no document
    // title.
    setWindowTitle(m_documentTitle.isEmpty() ? program : QStringLiteral("%1 - %2").arg(program, m_documentTitle));
}

void CMainWindow::ShowStatusNote(const QString& note)
{
    m_statusNote->setText(note);
    // An empty note hides the label rather than leaving an empty box.
    m_statusNote->setVisible(!note.isEmpty());
}

void CMainWindow::AddRecentFile(const QString& path)
{
    // A settings file that cannot be written keeps the old list; the failure is in the debug output.
    (void)rlx::AddRecentFile(m_env.settings, m_env.prompter, path.toStdString());
}

void CMainWindow::ShowChannelProperties(const CLgvRun& run)
{
    m_propertyCommands->ShowChannelProperties(run);
}

void CMainWindow::OnHandOver(const QStringList& paths)
{
    // The minimised bit is cleared and the window raised and activated, so that the handed-over
    // files open in view, replacing the current ones.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    OpenPaths(paths, EOpenAs::Replacement);
}

void CMainWindow::OpenPaths(const QStringList& paths, EOpenAs openAs)
{
    if (paths.isEmpty())
        return;
    // While the channel property sheet is open, nothing opens at all; a warning is shown instead.
    if (m_propertySheetOpen) {
        m_env.prompter.Message("Please close the Channel Properties\nwindow before opening another logfile.",
                               "Open Logfile", EIcon::Warning);
        return;
    }
    // Paths open in the order given, each either replacing the current document or laid over it.
    for (const QString& path : paths) {
        if (openAs == EOpenAs::Replacement)
            m_documents->OpenPath(path);
        else
            m_documents->OpenPathAsOverlay(path);
    }
    RefreshCommandStates();
}

void CMainWindow::OpenWithDialog()
{
    // The dialog starts in the data folder and lists files ending in .log or .LOG; cancelling
    // gives an empty path, which opens nothing.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Logfile"), QString::fromStdString(DataFolder()),
                                                      tr("Logfile (*.log *.LOG)"));
    if (!path.isEmpty())
        OpenPaths({path}, EOpenAs::Overlay);
}

void CMainWindow::OpenRecentFile(const QString& path)
{
    // A file that still exists opens as an overlay; a missing one is taken off the list and
    // reported.
    if (QFileInfo::exists(path)) {
        OpenPaths({path}, EOpenAs::Overlay);
        return;
    }
    (void)RemoveRecentFile(m_env.settings, m_env.prompter, path.toStdString());
    m_env.prompter.Message(Sprintf("The logfile\n%s\nis no longer there, so it was taken off the list of recent "
                                   "files.",
                                   path.toStdString().c_str()),
                           "Open Logfile", EIcon::Warning);
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is only accepted when it carries at least one logfile, so other drops show as
    // refused.
    if (event->mimeData() && !DroppedLogfiles(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData())
        return;
    const QStringList paths = DroppedLogfiles(*event->mimeData());
    if (paths.isEmpty())
        return;
    // The drop is accepted only after logfiles were found in it; they open as overlays.
    event->acceptProposedAction();
    OpenPaths(paths, EOpenAs::Overlay);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // A copy under way ends between two files first; closing waits for it.
    if (m_collect->IsCopying()) {
        // Ignoring the event keeps the window open for this close request, after the copy was
        // asked to end.
        m_collect->CancelCopy();
        event->ignore();
        return;
    }
    // The placement is saved before the base class closes the window.
    RememberPlacement();
    QMainWindow::closeEvent(event);
}

QRect CMainWindow::StartGeometry() const
{
    // A saved placement is used only when it lies at least partly on a screen; otherwise the
    // window takes its screen's available area.
    if (const std::optional<SWindowPlacement> placement = ReadWindowPlacement(m_env.settings)) {
        const QRect rect(placement->left, placement->top, placement->width, placement->height);
        if (IsOnAScreen(rect))
            return rect;
    }
    return screen()->availableGeometry();
}

void CMainWindow::RememberPlacement()
{
    // normalGeometry is the size and place the window has when not maximised, so a maximised
    // window saves its restored rectangle; an invalid one is not written.
    const QRect rect = normalGeometry();
    if (rect.isValid())
        (void)WriteWindowPlacement(m_env.settings, m_env.prompter, {rect.x(), rect.y(), rect.width(), rect.height()});
}

} // namespace rlx::ui
