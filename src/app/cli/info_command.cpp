#include "app/cli/commands.h"

#include "core/logfile_probe.h"
#include "formats/logfile_factory.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace rlx::cli {

namespace {

void PrintText(const std::string& path, const SLogfileProbe& probe, std::ostream& out)
{
    out << "file: " << path << '\n';
    out << "recognised: " << (probe.type ? "yes" : "no") << '\n';
    if (probe.type)
        out << "type: " << TypeKey(*probe.type) << " (" << TypeCode(*probe.type) << ")\n";
    if (probe.sessionCount)
        out << "runs: " << *probe.sessionCount << '\n';
}

void PrintJson(const std::string& path, const SLogfileProbe& probe, std::ostream& out)
{
    nlohmann::json json;
    json["file"] = path;
    json["recognised"] = probe.type.has_value();
    if (probe.type) {
        json["typeKey"] = std::string(TypeKey(*probe.type));
        json["typeCode"] = TypeCode(*probe.type);
    }
    if (probe.sessionCount)
        json["runs"] = *probe.sessionCount;
    out << json.dump(2) << '\n';
}

} // namespace

int RunInfo(const SInfoOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    const SLogfileProbe probe = ProbeLogfile(options.logfile, env, MakeLogfile);
    if (!probe.opened)
        return kExitFailed;
    if (options.json)
        PrintJson(options.logfile, probe, out);
    else
        PrintText(options.logfile, probe, out);
    return probe.type ? kExitOk : kExitFailed;
}

} // namespace rlx::cli
