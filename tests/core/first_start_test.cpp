/*
 * Tests two first-start steps. TransferOldLogfilesOnce asks once about moving old logfiles and
 * records in the onetime section that it asked, even when the answer is no. SdCardSetupPending
 * reads two onetime keys to decide whether the SD card setup still has to run.
 */
#include "core/first_start.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rlx {
namespace {

// Members are built in declaration order: the folder comes first so that the settings file exists
// before m_ini opens it, and m_env comes last because it takes the prompter, file and switches.
class TransferOnceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A logfile in the old home location gives the transfer something to offer to move.
        std::filesystem::create_directories(m_folder.File("home/Kestronix/Runlogix"));
        (void)m_folder.Write("home/Kestronix/Runlogix/a.log", "a");
        std::filesystem::create_directories(m_folder.File("data"));
    }

    void RunOnce() { TransferOldLogfilesOnce(m_env, m_folder.File("data"), m_folder.File("home")); }
    std::size_t Questions() const
    {
        // Counts only the messages that asked a question, not plain notices.
        return static_cast<std::size_t>(std::count_if(m_prompter.Messages().begin(), m_prompter.Messages().end(),
                                                      [](const auto& message) { return message.question; }));
    }

    test::CTempFolder m_folder;
    CIniFile m_ini{m_folder.Write("Runlogix.ini", "[onetime]\nasked_about_moving_veltrix_files=0\n")};
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_ini, m_switches};
};

TEST_F(TransferOnceTest, IsAskedOnceEvenWhenTheAnswerIsNo)
{
    // The scripted answer No declines the move, yet the asked flag must still be set.
    m_prompter.ScriptAnswer(EAnswer::No);
    RunOnce();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(m_ini.GetInt("onetime", "asked_about_moving_veltrix_files", 0), 1);

    // The second run must ask nothing new and must never create the folder for old logfiles.
    RunOnce();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("data/Old Runlogix Logfiles")));
}

TEST_F(TransferOnceTest, IsNotAskedWhenTheSettingsSayItWasAskedBefore)
{
    ASSERT_TRUE(m_ini.WriteString("onetime", "asked_about_moving_veltrix_files", "1"));
    RunOnce();
    EXPECT_TRUE(m_prompter.Messages().empty());
}

// Pending only while both keys are absent or 0; the last case shows that section and key names
// match regardless of case and that any non-zero value counts as set.
TEST(SdCardSetupPending, OnlyWhileNeitherKeyIsSet)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {"", true},
        {"[onetime]\nsdcard_not_used=0\nsdcard_setup_wizard_complete=0\n", true},
        {"[onetime]\nsdcard_not_used=1\nsdcard_setup_wizard_complete=0\n", false},
        {"[onetime]\nsdcard_not_used=0\nsdcard_setup_wizard_complete=1\n", false},
        {"[OneTime]\nSDCARD_NOT_USED=2\n", false},
    };
    for (const auto& [content, pending] : cases) {
        test::CTempFolder folder;
        const CIniFile ini(folder.Write("Runlogix.ini", content));
        EXPECT_EQ(SdCardSetupPending(ini), pending) << content;
    }
}

} // namespace
} // namespace rlx
