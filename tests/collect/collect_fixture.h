/*
 * CollectTest joins a faulty file system, a recording prompter, the settings file and the data
 * root into one SCollectContext. Tests change behaviour through m_files (faults, hidden names) and
 * m_prompter (scripted answers), and they read outcomes from settings, prompter messages and
 * folder names. Members are set up in declaration order, so m_folder comes first and m_context
 * last, after everything it refers to. The helpers write and read files directly with the standard
 * library, not through m_files, so faults set on m_files never touch them.
 */
#pragma once

// A data folder with its settings file, a card folder, and files to put on the card, for the tests of
// collecting logfiles.

#include "collect/collect_context.h"
#include "collect/event_choice.h"
#include "core/ini_file.h"
#include "faulty_file_system.h"
#include "formats/runlogix/can_record.h"
#include "formats/runlogix/can_record_writer.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rlx::test {

// The bytes of a logfile with that many sample packets: from 100 on it is a recording.
inline std::string LogfileBytes(int samplePackets)
{
    // Every packet is the same record, so only the count decides what the bytes amount to.
    std::vector<SCanRecord> records(static_cast<std::size_t>(samplePackets));
    for (SCanRecord& record : records) {
        record.identifier = 0x0410;
        record.length = 3;
        record.data = {0x30, 0x18, 0x05};
    }
    const std::vector<std::uint8_t> bytes = EncodeCanRecords(records);
    return {bytes.begin(), bytes.end()};
}

// 150 and 5 packets lie on either side of the 100 threshold.
inline const std::string kRecording = LogfileBytes(150);
inline const std::string kNoRecording = LogfileBytes(5);

class CollectTest : public ::testing::Test {
protected:
    CTempFolder m_folder;
    std::string m_dataRoot = m_folder.Path() + "/My Runlogix";
    std::string m_card = m_folder.Path() + "/card/";
    // The settings file is written into the temp folder before CIniFile opens it, which works
    // because m_folder is declared first.
    CIniFile m_settings{m_folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n")};
    CRecordingPrompter m_prompter;
    CFaultyFileSystem m_files;
    // m_context is declared last because its initializer uses the members above it.
    SCollectContext m_context{m_files, m_prompter, m_settings, m_dataRoot};

    void SetUp() override
    {
        std::filesystem::create_directories(m_dataRoot);
        std::filesystem::create_directories(m_card);
    }

    static void WriteFile(const std::string& path, const std::string& content)
    {
        // Parent folders are made first, so tests can write nested paths in one call.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in a folder, dot files included, sorted.
    static std::vector<std::string> Names(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        // The error_code form gives an empty list for a missing folder instead of throwing, which
        // tests use to check that a folder holds nothing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string EventPath(const std::string& name) const { return m_dataRoot + "/" + name; }
    // When the key is absent, the next run number reads as 1.
    int NextRunNumber() const { return m_settings.GetInt("global", "next_copysdcard_runnumber", 1); }
    void SetNextRunNumber(int number)
    {
        // ASSERT here aborts only this helper. The calling test goes on unless it checks for the
        // fatal failure.
        ASSERT_TRUE(m_settings.WriteInt("global", "next_copysdcard_runnumber", number));
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const CRecordingPrompter::SMessage& message : m_prompter.Messages())
            texts.push_back(message.text);
        return texts;
    }
};

} // namespace rlx::test
