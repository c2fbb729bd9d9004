// Opens arbitrary bytes as a Runlogix logfile the way the viewer does (configuration pass, sample pass,
// post-load step), runs the counting pass and exports the run: none of it may crash, hang or grow
// without bound, and what the run holds must be consistent.
#include "channels/channel.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "fuzz_support.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using rlx::fuzz::ExportSome;
using rlx::fuzz::FuzzFolder;
using rlx::fuzz::Require;
using rlx::fuzz::WriteFile;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteFile("RUNLGX.LOG", data, size);
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings(FuzzFolder() + "/Runlogix.ini");
    rlx::CLgvSwitches switches;
    switches.tellAboutMissingPackets = 1;
    // The trace of every record costs more than reading them: half of the inputs, picked by their last
    // byte (the first ones say what the file is), are traced.
    switches.autoDump = size > 0 && (data[size - 1] & 1) != 0 ? 1 : 0;
    rlx::CLgvEnvironment env{prompter, settings, switches};

    rlx::CFile file;
    Require(file.Open(path, rlx::CFile::EMode::Read));
    rlx::CLgvRunlogixLogfile logfile(nullptr, env);
    Require(logfile.OnOpenLogfile(rlx::LogfileHeader{}, file));
    logfile.CountSessions(file);
    const std::int32_t session = logfile.OpenRun(file);
    Require(session == (size >= 8 ? 1 : 0));
    if (session == 1) {
        Require(logfile.GetRunLength() >= 0 && logfile.FindTimeChannel() != nullptr);
        std::int32_t previousCid = -1;
        for (const auto& channel : logfile.GetChannels()) {
            Require(channel->GetCid() >= previousCid);
            previousCid = channel->GetCid();
        }
        ExportSome(logfile, path);
    }
    (void)logfile.ScanCAN(file, rlx::EScanPass::Counting);
    Require(logfile.GetSamplePacketCount() <= rlx::CLgvRunlogixLogfile::kMaxCountedSamplePackets);
    return 0;
}
