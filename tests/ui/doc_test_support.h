#pragma once

#include "channels/channel.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/open_request.h"
#include "logfile/logfile.h"
#include "platform/paths.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"
#include "synth/runlogix_synth.h"
#include "ui/doc_template.h"
#include "ui/main_window_link.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rlx::ui::test {

// The main window as the documents see it: it records what it is asked and runs posted commands through
// the documents once the current one has returned, as the real window does.
class CFakeMainWindow final : public CMainWindowLink {
public:
    void SetDocuments(CLgvDocTemplate* documents) { m_documents = documents; }

    void PostCommand(ECommand command) override
    {
        posted.push_back(command);
        ++m_pending;
        QTimer::singleShot(0, &m_context, [this, command] {
            --m_pending;
            if (m_documents)
                (void)m_documents->HandleCommand(command);
        });
    }
    void ShowFrame(QWidget* frame) override { shownFrames.push_back(frame); }
    void SetDocumentTitle(const QString& documentTitle) override { title = documentTitle; }
    void AddRecentFile(const QString& path) override { recentFiles.push_back(path); }
    QWidget* DialogParent() override { return nullptr; }
    void ShowChannelProperties(const CLgvRun& run) override { propertiesShownFor.push_back(&run); }

    bool HasPending() const { return m_pending > 0; }

    std::vector<ECommand> posted;
    std::vector<QWidget*> shownFrames;
    QString title;
    std::vector<QString> recentFiles;
    std::vector<const CLgvRun*> propertiesShownFor;

private:
    QObject m_context; // posted commands go with the window
    QPointer<CLgvDocTemplate> m_documents;
    int m_pending = 0;
};

// A pane that records what the frame and the documents hand it.
class CRecordingPane final : public QWidget, public CTimePane {
public:
    struct SRegistration {
        CLgvLogfile* logfile;
        std::int32_t cid;
        std::string shortTitle;
        bool onGuiThread;
        std::int32_t sessionOpen; // the logfile's session when its channel came
    };

    CRecordingPane(EPaneKind paneKind, QWidget* parent) : QWidget(parent), kind(paneKind) {}

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& logfile) override
    {
        logfiles.push_back(&logfile);
        journal.emplace_back("add logfile");
    }
    void RemoveLogfile(CLgvLogfile& logfile) override { std::erase(logfiles, &logfile); }
    void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) override
    {
        FailWhenAsked();
        registrations.push_back({&logfile, channel.GetCid(), std::string(shortTitle),
                                 QThread::currentThread() == QCoreApplication::instance()->thread(),
                                 logfile.GetCurrentSession()});
    }
    void OnUpdate(EUpdateHint hint) override { updates.push_back(hint); }
    bool OnKeyRelease(const QKeyEvent& event) override
    {
        if (keysOffered)
            keysOffered->push_back(this);
        return event.key() == takenKey;
    }
    STimeView GetView() const override { return view; }
    void ApplyView(const STimeView& applied) override
    {
        appliedViews.push_back(applied);
        journal.emplace_back("apply view");
    }
    void ShiftZeroToTime(std::int64_t ticks) override
    {
        zeroShifts.push_back(ticks);
        journal.emplace_back("shift zero");
    }
    bool OnTimeCommand(ECommand command) override
    {
        FailWhenAsked();
        timeCommands.push_back(command);
        if (command == ECommand::AutoZoom)
            journal.emplace_back("auto zoom");
        return true;
    }
    int ZoneOfChannel(const CLgvChannel&) const override { return 0; }
    void ChannelChanged(CLgvChannel&) override {}

    EPaneKind kind;
    std::vector<CLgvLogfile*> logfiles;
    std::vector<SRegistration> registrations;
    std::vector<EUpdateHint> updates;
    std::vector<STimeView> appliedViews;
    std::vector<std::int64_t> zeroShifts;
    std::vector<ECommand> timeCommands;
    // The calls that shape the view, in the order they came.
    std::vector<std::string> journal;
    STimeView view;
    int takenKey = 0;
    std::vector<CRecordingPane*>* keysOffered = nullptr;
    // Set, the next channel handed in or time command finds no memory, and the setting is spent.
    bool failNext = false;

private:
    void FailWhenAsked()
    {
        if (std::exchange(failNext, false))
            throw std::bad_alloc();
    }
};

inline CDocView* MakeRecordingPane(EPaneKind kind, CViewHost& /*host*/, QWidget* parent)
{
    return new CRecordingPane(kind, parent);
}

inline CRecordingPane* RecordingPaneAt(const CLgvFrame* frame, SPanePosition position)
{
    return frame ? dynamic_cast<CRecordingPane*>(frame->PaneAt(position)) : nullptr;
}

// A settings file with the pane section given and the Lapvault exchange in folder; nothing else.
inline std::string PaneSettings(const std::string& folder, const std::string& panes)
{
    return "[global]\nversion=8.0.0\n[graphs]\ndefault=timegraph\ntimegraph=rows=1,columns=2\n"
           "[graphs,timegraph,panes]\n" +
           panes + "[lapvault]\nrequestfolder=" + folder + "/lapvault\nanswerfolder=" + folder + "/lapvault/answers\n";
}

inline const std::string kTwoPanes = "pane(1,1)=timepane,width=800,height=600\n"
                                     "pane(1,2)=cursorpane,width=240,height=600\n";

// A document template over a folder of logfiles, with a recording prompter and recording panes.
class DocumentTest : public ::testing::Test {
protected:
    // The settings the program comes with, the pane cells given ("pane(r,c)=..." lines) written over them.
    explicit DocumentTest(const std::string& panes = kTwoPanes)
    {
        std::filesystem::copy_file(BundledSettingsPath(), m_folder.File("Runlogix.ini"));
        EXPECT_TRUE(m_ini.WriteString("lapvault", "requestfolder", m_folder.File("lapvault")));
        EXPECT_TRUE(m_ini.WriteString("lapvault", "answerfolder", m_folder.File("lapvault/answers")));
        std::istringstream cells(panes);
        for (std::string cell; std::getline(cells, cell);)
            EXPECT_TRUE(m_ini.WriteString("graphs,timegraph,panes", cell.substr(0, cell.find('=')),
                                          cell.substr(cell.find('=') + 1)));
        m_settings.graphName = "timegraph";
        m_settings.paneRows = 1;
        m_settings.paneColumns = 2;
        m_switches.enableVeltrix = 1;
        m_window.SetDocuments(&m_documents);
        m_documents.SetPaneFactory(MakeRecordingPane);
        m_documents.SetFileChooser([this](const SFileChoice& choice) {
            choices.push_back(choice);
            return chosenFile;
        });
    }

    // A synthesised Runlogix run in the test's folder (or a folder below it); its path.
    std::string WriteRun(const std::string& name, const SSynthOptions& options = {})
    {
        const std::string path = m_folder.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        int error = 0;
        EXPECT_TRUE(WriteRunlogixLogfile(path, options, error)) << error;
        return path;
    }

    // Runs the event loop until the posted commands have run and no run is loading.
    void Settle()
    {
        QDeadlineTimer deadline(120'000);
        QTimer heartbeat;
        heartbeat.start(20);
        while ((m_window.HasPending() || m_documents.IsLoading()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        EXPECT_FALSE(deadline.hasExpired()) << "the documents did not settle";
    }

    void OpenAndSettle(const std::string& path)
    {
        m_documents.OpenPath(QString::fromStdString(path));
        Settle();
    }

    CRecordingPane* Pane(SPanePosition position) const { return RecordingPaneAt(m_documents.Frame(), position); }
    std::string ActivePath() const
    {
        return m_documents.ActiveDocument() ? m_documents.ActiveDocument()->GetPath() : std::string();
    }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_prompter.Messages())
            texts.push_back(message.text);
        return texts;
    }

    rlx::test::CTempFolder m_folder;
    CIniFile m_ini{m_folder.File("Runlogix.ini")};
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_ini, m_switches};
    CLgvSettings m_settings{m_ini};
    COpenRequestStack m_requests;
    CFakeMainWindow m_window;
    CLgvDocTemplate m_documents{m_env, m_settings, m_requests, m_window};
    std::vector<SFileChoice> choices;
    std::optional<QString> chosenFile;
};

} // namespace rlx::ui::test
