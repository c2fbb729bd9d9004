#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;
class CLgvChannelContinuous;
class CLgvRun;
class CPrompter;
class CRunlogixConfiguration;
class CSensorGeneric;

// A user calculated channel: an existing channel of the run (its source, the "formula") converted
// sample by sample through the user's own calibration table, shown under its own name, id, units and
// decimals. The table lives as the calibration of a configuration sensor of the channel's id.
struct CUserChannel {
    CLgvChannelContinuous* m_channel = nullptr; // owned by the logfile's channel list
    CLgvRun* m_logfile = nullptr;
    CSensorGeneric* m_sensor = nullptr;
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_key; // "CID_USER_" and the name in upper case
    std::string m_source;
    std::int32_t m_decimals = 0;
    std::string m_units;
    int m_definitionNumber = 0; // n of its definition's key "calc<n>"
};

// One definition line of the settings, as read.
struct SUserChannelDefinition {
    std::string name;
    std::int32_t id = 0;
    std::int32_t decimals = 0;
    std::string units;
    std::string table;
    std::string source;
};

// Reads a definition line ("name=%s,cidvalue=%d,decimals=%d,units=%s,table=%s,formula="%s""): underscores
// stand for blanks and every text ends at the first blank. None when the line names no channel or gives
// it no id.
[[nodiscard]] std::optional<SUserChannelDefinition> ParseUserChannelDefinition(std::string_view line);

// What the logfile's channel factory makes for a user channel: an integer channel with the id, name and
// settings key, present and not recorded. Null when it can not.
using UserChannelFactory = std::function<CLgvChannelContinuous*(std::int32_t id, const std::string& name,
                                                                const std::string& key, std::int32_t decimals)>;

// The user calculated channels of a Runlogix logfile's open run, in definition order.
class CUserChannelList {
public:
    static constexpr int kMaxDefinitions = 199;

    // Rebuilds the list from the settings section "calc,runlogix" as the run opens: one channel and one
    // configuration sensor per usable definition.
    void Load(CLgvRun& logfile, CRunlogixConfiguration& configuration, const UserChannelFactory& factory);
    // Writes every channel's definition back to its own key, with the table its sensor has now. False
    // when a definition could not be written (the user was told).
    [[nodiscard]] bool Store(const CRunlogixConfiguration& configuration, CIniFile& settings,
                             CPrompter& prompter) const;
    // Forgets the channels, which the logfile deleted.
    void Clear() { m_channels.clear(); }
    // Fills every channel from its source, after the filters and derived channels of the run.
    void EvaluateAll(CLgvRun& logfile, CRunlogixConfiguration& configuration);

    [[nodiscard]] const std::list<CUserChannel>& Channels() const { return m_channels; }

private:
    void Evaluate(CLgvRun& logfile, const CUserChannel& userChannel, CRunlogixConfiguration& configuration);

    std::list<CUserChannel> m_channels;
};

// Writes the definition of userChannel as key "calc<n>" of "calc,runlogix", taking its table from the
// sensor of its id. Nothing without that sensor or the channel; false when nothing was written.
[[nodiscard]] bool SaveUserChannelDefinition(int n, const CUserChannel& userChannel,
                                             const CRunlogixConfiguration& configuration, CIniFile& settings,
                                             CPrompter& prompter);

} // namespace rlx
