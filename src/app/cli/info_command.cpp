/*
 * Tells what a logfile is, as text or as indented JSON. RunInfo probes the file first; when the
 * probe finds a type but reports no sessions, only the path and the type are told, otherwise the
 * chosen run is opened and turned into one JSON object holding the run's fields and one entry per
 * channel. The text output is printed from that same object, so text and JSON always carry the
 * same values. Whether the object has "channels" is what tells the run form from the type-only
 * form.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "channels/channel_continuous.h"
#include "channels/channel_int.h"
#include "core/sample.h"
#include "core/windows_1252.h"
#include "formats/logfile_factory.h"
#include "logfile/logfile_probe.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace rlx::cli {

namespace {

// The raw range in engineering units; null when the channel stored no value.
nlohmann::ordered_json EngineeringValue(std::int32_t sample, const CLgvChannel& channel)
{
    // A raw minimum above the raw maximum is the mark of a channel that stored nothing, so both
    // min and max come out as null and not as a made-up number.
    if (channel.GetRawMin() > channel.GetRawMax())
        return nullptr;
    // The engineering value is the raw sample divided by kSampIntScale.
    return sample / kSampIntScale;
}

nlohmann::ordered_json ChannelJson(const CLgvChannel& channel)
{
    // Only integer channels have decimals and only continuous channels have stored counts; any
    // other kind of channel reports 0 for those fields.
    const auto* integer = dynamic_cast<const CLgvChannelInt*>(&channel);
    const auto* stored = dynamic_cast<const CLgvChannelContinuous*>(&channel);
    // ordered_json keeps keys in insertion order, so the JSON output lists the channel fields in
    // exactly this order.
    return {
        {"cid", channel.GetCid()},
        {"cid_name", Windows1252ToUtf8(channel.GetKey())},
        {"name", Windows1252ToUtf8(channel.GetName())},
        {"kind", channel.GetSampleType()},
        {"decimals", integer ? integer->GetDecimals() : 0},
        {"divisor", channel.GetSampleDivisor()},
        {"samples", stored ? stored->GetStoredCount(false) : 0},
        {"filtered", stored ? stored->GetStoredCount(true) : 0},
        {"min", EngineeringValue(channel.GetRawMin(), channel)},
        {"max", EngineeringValue(channel.GetRawMax(), channel)},
    };
}

// What every logfile tells, opened or not: its path and its type.
nlohmann::ordered_json TypeJson(const std::string& path, ELogfileType type)
{
    // The path is converted from system text to UTF-8, so that the dump below holds Unicode.
    return {{"path", SystemTextToUtf8(path)}, {"type_key", std::string(TypeKey(type))}, {"type_code", TypeCode(type)}};
}

nlohmann::ordered_json RunJson(const SCliLogfile& opened)
{
    const CLgvLogfile& logfile = *opened.logfile;
    nlohmann::ordered_json json = {
        {"path", SystemTextToUtf8(opened.document.GetPath())},
        {"type_key", std::string(logfile.GetTypeKey())},
        {"type_code", logfile.GetTypeCode()},
        {"sessions", logfile.GetSessionCount()},
        {"run", logfile.GetCurrentSession()},
        {"run_length", logfile.GetRunLength()},
        {"time_scale", logfile.GetTimeScale()},
        {"zero_offset", logfile.GetZeroOffset()},
        {"truncation_point", logfile.GetTruncationPoint()},
        {"channels", nlohmann::ordered_json::array()},
    };
    // A logfile with no channels still gets an empty "channels" array, so RunInfo picks the run
    // text, which prints no channel lines.
    for (const auto& channel : logfile.GetChannels())
        json["channels"].push_back(ChannelJson(*channel));
    return json;
}

void PrintTypeText(const nlohmann::ordered_json& json, std::ostream& out)
{
    // get<std::string>() prints strings without JSON quotes; values streamed straight from the
    // json are printed in JSON form.
    out << "file: " << json["path"].get<std::string>() << '\n';
    out << "recognised: yes\n";
    out << "type: " << json["type_key"].get<std::string>() << " (" << json["type_code"] << ")\n";
}

void PrintRunText(const nlohmann::ordered_json& json, std::ostream& out)
{
    PrintTypeText(json, out);
    out << "runs: " << json["sessions"] << '\n';
    out << "run: " << json["run"] << '\n';
    out << "run length: " << json["run_length"] << '\n';
    out << "time scale: " << json["time_scale"] << '\n';
    out << "zero offset: " << json["zero_offset"] << '\n';
    out << "truncation point: " << json["truncation_point"] << '\n';
    // A channel with no stored value prints "min null max null" here, because EngineeringValue
    // returned null.
    for (const nlohmann::ordered_json& channel : json["channels"]) {
        out << "channel: " << channel["cid"] << ' ' << channel["cid_name"].get<std::string>() << " \""
            << channel["name"].get<std::string>() << "\" kind " << channel["kind"] << " decimals "
            << channel["decimals"] << " divisor " << channel["divisor"] << " samples " << channel["samples"]
            << " filtered " << channel["filtered"] << " min " << channel["min"] << " max " << channel["max"] << '\n';
    }
}

} // namespace

int RunInfo(const SInfoOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    // If the probe could not open the file or found no type, the command fails without writing
    // anything to out.
    const SLogfileProbe probe = ProbeLogfile(options.logfile, env, MakeLogfile);
    if (!probe.opened || !probe.type)
        return kExitFailed;
    nlohmann::ordered_json json;
    // No sessions reported means the type was recognised but nothing opens its runs.
    if (!probe.sessionCount) {
        // No class reads this type yet: the type is all there is to tell.
        json = TypeJson(CFileDocLink(options.logfile).GetPath(), *probe.type);
    } else {
        // The run is chosen by --run; a failed open ends with the failure status and no output.
        const std::unique_ptr<SCliLogfile> opened =
            OpenCliLogfile(options.logfile, options.run, EDefaultRun::TypeDefault, env);
        if (!opened)
            return kExitFailed;
        json = RunJson(*opened);
    }
    // Every text in it is Unicode already; what could still go wrong is replaced, never thrown.
    if (options.json)
        out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    else if (json.contains("channels"))
        PrintRunText(json, out);
    else
        PrintTypeText(json, out);
    return kExitOk;
}

} // namespace rlx::cli
