/*
 * Tests the configuration library, which writes a thinking area as a named profile into the
 * settings file under "configuration,<name>" and reads it back. Helpers build areas the way a
 * logger image of each schema fills them: a Veltrix area with clock, engine, autostop and shift
 * values, and Chronova areas for schemas 4, '2' and '<'. Tests round-trip these, compare the items
 * written, then edit or delete single items by hand to check each load outcome. Veltrix times and
 * RPM values are rounded on storing, so they come back changed; Chronova areas come back equal.
 */
#include "comm/config_library.h"

#include "core/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using ELoad = CConfigurationLibrary::ELoad;
using EStore = CConfigurationLibrary::EStore;

// e, d and the 0x8000 flag are fixed so a round trip also checks fields the arguments do not set;
// the decimals sit in the low bits of flags.
SLegacyCalibration Polynomial(std::int16_t a, std::int32_t b, std::int32_t c, int decimals)
{
    SLegacyCalibration record;
    record.e = -7;
    record.flags = static_cast<std::uint16_t>(0x8000 | decimals);
    record.a = a;
    record.b = b;
    record.c = c;
    record.d = 11;
    return record;
}

// A thinking area as a logger's image of the kind fills it: names of blanks, polynomial calibrations.
SThinkingArea BlankArea(std::uint8_t schema)
{
    // The schema must be one ConfigurationSchema knows, since its result is dereferenced
    // unchecked.
    const ELogfileType kind = *ConfigurationSchema(schema);
    SThinkingArea area;
    area.schema = schema;
    for (std::size_t i = 0; i < AnalogInputCount(kind); ++i) {
        area.analogNames[i] = MakeThinkingName({});
        area.analogCalibrations[i] = Polynomial(0, 0, 0, 0);
    }
    // Only Veltrix fills the RPM, shaft, flow and switch names and the flow calibrations.
    if (kind != ELogfileType::Veltrix)
        return area;
    for (TThinkingName* name :
         {&area.rpmName, &area.driveshaftName, &area.inputShaftName, &area.flowNames[0], &area.flowNames[1],
          &area.switchNames[0], &area.switchNames[1], &area.switchNames[2], &area.switchNames[3]})
        *name = MakeThinkingName({});
    area.flowCalibrations = {Polynomial(0, 0, 0, 0), Polynomial(0, 0, 0, 0)};
    return area;
}

// A Veltrix configuration whose clock gives E = 22118400 / (3 x 4 x 64 x 6) = 4800 samples per second
// and whose 8 cylinders give k1 = 324000.
SThinkingArea VeltrixArea()
{
    SThinkingArea area = BlankArea('F');
    area.engineType = 1;
    area.cylinders = 8;
    area.strokes = 4;
    area.redline = 9500;
    area.inputShaftPulses = 2;
    area.driveshaftPulses = 4;
    area.recordBits = {0x86, 0x00, 0x0F, 0xF0, 0xFF}; // engine not recorded; bits 1 and 2 set
    area.switchPolarity = 0x05;
    area.analogCalibrations[0] = Polynomial(2, -3, 400000, 2);
    area.analogCalibrations[31] = Polynomial(-5, 6, 7, 4);
    area.flowPulses = {10, 20};
    area.flowCalibrations[1] = Polynomial(1, 2, 3, 3);
    area.rpmName = MakeThinkingName("Engine RPM");
    area.analogNames[0] = MakeThinkingName("A 1");
    area.flowNames[0] = MakeThinkingName("Fuel");
    area.switchNames[3] = MakeThinkingName("Line Lock");
    area.timerPeriod = 3;
    area.timerPerMs = 64;
    area.msps = 6;
    area.mspsRpm = 6;
    area.mspsSwt = 6;
    area.mspsA16 = 12;
    area.mspsA20 = 1;
    area.mspsA32 = 6;
    // 2 x 4800 + 1000 samples round down to 2 whole seconds and 7000 down to 1 second, as the test
    // expects after loading.
    area.minRecordSamples = 2 * 4800 + 1000;
    area.recordHoldSamples = 4800 + 2200;
    area.autoStopCount = 1000;
    area.shiftCounts = {2000, 2500, 3000, 3500, 100};
    return area;
}

SThinkingArea ChronovaArea(std::uint8_t schema)
{
    SThinkingArea area = BlankArea(schema);
    area.cylinders = 8;
    area.strokes = 2;
    area.redline = 8200;
    // '<' sets only the upper analog bits, the other schemas the low four.
    area.analogConfig = schema == '<' ? 0xC0 : 0x0F;
    // Schema 4 carries a speed factor and standard input config; the others carry shaft pulses and
    // an input config instead.
    if (schema == 4) {
        area.speedFactor = {0x00, 0xC8};
        area.standardInputConfig = 0x02;
        area.switchBits = 0x80;
    } else {
        area.inputShaftPulses = 3;
        area.driveshaftPulses = 1;
        area.inputConfig = 0x05;
        area.switchBits = 0x40;
    }
    area.analogCalibrations[0] = Polynomial(1, 2, 3, 1);
    area.analogCalibrations[7] = Polynomial(4, 5, 6, 0);
    area.analogNames[0] = MakeThinkingName("EGT1");
    area.analogNames[7] = MakeThinkingName("OILP");
    return area;
}

class ConfigLibraryTest : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    // The library is given a settings file that already holds a version.
    CIniFile m_settings{m_folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n")};
    CConfigurationLibrary m_library{m_settings};
};

// Times come back in whole seconds of samples, RPM values rounded to tens; the recording bits the
// profile does not name come back clear.
TEST_F(ConfigLibraryTest, AVeltrixProfileComesBackRounded)
{
    const SThinkingArea stored = VeltrixArea();
    ASSERT_EQ(m_library.Store(stored, "Pro Mod"), EStore::Stored);
    EXPECT_EQ(m_settings.GetString("configuration,Pro Mod", "autostop", ""),
              "minrecordseconds=2,recordholdseconds=1,rpmstop=4940");
    EXPECT_EQ(m_settings.GetString("configuration,Pro Mod", "shift", ""),
              "first=9890,second=12360,third=14830,fourth=17300,fallback=490");
    EXPECT_EQ(m_settings.GetString("configuration,Pro Mod", "engine", ""),
              "type=1,cylinders=8,strokes=4,redline=9500,record=0,name=Engine_RPM");

    const CConfigurationLibrary::SLoaded loaded = m_library.Load("Pro Mod");
    ASSERT_EQ(loaded.outcome, ELoad::Loaded);
    SThinkingArea expected = stored;
    expected.minRecordSamples = 2 * 4800;
    expected.recordHoldSamples = 4800;
    // RPM values rounded to tens lose one count on the way back: 1000 becomes 999, 3500 3499, 100
    // 99.
    expected.autoStopCount = 999;
    expected.shiftCounts = {2000, 2500, 3000, 3499, 99};
    // Of 0x86 only bit 7 comes back; bits 1 and 2 are not named by the profile.
    expected.recordBits[0] = 0x80;
    EXPECT_TRUE(loaded.area == expected);
    EXPECT_EQ(ShownName(loaded.area.analogNames[0]), "A 1");
}

TEST_F(ConfigLibraryTest, ChronovaProfilesComeBackWhole)
{
    for (const std::uint8_t schema : {std::uint8_t{4}, std::uint8_t{'2'}, std::uint8_t{'<'}}) {
        const SThinkingArea stored = ChronovaArea(schema);
        // to_string gives the schema's number, so '<' is stored as "profile 60".
        const std::string name = "profile " + std::to_string(schema);
        ASSERT_EQ(m_library.Store(stored, name), EStore::Stored);
        const CConfigurationLibrary::SLoaded loaded = m_library.Load(name);
        ASSERT_EQ(loaded.outcome, ELoad::Loaded) << int(schema);
        EXPECT_TRUE(loaded.area == stored) << int(schema);
    }
    // The Standard's speed factor has always been written as a little-endian reading of its bytes.
    EXPECT_EQ(m_settings.GetString("configuration,profile 4", "speed", ""), "inches=51200");
    EXPECT_EQ(m_settings.GetString("configuration,profile 4", "record", ""),
              "analog1=0,analog2=0,analog3=0,analog4=0,analog5=1,analog6=1,analog7=1,analog8=1,rmph=1,rrpm=0");
    EXPECT_EQ(m_settings.GetString("configuration,profile 60", "record", ""),
              "analog1234=0,analog5678=0,analog9=1,analog10=1,analog11=1,analog12=1,analog13=1,rrpm=1,rdrv=0,rinp=0");
}

TEST_F(ConfigLibraryTest, NamesWithInnerBlanks)
{
    SThinkingArea chronova = ChronovaArea('2');
    chronova.analogNames[0] = MakeThinkingName("A 1");
    ASSERT_EQ(m_library.Store(chronova, "c"), EStore::Stored);
    // A Chronova name is kept only up to its first blank, a Veltrix name whole.
    EXPECT_EQ(ShownName(m_library.Load("c").area.analogNames[0]), "A");

    SThinkingArea veltrix = VeltrixArea();
    veltrix.analogNames[0] = MakeThinkingName("A 1");
    ASSERT_EQ(m_library.Store(veltrix, "v"), EStore::Stored);
    EXPECT_EQ(ShownName(m_library.Load("v").area.analogNames[0]), "A 1");
}

TEST_F(ConfigLibraryTest, ANameListedInOtherCaseIsReused)
{
    ASSERT_EQ(m_library.Store(ChronovaArea('2'), "Bracket Car"), EStore::Stored);
    ASSERT_EQ(m_library.Store(ChronovaArea('<'), "BRACKET car"), EStore::Stored);
    ASSERT_EQ(m_library.Store(ChronovaArea(4), "Street"), EStore::Stored);
    // Storing under a name that differs only in case reuses the listed spelling, so the list keeps
    // "Bracket Car" while a load gets the later '<' area.
    EXPECT_EQ(m_library.ProfileNames(), (std::vector<std::string>{"Bracket Car", "Street"}));
    EXPECT_EQ(m_library.Load("Bracket Car").area.schema, '<');
}

// Broken profiles: a missing record, a value that is no number or does not fit, and Veltrix clocks and
// engines that leave its times or RPM values undefined are refused; a missing item takes its default.
TEST_F(ConfigLibraryTest, BrokenProfilesAreRefused)
{
    struct SCase {
        const char* name;
        SThinkingArea area;
        const char* key;
        const char* value; // none: the record is removed
        ELoad outcome;
    };
    const SCase cases[] = {
        {"switch missing", ChronovaArea('2'), "switch", nullptr, ELoad::Invalid},
        {"analog8 missing", ChronovaArea('2'), "analog8", nullptr, ELoad::Invalid},
        {"cylinders not a number", ChronovaArea('<'), "engine", "type=0,cylinders=abc,strokes=4,redline=6000",
         ELoad::Invalid},
        {"redline too big", ChronovaArea(4), "engine", "type=0,cylinders=8,strokes=4,redline=70000", ELoad::Invalid},
        {"decimals too many", ChronovaArea(4), "analog1", "a=1,b=2,c=3,d=4,e=5,dec=9,name=X", ELoad::Invalid},
        {"items missing", ChronovaArea(4), "engine", "type=1", ELoad::Loaded},
        {"no schema", ChronovaArea(4), "schema", nullptr, ELoad::NoSchema},
        {"unknown schema", ChronovaArea(4), "schema", "99", ELoad::Unsupported},
        {"Veltrix without control", VeltrixArea(), "control", nullptr, ELoad::Invalid},
        {"Veltrix timer period 0", VeltrixArea(), "control",
         "timerperiod=0,timerperms=64,msps=6,mspsrpm=6,mspsswt=6,mspsa16=12,mspsa20=1,mspsa32=6", ELoad::Invalid},
        {"Veltrix cylinders 0, first table", VeltrixArea(), "engine",
         "type=1,cylinders=0,strokes=4,redline=9500,record=1,name=RPM", ELoad::Invalid},
        {"Veltrix cylinders 0, second table", VeltrixArea(), "engine",
         "type=1,cylinders=0,strokes=2,redline=9500,record=1,name=RPM", ELoad::Loaded},
        {"Veltrix without autostop and shift", VeltrixArea(), "autostop", nullptr, ELoad::Loaded},
        {"Veltrix hold beyond its counter", VeltrixArea(), "autostop",
         "minrecordseconds=1,recordholdseconds=14,rpmstop=0", ELoad::Invalid},
    };
    for (const SCase& c : cases) {
        // Each case gets its own file and library so edits do not carry over into the next case.
        test::CTempFolder folder;
        CIniFile settings(folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n"));
        CConfigurationLibrary library(settings);
        ASSERT_EQ(library.Store(c.area, "p"), EStore::Stored) << c.name;
        if (c.value) {
            // Replaces the item's value in place, leaving the rest of the profile as stored.
            ASSERT_TRUE(settings.WriteString("configuration,p", c.key, c.value));
        } else {
            std::string text = folder.Read("Runlogix.ini");
            // Searching for a newline before the key matches a whole item at the start of its
            // line, so the key must not stand on the file's first line.
            const std::size_t line = text.find(std::string("\n") + c.key + "=");
            ASSERT_NE(line, std::string::npos) << c.name;
            // Erases from the key through its newline: for "\nabc=1\nx", line is 0, the next
            // newline is at 6, and erase(1, 6) removes "abc=1\n".
            text.erase(line + 1, text.find('\n', line + 1) - line);
            folder.Write("Runlogix.ini", text);
        }
        EXPECT_EQ(library.Load("p").outcome, c.outcome) << c.name;
    }
}

TEST_F(ConfigLibraryTest, MissingEngineItemsTakeTheirDefaults)
{
    ASSERT_EQ(m_library.Store(ChronovaArea('2'), "p"), EStore::Stored);
    // Only the type is left in the engine item and the speed item is emptied, so every other
    // engine value and both shaft pulse counts fall back to defaults.
    ASSERT_TRUE(m_settings.WriteString("configuration,p", "engine", "type=3"));
    ASSERT_TRUE(m_settings.WriteString("configuration,p", "speed", ""));
    const SThinkingArea area = m_library.Load("p").area;
    EXPECT_EQ(area.engineType, 3);
    EXPECT_EQ(area.cylinders, 4);
    EXPECT_EQ(area.strokes, 4);
    EXPECT_EQ(area.redline, 6000);
    EXPECT_EQ(area.driveshaftPulses, 2);
    EXPECT_EQ(area.inputShaftPulses, 2);
}

TEST_F(ConfigLibraryTest, StoringRefusesWhatItCanNotKeep)
{
    SThinkingArea stopped = VeltrixArea();
    // An area that cannot be converted or has an unknown schema is refused, and nothing is
    // written, as the empty name list shows.
    stopped.msps = 0;
    EXPECT_EQ(m_library.Store(stopped, "p"), EStore::Unconvertible);
    SThinkingArea unknown = ChronovaArea('2');
    unknown.schema = 99;
    EXPECT_EQ(m_library.Store(unknown, "p"), EStore::Unsupported);
    EXPECT_TRUE(m_library.ProfileNames().empty());

    // Empty names and names holding ']' or control characters are refused; blanks, '#' and
    // parentheses are accepted.
    for (const char* name : {"", "a]b", "two\nlines", "tab\there"})
        EXPECT_FALSE(CConfigurationLibrary::IsStorableName(name)) << name;
    EXPECT_TRUE(CConfigurationLibrary::IsStorableName("Pro Mod #2 (2024)"));
}

} // namespace
} // namespace rlx
