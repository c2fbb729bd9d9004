/*
 * Changes one sensor in a Runlogix logfile's stored configuration. ChangeOf turns the options into
 * an SSensorChange before the logfile is opened, so an unreadable option fails without touching
 * the file. RunConfig then opens the default run and finds the sensor by name. It lets
 * ApplySensorChange accept or refuse the change against the logfile's channel names, stores the
 * configuration and prints the sensor's resulting settings. Failures found here are told through
 * the prompter under the same caption.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "channels/channel.h"
#include "config/calibration_table_text.h"
#include "config/runlogix_configuration.h"
#include "config/sensor_change.h"
#include "core/environment.h"
#include "core/text.h"
#include "core/windows_1252.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/prompter.h"

#include <algorithm>
#include <ostream>

namespace rlx::cli {
namespace {

constexpr const char* kCaption = "Runlogix Configuration";

// "TIRE,RATIO,MAGNETS,mph|kph"; the numbers are checked with the page's rules afterwards.
std::optional<SMphSettings> ParseMphOption(std::string_view text)
{
    std::vector<std::string_view> items;
    // start may equal the size so that an empty item after a final comma is still counted.
    // "100,4.11,2,mph" splits at 3, 8 and 10 into four items, while "1,2,3," gives four items with
    // the last one empty.
    for (std::size_t start = 0; start <= text.size();) {
        // find returns npos for the last item, and clamping it to the size makes that item run to
        // the end.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (items.size() != 4)
        return std::nullopt;
    const std::optional<double> tire = ParseRealNumber(items[0]);
    const std::optional<double> ratio = ParseRealNumber(items[1]);
    const std::optional<int> magnets = ParseWholeNumber(items[2], 0, 1000);
    // The unit is trimmed and lowercased, so " KPH" is accepted as kph.
    const std::string unit = LowerCase(TrimBlanks(items[3]));
    if (!tire || !ratio || !magnets || (unit != "mph" && unit != "kph"))
        return std::nullopt;
    // The last field is true only for kph.
    return SMphSettings{*tire, *ratio, *magnets, unit == "kph"};
}

std::vector<std::string> ChannelNames(const CLgvLogfile& logfile)
{
    std::vector<std::string> names;
    for (const auto& channel : logfile.GetChannels())
        names.push_back(channel->GetName());
    return names;
}

// The change the options ask for; nullopt after the message when one of them can not be read.
std::optional<SSensorChange> ChangeOf(const SConfigOptions& options, CPrompter& prompter)
{
    // With no change option at all, there is nothing to apply, so the command stops before opening
    // the logfile.
    if (!options.rename && !options.rate && !options.mph && !options.table && !options.enable && !options.disable) {
        prompter.Message("Nothing to change: give --rename, --rate, --mph, --table, --enable or --disable.", kCaption,
                         EIcon::Error);
        return std::nullopt;
    }
    SSensorChange change;
    // Names are typed as Unicode and kept in the logfile as Windows-1252.
    if (options.rename)
        change.name = Utf8ToWindows1252(*options.rename);
    // Rate and table pass through as given, and an unset option stays unset; their values are
    // checked by ApplySensorChange.
    change.samplesPerSecond = options.rate;
    change.tableText = options.table;
    // When both --enable and --disable are given, enabled becomes true.
    if (options.enable || options.disable)
        change.enabled = options.enable;
    if (options.mph) {
        change.mph = ParseMphOption(*options.mph);
        if (!change.mph) {
            prompter.Message("--mph takes TIRE,RATIO,MAGNETS,mph or kph, for example 100,4.11,2,mph.", kCaption,
                             EIcon::Error);
            return std::nullopt;
        }
    }
    return change;
}

std::string OneLine(std::string text)
{
    // CR is dropped and LF becomes a space, so "a\r\nb" prints as "a b" on one line.
    std::erase(text, '\r');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void PrintSensor(const CSensorGeneric& sensor, std::ostream& out)
{
    out << "name: " << Windows1252ToUtf8(sensor.DisplayName()) << '\n'
        << "enabled: " << ((sensor.m_config.m_optionBits & kOptionEnabled) != 0 ? "yes" : "no") << '\n'
        << "milliseconds per sample: " << sensor.m_config.m_msPerSample << '\n'
        << "table: " << OneLine(FormatCalibrationTable(sensor.m_calib.m_entries)) << '\n';
}

} // namespace

int RunConfig(const SConfigOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    // The options are read before the logfile opens, so a bad option costs no open.
    const std::optional<SSensorChange> change = ChangeOf(options, env.prompter);
    if (!change)
        return kExitFailed;
    return WithLogfile(options.logfile, 0, env, [&](SCliLogfile& opened) {
        // Only a Runlogix logfile has a configuration holder; any other type gives null.
        CLgvConfigurationHolder* holder = opened.logfile->GetConfigurationHolder();
        if (holder == nullptr) {
            env.prompter.Message("Program Error: Not dealing with Runlogix logfile.", kCaption, EIcon::Error);
            return false;
        }
        // The name is converted to Windows-1252 because names are kept that way in the
        // configuration.
        CSensorGeneric* sensor = holder->Configuration().FindSensorByName(Utf8ToWindows1252(options.sensor));
        if (sensor == nullptr) {
            env.prompter.Message(
                Sprintf("The logfile's configuration has no sensor named \"%s\".", options.sensor.c_str()), kCaption,
                EIcon::Error);
            return false;
        }
        const std::vector<std::string> names = ChannelNames(*opened.logfile);
        // A returned string is the refusal text, and no value means that the change was applied to
        // sensor.
        if (const std::optional<std::string> refusal = ApplySensorChange(*sensor, names, *change)) {
            env.prompter.Message(*refusal, kCaption, EIcon::Error);
            return false;
        }
        // A failed store returns false with no message added here.
        if (!holder->StoreConfiguration())
            return false;
        // The sensor is printed after storing, so the output shows the values that were stored.
        PrintSensor(*sensor, out);
        return true;
    });
}

} // namespace rlx::cli
