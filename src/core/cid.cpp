/*
 * Holds the channel-id name tables for the Runlogix format, for the Veltrix and Chronova formats,
 * and for the time and derived channels all of them share, and looks ids up in them. Each public
 * function either hands out a table as a span over static storage or searches one, so every
 * pointer and string view it returns stays valid for the whole program. The format tables are kept
 * apart because their numbers overlap: 10 is CID_RECORD in the Runlogix table and CID_A5 in the
 * legacy one, so the caller must pick the lookup by the logfile's format.
 */
#include "core/cid.h"

#include <algorithm>

namespace rlx {
namespace {

// The order of entries is only for reading: lookups scan the whole table, so an entry can go
// anywhere, but if an id appeared twice only its first entry would ever be found.
constexpr SCidName kRunlogixCids[] = {
    {CID_RECORD, "CID_RECORD"},
    {CID_ENGINE, "CID_ENGINE"},
    {CID_DRVSHF, "CID_DRVSHF"},
    {CID_MAGNETO, "CID_MAGNETO"},
    {CID_INPSHF, "CID_INPSHF"},
    {CID_SWITCH_1, "CID_SWITCH_1"},
    {CID_SWITCH_2, "CID_SWITCH_2"},
    {CID_PRESSURE_1, "CID_PRESSURE_1"},
    {CID_PRESSURE_2, "CID_PRESSURE_2"},
    {CID_PRESSURE_3, "CID_PRESSURE_3"},
    {CID_PRESSURE_4, "CID_PRESSURE_4"},
    {CID_BATTERY, "CID_BATTERY"},
    {CID_ANALOG_1, "CID_ANALOG_1"},
    {CID_ANALOG_2, "CID_ANALOG_2"},
    {CID_ANALOG_3, "CID_ANALOG_3"},
    {CID_ANALOG_4, "CID_ANALOG_4"},
    {CID_ANALOG_5, "CID_ANALOG_5"},
    {CID_ANALOG_6, "CID_ANALOG_6"},
    {CID_ANALOG_7, "CID_ANALOG_7"},
    {CID_ANALOG_8, "CID_ANALOG_8"},
    {CID_T1, "CID_T1"},
    {CID_T2, "CID_T2"},
    {CID_T3, "CID_T3"},
    {CID_T4, "CID_T4"},
    {CID_T5, "CID_T5"},
    {CID_T6, "CID_T6"},
    {CID_T7, "CID_T7"},
    {CID_T8, "CID_T8"},
    {CID_ANALOG_9, "CID_ANALOG_9"},
    {CID_ANALOG_10, "CID_ANALOG_10"},
    {CID_ANALOG_11, "CID_ANALOG_11"},
    {CID_ANALOG_12, "CID_ANALOG_12"},
    {CID_ANALOG_13, "CID_ANALOG_13"},
    {CID_ANALOG_14, "CID_ANALOG_14"},
    {CID_ANALOG_15, "CID_ANALOG_15"},
    {CID_ANALOG_16, "CID_ANALOG_16"},
    {CID_ANALOG_17, "CID_ANALOG_17"},
    {CID_ANALOG_18, "CID_ANALOG_18"},
    {CID_ANALOG_19, "CID_ANALOG_19"},
    {CID_ANALOG_20, "CID_ANALOG_20"},
    {CID_T9, "CID_T9"},
    {CID_T10, "CID_T10"},
    {CID_T11, "CID_T11"},
    {CID_T12, "CID_T12"},
    {CID_T13, "CID_T13"},
    {CID_T14, "CID_T14"},
    {CID_T15, "CID_T15"},
    {CID_T16, "CID_T16"},
    {CID_T17, "CID_T17"},
    {CID_T18, "CID_T18"},
    {CID_T19, "CID_T19"},
    {CID_T20, "CID_T20"},
};

constexpr SCidName kLegacyCids[] = {
    {CID_RPM, "CID_RPM"}, {CID_DRV, "CID_DRV"}, {CID_INP, "CID_INP"}, {CID_F1, "CID_F1"},   {CID_F2, "CID_F2"},
    {CID_A1, "CID_A1"},   {CID_A2, "CID_A2"},   {CID_A3, "CID_A3"},   {CID_A4, "CID_A4"},   {CID_A5, "CID_A5"},
    {CID_A6, "CID_A6"},   {CID_A7, "CID_A7"},   {CID_A8, "CID_A8"},   {CID_A9, "CID_A9"},   {CID_A10, "CID_A10"},
    {CID_A11, "CID_A11"}, {CID_A12, "CID_A12"}, {CID_A13, "CID_A13"}, {CID_S1, "CID_S1"},   {CID_S2, "CID_S2"},
    {CID_S3, "CID_S3"},   {CID_S4, "CID_S4"},   {CID_MPH, "CID_MPH"}, {CID_VRT, "CID_VRT"},
};

// Besides its name, each shared entry carries the label shown for the channel and the kind of its
// samples; CID_TIME is the one time-kind entry, every other one here is an integer channel.
constexpr SSharedCid kSharedCids[] = {
    {CID_TIME, "CID_TIME", "TIME", SAMP_TIME},
    {CID_CONVERTERSLIP, "CID_CONVERTERSLIP", "Convrtr Slip", SAMP_INT},
    {CID_CLUTCHSLIP, "CID_CLUTCHSLIP", "Clutch Slip", SAMP_INT},
    {CID_GEARRATIO, "CID_GEARRATIO", "Gear Ratio", SAMP_INT},
    {CID_X_DRVSHF, "CID_X_DRVSHF", "Feet (Drvshf)", SAMP_INT},
    {CID_V_DRVSHF, "CID_V_DRVSHF", "MPH (Drvshf)", SAMP_INT},
    {CID_A_DRVSHF, "CID_A_DRVSHF", "Accel (Drvshf)", SAMP_INT},
    {CID_HP_DRVSHF, "CID_HP_DRVSHF", "HP (Drvshf)", SAMP_INT},
    {CID_TRQ_DRVSHF, "CID_TRQ_DRVSHF", "Torque (Drvshf)", SAMP_INT},
    {CID_X_ACCEL, "CID_X_ACCEL", "Feet (Accel)", SAMP_INT},
    {CID_V_ACCEL, "CID_V_ACCEL", "MPH (Accel)", SAMP_INT},
    {CID_HP_ACCEL, "CID_HP_ACCEL", "HP (Accel)", SAMP_INT},
    {CID_TRQ_ACCEL, "CID_TRQ_ACCEL", "Trq (Accel)", SAMP_INT},
    {CID_TIRE_SPIN, "CID_TIRE_SPIN", "Tire Spin ft", SAMP_INT},
    {CID_TIRE_SLIP, "CID_TIRE_SLIP", "Tire Slip %", SAMP_INT},
    {CID_HP_TORQUE, "CID_HP_TORQUE", "HP (Torque)", SAMP_INT},
};

// Linear search by cid; gives the first matching entry, as a pointer into the static table the
// span views, or null when no entry matches.
template <typename TEntry> const TEntry* FindCid(std::span<const TEntry> table, std::int32_t cid)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [cid](const TEntry& entry) { return entry.cid == cid; });
    return found == table.end() ? nullptr : &*found;
}

// Null, meaning the id was not found, becomes kCidUnknownName.
std::string_view NameOrUnknown(const SCidName* entry)
{
    return entry ? entry->name : kCidUnknownName;
}

} // namespace

std::span<const SCidName> RunlogixCids()
{
    return kRunlogixCids;
}

std::span<const SCidName> LegacyCids()
{
    return kLegacyCids;
}

std::span<const SSharedCid> SharedCids()
{
    return kSharedCids;
}

std::string_view RunlogixCidName(std::int32_t cid)
{
    return NameOrUnknown(FindCid(RunlogixCids(), cid));
}

std::string_view LegacyCidName(std::int32_t cid)
{
    return NameOrUnknown(FindCid(LegacyCids(), cid));
}

// Unlike the two name lookups this hands back the entry itself, so the caller must test for null
// before reading its label or kind.
const SSharedCid* FindSharedCid(std::int32_t cid)
{
    return FindCid(SharedCids(), cid);
}

} // namespace rlx
