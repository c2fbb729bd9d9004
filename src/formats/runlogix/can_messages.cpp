/*
 * Gives the trace text of a CAN identifier. Sample packets are named by their bit pattern, other
 * messages by a linear search of a fixed 44-entry table, and a separate check picks out the
 * messages whose data bytes carry a sender's name.
 */
#include "formats/runlogix/can_messages.h"

#include <algorithm>
#include <array>

namespace rlx {

namespace {

struct SMessageName {
    std::int32_t identifier;
    std::string_view name;
};

// The search is linear, so the entries need no order; an identifier missing from the table gets an
// empty name.
constexpr std::array<SMessageName, 44> kMessageNames{{
    {0x0300, "SetMemoryModuleStatus"},
    {0x0303, "Reboot"},
    {0x0305, "TraceLogMessage"},
    {0x0307, "LCDMessage"},
    {0x0309, "STARTRecordingQuery"},
    {0x0310, "STARTRecording"},
    {0x0312, "EnableSamples"},
    {0x0314, "RequestAllConfigurationMemory"},
    {0x0316, "RequestGapConfigurationMemory"},
    {0x0318, "RequestSpecificConfigurationMemory"},
    {0x031C, "ProvideConfigurationMemory"},
    {0x031D, "ProvideConfigurationComplete"},
    {0x031E, "FactoryReset"},
    {0x031F, "AcknowledgeConfiguration"},
    {0x0320, "SetSpecificConfigurationMemory"},
    {0x0321, "ProvideConfigurationMemory"},
    {0x0322, "SetConfigurationComplete"},
    {0x0323, "SetConfigurationResult"},
    {0x0324, "ControllerStatus"},
    {0x0325, "RequestControllerStatus"},
    {0x0328, "StakeControllerClaim"},
    {0x0330, "SetTime"},
    {0x0334, "RequestTime"},
    {0x0340, "STOPRecordingQuery"},
    {0x0344, "ContinueRecording"},
    {0x0348, "STOPRecordingQueryComplete"},
    {0x034C, "STOPRecording"},
    {0x034E, "MemoryCommand"},
    {0x0360, "RequestAllSelfTest"},
    {0x0364, "RequestSpecificSelfTest"},
    {0x0368, "RequestAllModuleStatus"},
    {0x036C, "RequestSpecificModuleStatus"},
    {0x0370, "ProvideModuleStatus"},
    {0x0374, "RealtimeClockTime"},
    {0x0376, "RealtimeClockSet"},
    {0x0380, "Version"},
    {0x03A0, "PlaybackRequest"},
    {0x0510, "RequestFormattedData"},
    {0x0512, "RequestFormattedMaximum"},
    {0x0514, "RequestFormattedMinimum"},
    {0x0600, "ProvideFormattedData"},
    {0x0700, "SetWarningLightStatus"},
    {0x07FD, "RunNotes"},
    {0x07FF, "TestMessage"},
}};

} // namespace

std::string_view CanMessageName(std::int32_t identifier)
{
    // This check runs before the table, so any identifier with 4 in bits 11..8, such as 0x0412, is
    // named SampleData whatever its sensor byte.
    if (IsSamplePacket(identifier))
        return "SampleData";
    const auto found = std::find_if(kMessageNames.begin(), kMessageNames.end(),
                                    [identifier](const SMessageName& entry) { return entry.identifier == identifier; });
    // Returns an empty view for an unlisted identifier such as 0x0301, which leaves the trace line
    // without a name.
    return found == kMessageNames.end() ? std::string_view() : found->name;
}

bool CarriesRequesterName(std::int32_t identifier)
{
    // These six are the start and stop recording queries and commands in the table;
    // AppendMessageText prints their data bytes as the requester name.
    switch (identifier) {
    case 0x0309:
    case 0x0310:
    case 0x0340:
    case 0x0344:
    case 0x0348:
    case 0x034C:
        return true;
    default:
        return false;
    }
}

} // namespace rlx
