/*
 * Checks the channel id tables. RunlogixCidName and LegacyCidName each look an id up in their own
 * table and give CID_UNKNOWN for any id that table lacks. FindSharedCid returns the time and
 * derived-channel entry with its name, label and sample kind, or null for other ids. The last
 * tests require unique ids and names within each table and pin the row counts.
 */
#include "core/cid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rlx {
namespace {

// An id and the name its table must give for it.
struct SNameCase {
    std::int32_t cid;
    const char* name;
};

class RunlogixCidNameTest : public ::testing::TestWithParam<SNameCase> {};

TEST_P(RunlogixCidNameTest, NamesTableIdsOnly)
{
    EXPECT_EQ(RunlogixCidName(GetParam().cid), GetParam().name);
}

// The Runlogix ids come in runs with gaps between them; the cases hit the ends of each run and the
// gaps next to them (13, 25, 48, 62, 77), as well as ids below the table (1, -11).
INSTANTIATE_TEST_SUITE_P(
    Ids, RunlogixCidNameTest,
    ::testing::Values(SNameCase{10, "CID_RECORD"}, SNameCase{11, "CID_ENGINE"}, SNameCase{12, "CID_DRVSHF"},
                      SNameCase{13, "CID_UNKNOWN"}, SNameCase{14, "CID_MAGNETO"}, SNameCase{15, "CID_INPSHF"},
                      SNameCase{17, "CID_SWITCH_2"}, SNameCase{20, "CID_PRESSURE_1"}, SNameCase{23, "CID_PRESSURE_4"},
                      SNameCase{24, "CID_BATTERY"}, SNameCase{25, "CID_UNKNOWN"}, SNameCase{30, "CID_ANALOG_1"},
                      SNameCase{37, "CID_ANALOG_8"}, SNameCase{40, "CID_T1"}, SNameCase{47, "CID_T8"},
                      SNameCase{48, "CID_UNKNOWN"}, SNameCase{50, "CID_ANALOG_9"}, SNameCase{61, "CID_ANALOG_20"},
                      SNameCase{62, "CID_UNKNOWN"}, SNameCase{65, "CID_T9"}, SNameCase{76, "CID_T20"},
                      SNameCase{77, "CID_UNKNOWN"}, SNameCase{1, "CID_UNKNOWN"}, SNameCase{-11, "CID_UNKNOWN"},
                      // the time channel and the derived channels are not sensor ids
                      SNameCase{1000, "CID_UNKNOWN"}, SNameCase{1001, "CID_UNKNOWN"}));

class LegacyCidNameTest : public ::testing::TestWithParam<SNameCase> {};

TEST_P(LegacyCidNameTest, NamesTableIdsOnly)
{
    EXPECT_EQ(LegacyCidName(GetParam().cid), GetParam().name);
}

// The legacy table uses the same numbers for other channels; for example, 11 is CID_A6 here but
// CID_ENGINE in the Runlogix table, so a name depends on which table is asked.
INSTANTIATE_TEST_SUITE_P(Ids, LegacyCidNameTest,
                         ::testing::Values(SNameCase{1, "CID_RPM"}, SNameCase{2, "CID_DRV"}, SNameCase{3, "CID_INP"},
                                           SNameCase{5, "CID_F2"}, SNameCase{6, "CID_A1"}, SNameCase{18, "CID_A13"},
                                           SNameCase{19, "CID_UNKNOWN"}, SNameCase{38, "CID_S1"},
                                           SNameCase{41, "CID_S4"}, SNameCase{900, "CID_MPH"},
                                           SNameCase{1004, "CID_VRT"}, SNameCase{11, "CID_A6"},
                                           SNameCase{0, "CID_UNKNOWN"}));

struct SSharedCase {
    std::int32_t cid;
    const char* name;
    const char* label;
    ESampleKind kind;
};

class SharedCidTest : public ::testing::TestWithParam<SSharedCase> {};

// FindSharedCid must find each of these ids, and the entry must carry the expected name, label and
// kind.
TEST_P(SharedCidTest, CarriesNameLabelAndKind)
{
    const SSharedCid* entry = FindSharedCid(GetParam().cid);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, GetParam().name);
    EXPECT_EQ(entry->label, GetParam().label);
    EXPECT_EQ(entry->kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Ids, SharedCidTest,
                         ::testing::Values(SSharedCase{1000, "CID_TIME", "TIME", SAMP_TIME},
                                           SSharedCase{1001, "CID_CONVERTERSLIP", "Convrtr Slip", SAMP_INT},
                                           SSharedCase{1003, "CID_GEARRATIO", "Gear Ratio", SAMP_INT},
                                           SSharedCase{1005, "CID_X_DRVSHF", "Feet (Drvshf)", SAMP_INT},
                                           SSharedCase{1009, "CID_TRQ_DRVSHF", "Torque (Drvshf)", SAMP_INT},
                                           SSharedCase{1013, "CID_TRQ_ACCEL", "Trq (Accel)", SAMP_INT},
                                           SSharedCase{1015, "CID_TIRE_SLIP", "Tire Slip %", SAMP_INT},
                                           SSharedCase{1016, "CID_HP_TORQUE", "HP (Torque)", SAMP_INT}));

// 999 lies just below the shared ids and 1017 just past them, and 1004 sits in the legacy table
// only; the shared table has 16 rows, of which only some are checked above.
TEST(SharedCidTest, OnlyTimeAndDerivedIds)
{
    EXPECT_EQ(FindSharedCid(999), nullptr);
    EXPECT_EQ(FindSharedCid(CID_VRT), nullptr); // 1004 belongs to Veltrix alone
    EXPECT_EQ(FindSharedCid(1017), nullptr);
    EXPECT_EQ(SharedCids().size(), 16U);
}

// Each table is a lookup by id and by name: a copied row would make one of them ambiguous.
template <typename TEntry> void ExpectUniqueIdsAndNames(std::span<const TEntry> table)
{
    std::set<std::int32_t> ids;
    std::set<std::string_view> names;
    for (const TEntry& entry : table) {
        EXPECT_TRUE(ids.insert(entry.cid).second) << "duplicate id " << entry.cid;
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
    }
}

TEST(CidTablesTest, IdsAndNamesAreUnique)
{
    ExpectUniqueIdsAndNames(RunlogixCids());
    ExpectUniqueIdsAndNames(LegacyCids());
    ExpectUniqueIdsAndNames(SharedCids());
    // Fixed counts make any added or removed row fail here until the test is changed too.
    EXPECT_EQ(RunlogixCids().size(), 52U);
    EXPECT_EQ(LegacyCids().size(), 24U);
}

} // namespace
} // namespace rlx
