#pragma once

// A Main Module image as the hardware publishes it: an engine RPM sensor (digital, 24-byte record)
// and the battery (analog, 21-byte record), at bus address 1.

#include "image_bytes.h"

namespace rlx::test {

inline constexpr int kMainModuleAddress = 1;

inline CImageBytes EngineConfigRecord()
{
    CImageBytes config;
    config.U16(0x1234).U8(11).U8(1).U16(5).U16(3).U16(7).U16(0x0081).U32(static_cast<std::uint32_t>(-2)).U32(70000);
    config.U32(8000); // redline
    return config;
}

inline CImageBytes EngineCalibrationRecord()
{
    CImageBytes calib;
    calib.U8(0x80).U8(0).Text("RPM").Text("Engine");
    calib.Raw(kPackedZero).Raw(kPackedZero).Raw(kPacked500).Raw(kPacked30000);
    return calib;
}

inline CImageBytes BatteryConfigRecord(std::uint16_t msPerSample)
{
    CImageBytes config;
    config.U16(0).U8(24).U8(1).U16(msPerSample).U16(0).U16(0).U16(0x0001).U32(0).U32(0);
    config.U8(6); // analog input type: battery
    return config;
}

inline CImageBytes BatteryCalibrationRecord()
{
    CImageBytes calib;
    calib.U8(0).U8(1).Text("V").Text("Battery");
    calib.Raw(kPackedZero).Raw(kPackedZero).Raw(kPacked30000).Raw(kPacked30);
    return calib;
}

inline CImageBytes MainModuleImage(std::uint16_t batteryMsPerSample = 10)
{
    CImageBytes image = Header(5, kMainModuleAddress, 11, 2);
    image.Record(EngineConfigRecord()).Record(EngineCalibrationRecord());
    image.Record(BatteryConfigRecord(batteryMsPerSample)).Record(BatteryCalibrationRecord());
    return image;
}

// Offsets in the image above.
inline constexpr std::size_t kEngineConfigOffset = 18;
inline constexpr std::size_t kEngineCalibOffset = kEngineConfigOffset + 24 + 2;  // 44, 25 bytes
inline constexpr std::size_t kBatteryConfigOffset = kEngineCalibOffset + 25 + 2; // 71, 21 bytes

} // namespace rlx::test
