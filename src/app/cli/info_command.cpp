#include "app/cli/commands.h"

#include "core/environment.h"
#include "core/logfile_type.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace rlx::cli {

namespace {

struct SInfo {
    std::string path;
    std::optional<ELogfileType> type;
};

void PrintText(const SInfo& info, std::ostream& out)
{
    out << "file: " << info.path << '\n';
    out << "recognised: " << (info.type ? "yes" : "no") << '\n';
    if (info.type)
        out << "type: " << TypeKey(*info.type) << " (" << TypeCode(*info.type) << ")\n";
}

void PrintJson(const SInfo& info, std::ostream& out)
{
    nlohmann::json json;
    json["file"] = info.path;
    json["recognised"] = info.type.has_value();
    if (info.type) {
        json["typeKey"] = std::string(TypeKey(*info.type));
        json["typeCode"] = TypeCode(*info.type);
    }
    out << json.dump(2) << '\n';
}

} // namespace

int RunInfo(const SInfoOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    CFile file;
    if (!file.Open(options.logfile, CFile::EMode::Read)) {
        env.prompter.Message(Sprintf("Unable to open file, error %d", file.LastError()), "Open Actual Logfile");
        return kExitFailed;
    }
    SInfo info{options.logfile, ReadAndRecognize(file, env.prompter)};
    if (options.json)
        PrintJson(info, out);
    else
        PrintText(info, out);
    return info.type ? kExitOk : kExitFailed;
}

} // namespace rlx::cli
