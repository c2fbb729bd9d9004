// The hour-long 40-channel Runlogix recording the benchmarks open, with the environment a logfile
// needs around it. The recording is synthesised once per benchmark run, before any clock starts.
#pragma once

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "synth/runlogix_synth.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h> // mkdtemp

namespace rlx::bench {

inline constexpr const char* kSettingsPath = RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini";

// A private folder under the temporary directory, removed with everything in it at the end.
class CTempFolder {
public:
    CTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "runlogix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~CTempFolder() { std::filesystem::remove_all(m_path); }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A copy of the bundled settings for one benchmark: what a logfile writes back (an answer it remembers,
// for one) stays in the copy and never reaches the source tree.
class CSettingsCopy {
public:
    CSettingsCopy() { std::filesystem::copy_file(kSettingsPath, m_path); }

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    CTempFolder m_folder;
    std::string m_path = m_folder.Path() + "/Runlogix.ini";
};

class CRecording {
public:
    explicit CRecording(double seconds = 3600.0)
    {
        SSynthOptions options;
        options.seconds = seconds;
        options.preset = ESynthPreset::Channels40;
        int error = 0;
        if (!WriteRunlogixLogfile(m_path, options, error))
            std::abort();
    }

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    CTempFolder m_folder;
    std::string m_path = m_folder.Path() + "/recording.log";
};

inline const CRecording& HourRecording()
{
    static const CRecording recording;
    return recording;
}

// The same 40 channels for one minute, for figures that must not grow with the length of the run.
inline const CRecording& MinuteRecording()
{
    static const CRecording recording(60.0);
    return recording;
}

// What a logfile needs around it, with a prompter that only records.
struct SBenchEnvironment {
    CSettingsCopy settingsCopy;
    CRecordingPrompter prompter;
    CIniFile settings{settingsCopy.Path()};
    CLgvSwitches switches;
    CLgvEnvironment env{prompter, settings, switches};
};

} // namespace rlx::bench
