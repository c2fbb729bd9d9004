// Arbitrary bytes described by the command line's info, in JSON and as text, under a file name that is
// UTF-8 or Latin-1: it must never crash, and what it writes must be Unicode, the JSON well formed and
// naming the file.
#include "app/cli/commands.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/windows_1252.h"
#include "fuzz_support.h"
#include "platform/recording_prompter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using rlx::fuzz::FuzzFolder;
using rlx::fuzz::Require;
using rlx::fuzz::WriteFile;

bool IsUtf8(const std::string& text)
{
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The last byte picks the file name and the output: the first bytes of a logfile say its type, so
    // every type meets every choice.
    const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    const std::string path = WriteFile((choice & 1) != 0 ? "Caf\xE9.log" : "Caf\xC3\xA9.log", data, size);
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings(FuzzFolder() + "/Runlogix.ini");
    rlx::CLgvSwitches switches;
    rlx::CLgvEnvironment env{prompter, settings, switches};

    rlx::cli::SInfoOptions options;
    options.logfile = path;
    options.json = (choice & 2) != 0;
    std::ostringstream out;
    const int status = rlx::cli::RunInfo(options, env, out);
    Require(status == rlx::cli::kExitOk || status == rlx::cli::kExitFailed);
    Require(IsUtf8(out.str()));
    if (status == rlx::cli::kExitOk && options.json) {
        const nlohmann::json parsed = nlohmann::json::parse(out.str(), nullptr, false);
        Require(!parsed.is_discarded() && parsed.value("path", "") == rlx::SystemTextToUtf8(path));
    }
    return 0;
}
