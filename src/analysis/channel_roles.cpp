/*
 * Gives a channel its role for a run's summary: only recorded integer channels get one; in a
 * Runlogix logfile the recording input's CID decides first, and otherwise the lowercased name is
 * searched for words in a fixed order where the first match wins, so "EGT oil" is an exhaust
 * temperature and "Oil Temp" is Other.
 */
#include "analysis/channel_roles.h"

#include "channels/channel.h"
#include "core/cid.h"
#include "core/logfile_type.h"
#include "core/sample.h"
#include "core/text.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rlx {

namespace {

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&text](std::string_view word) { return text.find(word) != std::string::npos; });
}

bool IsRunlogixExhaustInput(std::int32_t cid)
{
    // Two ranges: CIDs between CID_T8 and CID_T9 are not exhaust inputs.
    return (cid >= CID_T1 && cid <= CID_T8) || (cid >= CID_T9 && cid <= CID_T20);
}

EChannelRole RoleByName(const CLgvChannel& channel)
{
    const std::string name = LowerCase(channel.GetName());
    if (ContainsAny(name, {"egt", "exhaust"}))
        return EChannelRole::ExhaustTemperature;
    if (name.find("batt") != std::string::npos)
        return EChannelRole::Battery;
    // An oil or fuel temperature, or the fuel flow, is no pressure.
    if (ContainsAny(name, {"temp", "tmp"}))
        return EChannelRole::Other;
    // Reached only without "temp" or "tmp", so "OIL PSI" is OilPressure.
    if (name.find("oil") != std::string::npos)
        return EChannelRole::OilPressure;
    // "Fuel Flow" falls through to Other; "Fuel Press" is FuelPressure.
    if (name.find("fuel") != std::string::npos && name.find("flow") == std::string::npos)
        return EChannelRole::FuelPressure;
    return EChannelRole::Other;
}

} // namespace

EChannelRole RoleOf(const CLgvChannel& channel, std::int32_t typeCode)
{
    if (!channel.IsRecorded() || channel.GetSampleType() != SAMP_INT)
        return EChannelRole::Other;
    // Other logfile types are judged by name alone.
    if (typeCode == TypeCode(ELogfileType::Runlogix)) {
        if (IsRunlogixExhaustInput(channel.GetCid()))
            return EChannelRole::ExhaustTemperature;
        if (channel.GetCid() == CID_BATTERY)
            return EChannelRole::Battery;
    }
    return RoleByName(channel);
}

} // namespace rlx
