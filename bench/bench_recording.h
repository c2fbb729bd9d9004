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

class CRecording {
public:
    explicit CRecording(double seconds = 3600.0)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "runlogix-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        m_path = m_folder + "/recording.log";
        SSynthOptions options;
        options.seconds = seconds;
        options.preset = ESynthPreset::Channels40;
        int error = 0;
        if (!WriteRunlogixLogfile(m_path, options, error))
            std::abort();
    }
    ~CRecording() { std::filesystem::remove_all(m_folder); }
    CRecording(const CRecording&) = delete;
    CRecording& operator=(const CRecording&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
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
    CRecordingPrompter prompter;
    CIniFile settings{kSettingsPath};
    CLgvSwitches switches;
    CLgvEnvironment env{prompter, settings, switches};
};

} // namespace rlx::bench
