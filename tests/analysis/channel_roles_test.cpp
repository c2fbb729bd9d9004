// What a channel measures, told from its name and, in Runlogix logfiles, from the input that recorded it.
#include "analysis/channel_roles.h"

#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "core/cid.h"
#include "core/logfile_type.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rlx::test {
namespace {

// TypeCode gives the integer code that RoleOf takes for each logger. The same CID can therefore be
// judged by a different logger's rules in each case, whatever the scripted logfile itself is.
constexpr std::int32_t kRunlogix = TypeCode(ELogfileType::Runlogix);
constexpr std::int32_t kVeltrix = TypeCode(ELogfileType::Veltrix);

// One case: the channel's name, the logger code RoleOf judges by, the channel's CID, whether a
// sensor recorded it, and the role RoleOf must return.
struct SRoleCase {
    const char* name;
    std::int32_t typeCode;
    std::int32_t cid;
    bool recorded;
    EChannelRole role;
};

// The logfile is built from environment.env, so environment must stay declared first: members are
// constructed in declaration order.
class ChannelRoleTest : public ::testing::TestWithParam<SRoleCase> {
protected:
    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};
};

TEST_P(ChannelRoleTest, NameAndInputTellTheRole)
{
    // Only the name, the CID and the recorded flag come from the case. Every other constructor
    // argument is the same for each case.
    const CLgvChannelInt channel(GetParam().cid, SAMP_INT, GetParam().name, "runlogix", logfile, true,
                                 GetParam().recorded, 0, "CID_TEST");
    EXPECT_EQ(RoleOf(channel, GetParam().typeCode), GetParam().role);
}

// Same-CID cases show the name deciding. On CID_ANALOG_1, "Oil Press" is OilPressure, while "Oil
// Temp" and "Pressure 1" are Other.
INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelRoleTest,
    ::testing::Values(SRoleCase{"OIL PSI", kVeltrix, CID_A1, true, EChannelRole::OilPressure},
                      SRoleCase{"Oil Press", kRunlogix, CID_ANALOG_1, true, EChannelRole::OilPressure},
                      SRoleCase{"Oil Temp", kRunlogix, CID_ANALOG_1, true, EChannelRole::Other},
                      SRoleCase{"FUEL", kVeltrix, CID_A2, true, EChannelRole::FuelPressure},
                      SRoleCase{"FUEL FLOW", kVeltrix, CID_F1, true, EChannelRole::Other},
                      SRoleCase{"Fuel Tmp", kVeltrix, CID_A2, true, EChannelRole::Other},
                      SRoleCase{"BATT", kVeltrix, CID_A8, true, EChannelRole::Battery},
                      SRoleCase{"Volts", kRunlogix, CID_BATTERY, true, EChannelRole::Battery},
                      SRoleCase{"EGT 3", kVeltrix, CID_A5, true, EChannelRole::ExhaustTemperature},
                      SRoleCase{"Exhaust 1", kRunlogix, CID_T1, true, EChannelRole::ExhaustTemperature},
                      // The second EGT Module's inputs, whatever the racer named them.
                      SRoleCase{"T12", kRunlogix, CID_T12, true, EChannelRole::ExhaustTemperature},
                      // A Veltrix CID that is an EGT input's id in Runlogix logfiles.
                      SRoleCase{"Switch 3", kVeltrix, CID_S3, true, EChannelRole::Other},
                      SRoleCase{"Pressure 1", kRunlogix, CID_ANALOG_1, true, EChannelRole::Other},
                      // A calculated channel is no sensor.
                      SRoleCase{"EGT average", kRunlogix, 2000, false, EChannelRole::Other}),
    [](const ::testing::TestParamInfo<SRoleCase>& testCase) {
        // Test names may hold only letters, digits and underscores, so spaces are dropped. The
        // case index keeps equal names apart: "OIL PSI" becomes OILPSI0 and "EGT average" becomes
        // EGTaverage13.
        std::string name = testCase.param.name;
        std::erase(name, ' ');
        return name + std::to_string(testCase.index);
    });

// A switch gives Other even though its name holds "Oil" and it was recorded on a Runlogix logger.
TEST(ChannelRole, SwitchesHaveNone)
{
    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};
    // A bool channel on a switch CID, sampled as SAMP_BOOL, unlike the int channels of the
    // parameterised cases.
    const CLgvChannelBool oilLight(CID_SWITCH_1, SAMP_BOOL, "Oil Light", "runlogix", logfile, true, true, 0,
                                   "CID_TEST");
    EXPECT_EQ(RoleOf(oilLight, kRunlogix), EChannelRole::Other);
}

} // namespace
} // namespace rlx::test
