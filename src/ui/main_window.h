#pragma once

#include "ui/comm/legacy_hardware_commands.h"
#include "ui/main_window_link.h"
#include "ui/menus.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolBar;

namespace rlx {
class CMediaSource;
struct CLgvEnvironment;
class CLgvSettings;
class COpenRequestStack;
} // namespace rlx

namespace rlx::ui {

class CCollectController;
class CLgvDocTemplate;
class CPropertyCommands;
class CRecentFilesSection;

// The viewer's main window: menus, toolbar and status bar around the document frame. Every command goes
// to the documents first; the window handles what they leave: the application's own commands.
class CMainWindow final : public QMainWindow, public CMainWindowLink {
    Q_OBJECT

public:
    CMainWindow(CLgvEnvironment& env, CLgvSettings& settings, COpenRequestStack& requests, QWidget* parent = nullptr);
    ~CMainWindow() override;

    [[nodiscard]] CLgvDocTemplate& Documents() { return *m_documents; }
    [[nodiscard]] CCollectController& Collector() { return *m_collect; }
    // Copies the logfiles of SD cards and USB drives the source reports as inserted.
    void WatchMedia(CMediaSource& source);

    // Shows the window maximised; un-maximised it stands where it stood when the program last ended, or
    // fills the screen's free area when that place is unknown or too small.
    void ShowAtStart();
    // Logfiles handed over by another start or dropped on the window; none only brings the window forward.
    void OnHandOver(const QStringList& paths);
    // The channel property sheet says while it is open; no other logfile may be opened then.
    void SetChannelPropertySheetOpen(bool open) { m_propertySheetOpen = open; }

    void PostCommand(ECommand command) override;
    void ShowFrame(QWidget* frame) override;
    void SetDocumentTitle(const QString& title) override;
    void AddRecentFile(const QString& path) override;
    QWidget* DialogParent() override { return this; }
    void ShowChannelProperties(const CLgvRun& run) override;
    void ShowStatusNote(const QString& note) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] std::unique_ptr<CCommandMenus> MakeMenus(EMenuSet set);
    void RunCommand(ECommand command);
    void RunOwnCommand(ECommand command);
    [[nodiscard]] bool IsEnabled(const SCommandAction& action) const;
    void RefreshCommandStates();
    void ShowMenus(const CCommandMenus& menus);
    void UpdateTitle();
    // A later start's hand-over replaces the logfiles shown; every other way of opening overlays them.
    enum class EOpenAs { Replacement, Overlay };
    void OpenPaths(const QStringList& paths, EOpenAs openAs);
    void OpenWithDialog();
    // A recent file that is gone is taken off the list instead.
    void OpenRecentFile(const QString& path);
    // The remembered place when it is usable and on a screen, otherwise the screen's free area.
    [[nodiscard]] QRect StartGeometry() const;
    void RememberPlacement();

    CLgvEnvironment& m_env;
    const bool m_veltrixFeatures;
    QStackedWidget* m_frameArea = nullptr;
    QWidget* m_noDocumentPage = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_statusNote = nullptr;
    std::vector<SCommandAction> m_toolbarActions;
    std::unique_ptr<CLegacyHardwareCommands> m_legacyHardware;
    std::unique_ptr<CCommandMenus> m_mainMenus;
    std::unique_ptr<CCommandMenus> m_documentMenus;
    const CCommandMenus* m_menusShown = nullptr;
    QString m_documentTitle;
    bool m_propertySheetOpen = false;
    CCollectController* m_collect = nullptr;
    // Last, and destroyed first: closing documents still talk to a whole window.
    std::unique_ptr<CLgvDocTemplate> m_documents;
    std::unique_ptr<CPropertyCommands> m_propertyCommands;
};

} // namespace rlx::ui
