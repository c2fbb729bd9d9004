/*
 * Checks the names given to input positions by sensor ID and when an analog channel counts as
 * inverted.
 */
#include "config/sensor_generic.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

struct SPositionCase {
    int sensorId;
    const char* name;
};

class InputPositionNameTest : public ::testing::TestWithParam<SPositionCase> {};

TEST_P(InputPositionNameTest, NamesTheInput)
{
    EXPECT_EQ(InputPositionName(GetParam().sensorId), GetParam().name);
}

// IDs outside the named blocks, such as 18, 48, 62 and 77, fall back to Custom ID, while 13 is
// named as a plain channel.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InputPositionNameTest,
    ::testing::Values(SPositionCase{10, "Main Module 'Record'"}, SPositionCase{13, "Channel 13"},
                      SPositionCase{15, "Main Module 'Inputshf'"}, SPositionCase{17, "Main Module 'Switch 2'"},
                      SPositionCase{18, "Custom ID"}, SPositionCase{20, "Main Module 'A1'"},
                      SPositionCase{23, "Main Module 'A4'"}, SPositionCase{24, "Main Module 'Battery'"},
                      SPositionCase{30, "Analog Module 'A1'"}, SPositionCase{37, "Analog Module 'B4'"},
                      SPositionCase{40, "EGT Module 'Exhaust 1'"}, SPositionCase{47, "EGT Module 'Exhaust 8'"},
                      SPositionCase{48, "Custom ID"}, SPositionCase{50, "Analog Module 'C1'"},
                      SPositionCase{57, "Analog Module 'D4'"}, SPositionCase{61, "Analog Module 'E4'"},
                      SPositionCase{62, "Custom ID"}, SPositionCase{65, "EGT Module 'T9'"},
                      SPositionCase{76, "EGT Module 'T20'"}, SPositionCase{77, "Custom ID"}));

TEST(SensorGeneric, AnalogChannelFallingWithVoltageIsInverted)
{
    // IsInverted looks only at analog channels, and then at whether the table's value falls as the
    // raw count rises: 100 down to 0 is inverted, 0 up to 100 is not.
    CSensorGeneric sensor(30);
    sensor.m_calib.m_directScale = 1.0f;
    sensor.m_calib.m_entries = {{0, 100, ""}, {50000, 0, ""}};
    EXPECT_FALSE(sensor.IsInverted()); // not an analog input
    sensor.m_config.m_hasAnalogType = true;
    EXPECT_TRUE(sensor.IsInverted());
    sensor.m_calib.m_entries = {{0, 0, ""}, {50000, 100, ""}};
    EXPECT_FALSE(sensor.IsInverted());
}

} // namespace
} // namespace rlx
