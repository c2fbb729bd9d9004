#pragma once

// What the legacy fuzz targets share: arbitrary bytes opened as a logfile of one older type the way the
// viewer opens it (header, session count, every run with its post-load step) and each run exported in
// part. None of it may crash, hang or write to the file, and what a run holds must be consistent.
#include "channels/channel.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "fuzz_support.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace rlx::fuzz {

// The first run opens into a new logfile, the second after a run was closed; runs beyond these take the
// second one's paths again, and a damaged file that claims long runs would spend the fuzzer's time on them.
inline constexpr std::int32_t kMostRunsOpened = 2;

template <class TLogfile> int FuzzLegacyLogfile(const std::uint8_t* data, std::size_t size, const char* name)
{
    // Type recognition refuses a file shorter than its first 256 bytes.
    if (size < kLogfileHeaderSize)
        return 0;
    const std::string path = WriteFile(name, data, size);
    CRecordingPrompter prompter;
    CIniFile settings(FuzzFolder() + "/Runlogix.ini");
    CLgvSwitches switches;
    switches.enableBeta = data[0] & 1; // with and without the extended derived channels
    CLgvEnvironment env{prompter, settings, switches};

    CFile file;
    Require(file.Open(path, CFile::EMode::Read));
    TLogfile logfile(nullptr, env);
    LogfileHeader header{};
    std::copy_n(data, header.size(), header.begin());
    if (logfile.OnOpenLogfile(header, file)) {
        logfile.CountSessions(file);
        Require(logfile.GetSessionCount() >= 0);
        const std::int32_t runs = std::min(logfile.GetSessionCount(), kMostRunsOpened);
        for (std::int32_t run = 1; run <= runs; ++run) {
            if (logfile.GoToSession(file, run - 1, EStep::Forward, "Open Run") == 0)
                continue;
            Require(logfile.GetRunLength() >= 0 && logfile.FindTimeChannel() != nullptr);
            ExportSome(logfile, path);
        }
    }
    // Reading never writes.
    Require(ReadFile(path) == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

} // namespace rlx::fuzz
