#include "ui/main_window.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <QStatusBar>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    CIniFile m_ini{m_folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n")};
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_ini, m_switches};
    CMainWindow m_window{m_env};

    QString StatusAfterOpening(const std::string& name, const std::string& content)
    {
        m_window.OpenLogfile(QString::fromStdString(m_folder.Write(name, content)));
        return m_window.statusBar()->currentMessage();
    }
};

TEST_F(MainWindowTest, OpeningALogfileShowsItsTypeInTheStatusBar)
{
    std::string runlogix(256, '\0');
    runlogix[0] = '\x03';
    runlogix[1] = '\x80';
    const QString status = StatusAfterOpening("run.log", runlogix);
    EXPECT_TRUE(status.contains(QStringLiteral("type runlogix (80)"))) << status.toStdString();
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, AShortFileIsReportedAndNotTakenForALogfile)
{
    const QString status = StatusAfterOpening("short.log", std::string(255, 'F'));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Not a logfile"))) << status.toStdString();
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text, "Error reading header.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Serialize Document");
}

} // namespace
} // namespace rlx::ui
