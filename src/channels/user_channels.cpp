#include "channels/user_channels.h"

#include "channels/channel_continuous.h"
#include "channels/derived_pass.h"
#include "channels/run.h"
#include "config/calibration_conversion.h"
#include "config/calibration_table_text.h"
#include "config/runlogix_configuration.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/settings_line.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rlx {
namespace {

constexpr std::string_view kSection = "calc,runlogix";
// The calibration kind of a user channel: the table is looked up with the fixed-point sample turned
// into its engineering value, and the result turned back into fixed point.
constexpr std::uint8_t kUserCalibrationFlags = SCCF_FREQUENCY | SCCF_TRACE;
// The continue flag is looked at this often while a channel is filled.
constexpr std::int64_t kStepsBetweenCancelChecks = 4096;

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// The text a "%s" conversion scans right after key in line: leading blanks skipped, up to the next
// blank. Empty when the key is absent or only blanks follow it.
std::string_view ScanWord(std::string_view line, std::string_view key)
{
    const std::size_t found = line.find(key);
    if (found == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(found + key.size());
    const std::size_t start = rest.find_first_not_of(kBlanks);
    if (start == std::string_view::npos)
        return {};
    rest.remove_prefix(start);
    return rest.substr(0, rest.find_first_of(kBlanks));
}

// A field that the line's commas delimit: the scanned word, cut before its first comma.
std::string ScanField(std::string_view line, std::string_view key)
{
    const std::string_view word = ScanWord(line, key);
    return std::string(word.substr(0, word.find(',')));
}

std::optional<int> ScanNumber(std::string_view line, std::string_view key)
{
    const std::size_t found = line.find(key);
    if (found == std::string_view::npos)
        return std::nullopt;
    std::string_view cursor = line.substr(found + key.size());
    int value = 0;
    if (!ScanInt(cursor, value))
        return std::nullopt;
    return value;
}

std::string TrimQuotes(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of('"') - first + 1));
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The calibration a definition's sensor converts with.
CS_CALIB UserCalibration(const SUserChannelDefinition& definition, std::int32_t decimals)
{
    CS_CALIB calib;
    calib.m_flags = kUserCalibrationFlags;
    calib.m_decimals = decimals;
    calib.m_units = definition.units;
    calib.m_name = definition.name;
    calib.m_entries = ParseCalibrationTable(definition.table);
    return calib;
}

// The table as a definition line holds it: "x;y;" per point, a label point followed by its label in
// double quotes and ";". Rows the table editor keeps empty are no points.
std::string DefinitionTableText(const std::vector<CS_CALIB_ENTRY>& entries)
{
    std::string text;
    for (const CS_CALIB_ENTRY& entry : entries) {
        if (entry.m_raw == kEmptyRowRaw)
            continue;
        text += Sprintf("%g;%g;", static_cast<double>(entry.m_raw), static_cast<double>(entry.m_value));
        if (entry.IsLabel())
            text += "\"" + entry.m_text + "\";";
    }
    return text;
}

// A converted value as a sample: truncated toward zero and kept within the sample range.
std::int32_t ConvertedSample(const CS_CALIB& calib, std::int32_t sample)
{
    const float value = ValueOfRaw(calib, sample);
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(static_cast<double>(value), double{kSampIntMin}, double{kSampIntMax}));
}

// The first channel whose name is the source text, whatever the letter case.
CLgvChannel* FindSourceChannel(const CLgvRun& logfile, std::string_view source)
{
    for (const auto& channel : logfile.GetChannels()) {
        if (EqualsNoCase(channel->GetName(), source))
            return channel.get();
    }
    return nullptr;
}

} // namespace

std::optional<SUserChannelDefinition> ParseUserChannelDefinition(std::string_view line)
{
    std::string blanked(line);
    std::replace(blanked.begin(), blanked.end(), '_', ' ');
    SUserChannelDefinition definition;
    definition.name = ScanField(blanked, "name=");
    const std::optional<int> id = ScanNumber(blanked, "cidvalue=");
    if (definition.name.empty() || !id)
        return std::nullopt;
    definition.id = *id;
    definition.decimals = ScanNumber(blanked, "decimals=").value_or(0);
    definition.units = ScanField(blanked, "units=");
    definition.table = ScanField(blanked, "table=");
    definition.source = TrimQuotes(ScanWord(blanked, "formula="));
    return definition;
}

void CUserChannelList::Load(CLgvRun& logfile, CRunlogixConfiguration& configuration, const UserChannelFactory& factory)
{
    m_channels.clear();
    const CIniFile& settings = logfile.GetEnvironment().settings;
    for (int n = 1; n <= kMaxDefinitions; ++n) {
        const std::string line = settings.GetString(kSection, Sprintf("calc%d", n), "");
        if (line.empty())
            break;
        const std::optional<SUserChannelDefinition> definition = ParseUserChannelDefinition(line);
        // A channel id must be a positive one that no channel of the run has yet.
        if (!definition || definition->id <= 0 || logfile.FindChannel(definition->id) != nullptr)
            continue;
        const std::int32_t decimals = std::clamp(definition->decimals, 0, kMaxDecimals);
        std::string key = "CID_USER_" + UpperCase(definition->name);
        CLgvChannelContinuous* channel = factory(definition->id, definition->name, key, decimals);
        if (channel == nullptr)
            continue;
        CSensorGeneric& sensor = configuration.FindOrCreateSensor(definition->id);
        sensor.m_calib = UserCalibration(*definition, decimals);
        // Its channel exists: the configured channels made for sensors that sent nothing leave it alone.
        sensor.m_channelBuilt = true;
        m_channels.push_back({channel, &logfile, &sensor, definition->id, definition->name, std::move(key),
                              definition->source, decimals, definition->units, n});
    }
}

bool CUserChannelList::Store(const CRunlogixConfiguration& configuration, CIniFile& settings, CPrompter& prompter) const
{
    return std::all_of(m_channels.begin(), m_channels.end(), [&](const CUserChannel& userChannel) {
        return SaveUserChannelDefinition(userChannel.m_definitionNumber, userChannel, configuration, settings,
                                         prompter);
    });
}

void CUserChannelList::EvaluateAll(CLgvRun& logfile, CRunlogixConfiguration& configuration)
{
    CPrompter& prompter = logfile.GetEnvironment().prompter;
    prompter.Status("Processing User Calculated Channels (0%)");
    for (const CUserChannel& userChannel : m_channels) {
        if (!logfile.ShouldContinue())
            break;
        Evaluate(logfile, userChannel, configuration);
    }
    prompter.Status("Processing User Calculated Channels (100%)");
}

void CUserChannelList::Evaluate(CLgvRun& logfile, const CUserChannel& userChannel,
                                CRunlogixConfiguration& configuration)
{
    CLgvChannel* source = FindSourceChannel(logfile, userChannel.m_source);
    auto* sourceSamples = dynamic_cast<CLgvChannelContinuous*>(source);
    CPassReader reader(sourceSamples != nullptr && sourceSamples->IsPresent() ? sourceSamples : nullptr);
    CPassWriter writer(userChannel.m_channel);
    // The configuration may have changed since the channel was made.
    const CSensorGeneric* sensor = configuration.FindSensor(userChannel.m_id);
    const std::int64_t lastIndex = logfile.GetRunLength();
    const std::int64_t step = std::max(logfile.GetUserChannelStep(), 1);
    std::int32_t low = kSampIntMax;
    std::int32_t high = kSampIntMin;
    for (std::int64_t i = 0; i <= lastIndex; i += step) {
        if (i % kStepsBetweenCancelChecks == 0 && !logfile.ShouldContinue())
            break;
        std::int32_t sample = reader.At(i);
        if (sensor != nullptr)
            sample = ConvertedSample(sensor->m_calib, sample);
        writer.Put(i, sample);
        low = std::min(low, sample);
        high = std::max(high, sample);
    }
    writer.Flush();
    CLgvChannelContinuous& channel = *userChannel.m_channel;
    channel.ResetFilteredRange();
    if (low <= high) {
        channel.WidenFilteredRange(low);
        channel.WidenFilteredRange(high);
    }
    channel.ApplyFilter(static_cast<int>(lastIndex), source);
    (void)channel.Refresh();
}

bool SaveUserChannelDefinition(int n, const CUserChannel& userChannel, const CRunlogixConfiguration& configuration,
                               CIniFile& settings, CPrompter& prompter)
{
    const CSensorGeneric* sensor = configuration.FindSensor(userChannel.m_id);
    if (sensor == nullptr || userChannel.m_channel == nullptr || userChannel.m_logfile == nullptr)
        return false;
    const CS_CALIB& calib = sensor->m_calib;
    const std::string line = Sprintf("name=%s,cidvalue=%d,decimals=%d,units=%s,table=%s,formula=\"%s\"",
                                     calib.m_name.c_str(), userChannel.m_id, calib.m_decimals, calib.m_units.c_str(),
                                     DefinitionTableText(calib.m_entries).c_str(), userChannel.m_source.c_str());
    return WriteSetting(settings, prompter, kSection, Sprintf("calc%d", n), line);
}

} // namespace rlx
