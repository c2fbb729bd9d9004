#pragma once

#include "core/sample.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace rlx {

// Channel ids (CIDs) name a channel's role; a CID is unique within one open run.

// Runlogix: the sensor id carried in the CAN packets of a recorded channel.
inline constexpr std::int32_t CID_RECORD = 10;
inline constexpr std::int32_t CID_ENGINE = 11;
inline constexpr std::int32_t CID_DRVSHF = 12;
inline constexpr std::int32_t CID_MAGNETO = 14;
inline constexpr std::int32_t CID_INPSHF = 15;
inline constexpr std::int32_t CID_SWITCH_1 = 16;
inline constexpr std::int32_t CID_SWITCH_2 = 17;
inline constexpr std::int32_t CID_PRESSURE_1 = 20;
inline constexpr std::int32_t CID_PRESSURE_2 = 21;
inline constexpr std::int32_t CID_PRESSURE_3 = 22;
inline constexpr std::int32_t CID_PRESSURE_4 = 23;
inline constexpr std::int32_t CID_BATTERY = 24;
inline constexpr std::int32_t CID_ANALOG_1 = 30;
inline constexpr std::int32_t CID_ANALOG_2 = 31;
inline constexpr std::int32_t CID_ANALOG_3 = 32;
inline constexpr std::int32_t CID_ANALOG_4 = 33;
inline constexpr std::int32_t CID_ANALOG_5 = 34;
inline constexpr std::int32_t CID_ANALOG_6 = 35;
inline constexpr std::int32_t CID_ANALOG_7 = 36;
inline constexpr std::int32_t CID_ANALOG_8 = 37;
inline constexpr std::int32_t CID_T1 = 40;
inline constexpr std::int32_t CID_T2 = 41;
inline constexpr std::int32_t CID_T3 = 42;
inline constexpr std::int32_t CID_T4 = 43;
inline constexpr std::int32_t CID_T5 = 44;
inline constexpr std::int32_t CID_T6 = 45;
inline constexpr std::int32_t CID_T7 = 46;
inline constexpr std::int32_t CID_T8 = 47;
inline constexpr std::int32_t CID_ANALOG_9 = 50;
inline constexpr std::int32_t CID_ANALOG_10 = 51;
inline constexpr std::int32_t CID_ANALOG_11 = 52;
inline constexpr std::int32_t CID_ANALOG_12 = 53;
inline constexpr std::int32_t CID_ANALOG_13 = 54;
inline constexpr std::int32_t CID_ANALOG_14 = 55;
inline constexpr std::int32_t CID_ANALOG_15 = 56;
inline constexpr std::int32_t CID_ANALOG_16 = 57;
inline constexpr std::int32_t CID_ANALOG_17 = 58;
inline constexpr std::int32_t CID_ANALOG_18 = 59;
inline constexpr std::int32_t CID_ANALOG_19 = 60;
inline constexpr std::int32_t CID_ANALOG_20 = 61;
inline constexpr std::int32_t CID_T9 = 65;
inline constexpr std::int32_t CID_T10 = 66;
inline constexpr std::int32_t CID_T11 = 67;
inline constexpr std::int32_t CID_T12 = 68;
inline constexpr std::int32_t CID_T13 = 69;
inline constexpr std::int32_t CID_T14 = 70;
inline constexpr std::int32_t CID_T15 = 71;
inline constexpr std::int32_t CID_T16 = 72;
inline constexpr std::int32_t CID_T17 = 73;
inline constexpr std::int32_t CID_T18 = 74;
inline constexpr std::int32_t CID_T19 = 75;
inline constexpr std::int32_t CID_T20 = 76;

// Veltrix and Chronova.
inline constexpr std::int32_t CID_RPM = 1;
inline constexpr std::int32_t CID_DRV = 2;
inline constexpr std::int32_t CID_INP = 3;
inline constexpr std::int32_t CID_F1 = 4;
inline constexpr std::int32_t CID_F2 = 5;
inline constexpr std::int32_t CID_A1 = 6;
inline constexpr std::int32_t CID_A2 = 7;
inline constexpr std::int32_t CID_A3 = 8;
inline constexpr std::int32_t CID_A4 = 9;
inline constexpr std::int32_t CID_A5 = 10;
inline constexpr std::int32_t CID_A6 = 11;
inline constexpr std::int32_t CID_A7 = 12;
inline constexpr std::int32_t CID_A8 = 13;
inline constexpr std::int32_t CID_A9 = 14;
inline constexpr std::int32_t CID_A10 = 15;
inline constexpr std::int32_t CID_A11 = 16;
inline constexpr std::int32_t CID_A12 = 17;
inline constexpr std::int32_t CID_A13 = 18;
inline constexpr std::int32_t CID_S1 = 38;
inline constexpr std::int32_t CID_S2 = 39;
inline constexpr std::int32_t CID_S3 = 40;
inline constexpr std::int32_t CID_S4 = 41;
inline constexpr std::int32_t CID_MPH = 900;
inline constexpr std::int32_t CID_VRT = 1004;

// Shared by every type: the time channel and the derived channels.
inline constexpr std::int32_t CID_TIME = 1000;
inline constexpr std::int32_t CID_CONVERTERSLIP = 1001;
inline constexpr std::int32_t CID_CLUTCHSLIP = 1002;
inline constexpr std::int32_t CID_GEARRATIO = 1003;
inline constexpr std::int32_t CID_X_DRVSHF = 1005;
inline constexpr std::int32_t CID_V_DRVSHF = 1006;
inline constexpr std::int32_t CID_A_DRVSHF = 1007;
inline constexpr std::int32_t CID_HP_DRVSHF = 1008;
inline constexpr std::int32_t CID_TRQ_DRVSHF = 1009;
inline constexpr std::int32_t CID_X_ACCEL = 1010;
inline constexpr std::int32_t CID_V_ACCEL = 1011;
inline constexpr std::int32_t CID_HP_ACCEL = 1012;
inline constexpr std::int32_t CID_TRQ_ACCEL = 1013;
inline constexpr std::int32_t CID_TIRE_SPIN = 1014;
inline constexpr std::int32_t CID_TIRE_SLIP = 1015;
inline constexpr std::int32_t CID_HP_TORQUE = 1016;

// The name a channel gets when its format has no better one.
inline constexpr std::string_view kCidUnknownName = "CID_UNKNOWN";

struct SCidName {
    std::int32_t cid;
    std::string_view name;
};

struct SSharedCid {
    std::int32_t cid;
    std::string_view name;
    std::string_view label;
    ESampleKind kind;
};

[[nodiscard]] std::span<const SCidName> RunlogixCids();
[[nodiscard]] std::span<const SCidName> LegacyCids();
[[nodiscard]] std::span<const SSharedCid> SharedCids();

// The table name of a Runlogix sensor id, "CID_UNKNOWN" for every id outside the table.
[[nodiscard]] std::string_view RunlogixCidName(std::int32_t cid);
// The table name of a Veltrix or Chronova CID, "CID_UNKNOWN" for every id outside the table.
[[nodiscard]] std::string_view LegacyCidName(std::int32_t cid);
// The time channel or a derived channel with its label and sample kind; null for any other CID.
[[nodiscard]] const SSharedCid* FindSharedCid(std::int32_t cid);

} // namespace rlx
