// Opens arbitrary bytes as a Veltrix logfile the way the viewer does (the rest of the header, the
// sessions counted), opens every run with its post-load step and exports a part of it: none of it may
// crash, hang or write to the logfile, and what each run holds must be consistent.
#include "channels/channel.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "export/csv_export.h"
#include "formats/legacy/veltrix_logfile.h"
#include "fuzz_support.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using rlx::fuzz::FuzzFolder;
using rlx::fuzz::ReadFile;
using rlx::fuzz::Require;
using rlx::fuzz::WriteFile;

// An export of a long run is as long as the run; a prefix shows that the rows come out right.
constexpr int kMaxExportSteps = 20;

void ExportSome(rlx::CLgvLogfile& logfile, const std::string& path)
{
    std::ostringstream out;
    rlx::CCsvExport csv(logfile, out);
    csv.WritePathLine(path);
    csv.WriteChannelNames();
    for (int step = 0; step < kMaxExportSteps && csv.WriteRows(rlx::CCsvExport::kRowsPerStep); ++step) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rlx::LogfileHeader header{};
    if (size < header.size())
        return 0;
    const std::string path = WriteFile("veltrix.log", data, size);
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings(FuzzFolder() + "/Runlogix.ini");
    rlx::CLgvSwitches switches;
    switches.enableBeta = data[0] & 1;
    rlx::CLgvEnvironment env{prompter, settings, switches};

    rlx::CFile file;
    Require(file.Open(path, rlx::CFile::EMode::Read));
    std::copy_n(data, header.size(), header.begin());
    rlx::CLgvVeltrixLogfile logfile(nullptr, env);
    if (logfile.OnOpenLogfile(header, file)) {
        logfile.CountSessions(file);
        Require(logfile.GetSessionCount() >= 0 && logfile.GetSessionCount() <= 255);
        for (std::int32_t session = 1; session <= logfile.GetSessionCount(); ++session) {
            if (logfile.GoToSession(file, session - 1, rlx::EStep::Forward, "This Run") == 0)
                break;
            Require(logfile.GetRunLength() >= 0 && logfile.FindTimeChannel() != nullptr);
            ExportSome(logfile, path);
        }
    }
    Require(ReadFile(path) == std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
