// The Download menu's download from the older hardware, on Qt's serial port against the simulated
// logger: the event, the transfer in its window, the name offered to keep it under, the copy and the
// opening, and where each way out leaves the downloaded data.
#include "ui/comm/legacy_hardware_commands.h"

#include "comm/logger_session.h"
#include "ui/comm/download_event_steps.h"
#include "ui/doc_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace rlx::ui {
namespace {

using rlx::test::TBytes;

class CScriptedEventSteps final : public CDownloadEventSteps {
public:
    std::optional<SCurrentEvent> ChooseEvent() override
    {
        ++eventsAsked;
        return event;
    }
    std::string AskRunDescription() override { return "first pass"; }

    std::optional<SCurrentEvent> event;
    int eventsAsked = 0;
};

class LegacyDownloadTest : public ::testing::Test {
protected:
    LegacyDownloadTest() : m_settings(m_folder.Write("Runlogix.ini", SettingsFor(m_logger.PortPath())))
    {
        // The temporary file goes to the cache folder, here the test's own.
        const char* cache = std::getenv("XDG_CACHE_HOME");
        m_oldCache = cache ? std::optional<std::string>(cache) : std::nullopt;
        setenv("XDG_CACHE_HOME", m_folder.Path().c_str(), 1);
        m_events.event = SCurrentEvent{"Spring Nationals", m_folder.Path(), true};
    }
    ~LegacyDownloadTest() override
    {
        if (m_oldCache)
            setenv("XDG_CACHE_HOME", m_oldCache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    static std::string SettingsFor(const std::string& device)
    {
        return "[communications]\ncomport=USB_Adapter\nusbadapterdevice=" + device + "\nbaud=57600\n";
    }

    // Runs the menu command; the save window answers with target, or is cancelled without one.
    void Download(std::optional<std::string> target)
    {
        CLegacyHardwareCommands commands(
            m_env, m_window, m_events,
            [this, target](const SFileChoice& choice) -> std::optional<QString> {
                m_choices.push_back(choice);
                return target ? std::optional<QString>(ToQPath(*target)) : std::nullopt;
            },
            [this](const QString& path) { m_opened.push_back(ToStdPath(path)); });
        EXPECT_TRUE(commands.Handle(ECommand::DownloadLegacy, nullptr));
    }

    [[nodiscard]] std::string TemporaryPath() const { return m_folder.File("runlogix/download.log"); }
    [[nodiscard]] TBytes Read(const std::string& path) const
    {
        const std::string text = m_folder.Read(path.substr(m_folder.Path().size() + 1));
        return {text.begin(), text.end()};
    }

    const TBytes m_memory = rlx::test::ChronovaMemory(EChronovaEdition::Drag);
    rlx::test::CLoggerThread m_logger{m_memory};
    rlx::test::CTempFolder m_folder;
    CIniFile m_settings;
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_settings, m_switches};
    test::CFakeMainWindow m_window;
    CScriptedEventSteps m_events;
    std::vector<SFileChoice> m_choices;
    std::vector<std::string> m_opened;
    std::optional<std::string> m_oldCache;
};

TEST_F(LegacyDownloadTest, TheDownloadedLogfileIsKeptUnderTheChosenNameAndOpened)
{
    const std::string target = m_folder.File("Run 1.log");

    Download(target);

    EXPECT_TRUE(m_prompter.Messages().empty());
    ASSERT_EQ(m_choices.size(), 1u);
    EXPECT_EQ(m_choices[0].folder, ToQPath(m_folder.Path()));
    EXPECT_TRUE(m_choices[0].confirmOverwrite);
    EXPECT_TRUE(std::regex_match(m_choices[0].fileName.toStdString(),
                                 std::regex(R"(\d{4}-\d\d-\d\d [AP]M\d{4} Spring Nationals - first pass\.log)")))
        << m_choices[0].fileName.toStdString();
    EXPECT_TRUE(Read(target) == m_memory);
    EXPECT_EQ(m_opened, std::vector{target});
    m_logger.Stop();
    EXPECT_EQ(m_logger.Logger().Record().speedsAsked, std::vector{57600});
}

// Every way out before the logfile opens: what the user is told and where the data stays.
TEST_F(LegacyDownloadTest, DownloadsThatEndEarlyKeepWhatCame)
{
    struct SCase {
        const char* name;
        bool eventCancelled;
        bool portMissing;
        std::optional<std::string> target; // relative to the test's folder
        std::string told;                  // the start of the last message; empty: none
        bool downloaded;                   // the temporary file holds the logger's memory
    };
    const SCase cases[] = {
        {"event cancelled", true, false, "Run 1.log", "", false},
        {"port missing", false, true, "Run 1.log", "", false},
        {"save cancelled", false, false, std::nullopt, "Downloaded data will be left\nin the temporary file\n", true},
        {"copy fails", false, false, "no such folder/Run 1.log", "Error 2 copying temporary file from\n", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.Clear();
        m_choices.clear();
        std::filesystem::remove(TemporaryPath());
        m_events.event = c.eventCancelled ? std::nullopt : std::optional(SCurrentEvent{"Nationals", "", false});
        ASSERT_TRUE(m_settings.WriteString("communications", "usbadapterdevice",
                                           c.portMissing ? m_folder.File("ttyUSB9") : m_logger.PortPath()));

        Download(c.target ? std::optional(m_folder.File(*c.target)) : std::nullopt);

        EXPECT_TRUE(m_opened.empty());
        if (c.told.empty()) {
            EXPECT_TRUE(m_choices.empty());
        } else {
            ASSERT_FALSE(m_prompter.Messages().empty());
            const std::string& last = m_prompter.Messages().back().text;
            EXPECT_EQ(last.rfind(c.told, 0), 0u) << last;
            EXPECT_NE(last.find(TemporaryPath()), std::string::npos);
            EXPECT_EQ(m_prompter.Messages().back().caption, "Download Error");
            // The event was not chosen in this download: the name offered is the event's alone.
            ASSERT_EQ(m_choices.size(), 1u);
            EXPECT_EQ(m_choices[0].fileName, QStringLiteral("Nationals - first pass.log"));
        }
        EXPECT_EQ(std::filesystem::exists(TemporaryPath()) && Read(TemporaryPath()) == m_memory, c.downloaded);
    }
}

} // namespace
} // namespace rlx::ui
