/*
 * Keeps hardware configuration profiles (SThinkingArea) in the settings file and reads them back.
 * The "configuration" section lists profile names as config1, config2 and so on. Each profile has
 * a section "configuration,<name>" holding its schema number and one record per key, whose
 * comma-separated items CProfileItems parses. Store turns an area into records by schema, lists
 * the name and then writes the section. Load reads the schema number and fills a fresh area
 * through ReadChronova or ReadVeltrix, while CProfileReader notes any required record that is
 * missing or malformed.
 */
#include "comm/config_library.h"

#include "comm/profile_items.h"
#include "comm/veltrix_timing.h"
#include "core/ini_file.h"
#include "core/text.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace rlx {

namespace {

constexpr const char* kListSection = "configuration";
// No settings value holds a line end: the default that tells a missing key.
constexpr const char* kMissing = "\n";
// Upper bound of every 16-bit field read from a profile.
constexpr std::int64_t kWordHighest = std::numeric_limits<std::uint16_t>::max();

// Engine defaults of a profile whose engine record lacks them.
constexpr std::int64_t kDefaultCylinders = 4;
constexpr std::int64_t kDefaultStrokes = 4;
constexpr std::int64_t kDefaultRedline = 6000;
constexpr std::int64_t kDefaultMagnets = 2;

// One settings line of a profile section: key and comma-separated items.
struct SRecord {
    std::string key;
    std::string value;
};
using TRecords = std::vector<SRecord>;

// A yes/no item of a `record` record and the configuration bit it stands for (a clear bit records).
struct SRecordBit {
    const char* item;
    std::uint8_t SThinkingArea::*byte;
    int bit;
};

// Each entry names an item of the "record" record, a member pointer to the byte holding its bit,
// and the bit index. The table order is the order the items are written in.
constexpr SRecordBit kStandardRecordBits[] = {
    {"analog1", &SThinkingArea::analogConfig, 0},     {"analog2", &SThinkingArea::analogConfig, 1},
    {"analog3", &SThinkingArea::analogConfig, 2},     {"analog4", &SThinkingArea::analogConfig, 3},
    {"analog5", &SThinkingArea::analogConfig, 4},     {"analog6", &SThinkingArea::analogConfig, 5},
    {"analog7", &SThinkingArea::analogConfig, 6},     {"analog8", &SThinkingArea::analogConfig, 7},
    {"rmph", &SThinkingArea::standardInputConfig, 0}, {"rrpm", &SThinkingArea::standardInputConfig, 1},
};
constexpr SRecordBit kDragRecordBits[] = {
    {"analog1", &SThinkingArea::analogConfig, 0}, {"analog2", &SThinkingArea::analogConfig, 1},
    {"analog3", &SThinkingArea::analogConfig, 2}, {"analog4", &SThinkingArea::analogConfig, 3},
    {"analog5", &SThinkingArea::analogConfig, 4}, {"analog6", &SThinkingArea::analogConfig, 5},
    {"analog7", &SThinkingArea::analogConfig, 6}, {"analog8", &SThinkingArea::analogConfig, 7},
    {"rrpm", &SThinkingArea::inputConfig, 1},     {"rdrv", &SThinkingArea::inputConfig, 0},
    {"rinp", &SThinkingArea::inputConfig, 2},
};
constexpr SRecordBit kZavIrorRecordBits[] = {
    {"analog1234", &SThinkingArea::analogConfig, 7}, {"analog5678", &SThinkingArea::analogConfig, 6},
    {"analog9", &SThinkingArea::analogConfig, 4},    {"analog10", &SThinkingArea::analogConfig, 3},
    {"analog11", &SThinkingArea::analogConfig, 2},   {"analog12", &SThinkingArea::analogConfig, 1},
    {"analog13", &SThinkingArea::analogConfig, 0},   {"rrpm", &SThinkingArea::inputConfig, 1},
    {"rdrv", &SThinkingArea::inputConfig, 0},        {"rinp", &SThinkingArea::inputConfig, 2},
};

// DragPro uses the grouped-analog table; every schema other than Standard and DragPro uses the
// drag table. Store and Load pick the same table, so the items match both ways.
std::span<const SRecordBit> RecordBits(ELogfileType schema)
{
    switch (schema) {
    case ELogfileType::Standard:
        return kStandardRecordBits;
    case ELogfileType::DragPro:
        return kZavIrorRecordBits;
    default:
        return kDragRecordBits;
    }
}

// The "record" item of a recording bit: 1 when the input is recorded (its bit clear).
int Recorded(std::uint8_t byte, int bit)
{
    return IsRecorded(byte, bit) ? 1 : 0;
}

constexpr const char* kFlowKeys[] = {"fl1", "fl2"};
constexpr const char* kShiftItems[] = {"first", "second", "third", "fourth", "fallback"};

// Index 0 gives "analog1".
std::string AnalogKey(std::size_t i)
{
    return Sprintf("analog%zu", i + 1);
}

TRecords ChronovaRecords(const SThinkingArea& area, ELogfileType schema)
{
    // For example "type=1,cylinders=8,strokes=4,redline=7000".
    const SRecord engine{"engine", Sprintf("type=%d,cylinders=%d,strokes=%d,redline=%ld", area.engineType,
                                           area.cylinders, area.strokes, static_cast<long>(area.redline))};
    // The settings file has always shown the Standard's speed factor read as a little-endian number.
    const SRecord speed =
        schema == ELogfileType::Standard
            ? SRecord{"speed", Sprintf("inches=%d", area.speedFactor[0] | area.speedFactor[1] << 8)}
            : SRecord{"speed", Sprintf("drvmagnets=%d,inpmagnets=%d", area.driveshaftPulses, area.inputShaftPulses)};
    // The switch bits are written as their masked values, s1 as 128 or 0 and s2 as 64 or 0;
    // ReadChronova takes any non-zero value as set.
    const SRecord switches{"switch", Sprintf("s1=%d,s2=%d", area.switchBits & 0x80, area.switchBits & 0x40)};
    std::string recorded;
    for (const SRecordBit& bit : RecordBits(schema))
        recorded += Sprintf("%s%s=%d", recorded.empty() ? "" : ",", bit.item, Recorded(area.*bit.byte, bit.bit));
    const SRecord record{"record", recorded};

    // Standard writes "record" before "switch" and the other schemas after it. Load looks records
    // up by key, so the order matters only for how the file reads.
    TRecords records = schema == ELogfileType::Standard ? TRecords{engine, speed, record, switches}
                                                        : TRecords{engine, speed, switches, record};
    // Each analog record holds calibration items followed by name items, one record per analog
    // input of the schema.
    for (std::size_t i = 0; i < AnalogInputCount(schema); ++i)
        records.push_back({AnalogKey(i), CalibrationItems(area.analogCalibrations[i], true) + "," +
                                             NameItem(area.analogNames[i], false)});
    return records;
}

// None when the area's clock or engine settings give no samples per second or no RPM factor, which
// its times and RPM values are stored in.
std::optional<TRecords> VeltrixRecords(const SThinkingArea& area)
{
    const std::int64_t samplesPerSecond = SamplesPerSecond(area);
    const std::int64_t k1 = EngineRpmFactor(area);
    // A zero here would make the divisions below divide by zero; Store reports the missing records
    // as Unconvertible.
    if (samplesPerSecond == 0 || k1 == 0)
        return std::nullopt;
    // Byte 0 of recordBits holds the engine, shaft, flow and switch recording bits. Each analog
    // input's bit lies in the byte VeltrixAnalogRecordByte picks.
    const std::uint8_t inputs = area.recordBits[0];
    TRecords records;
    records.push_back(
        {"engine", Sprintf("type=%d,cylinders=%d,strokes=%d,redline=%ld,record=%d,", area.engineType, area.cylinders,
                           area.strokes, static_cast<long>(area.redline), Recorded(inputs, kVeltrixEngineBit)) +
                       NameItem(area.rpmName, true)});
    records.push_back({"control", Sprintf("timerperiod=%ld,timerperms=%d,msps=%d,mspsrpm=%d,mspsswt=%d,mspsa16=%d,"
                                          "mspsa20=%d,mspsa32=%d",
                                          static_cast<long>(area.timerPeriod), area.timerPerMs, area.msps, area.mspsRpm,
                                          area.mspsSwt, area.mspsA16, area.mspsA20, area.mspsA32)});
    // Sample counts are written as whole seconds. For example, 250 samples at 100 per second is
    // written as 2, and reading it back multiplies to 200.
    records.push_back({"autostop", Sprintf("minrecordseconds=%d,recordholdseconds=%d,rpmstop=%d",
                                           static_cast<int>(area.minRecordSamples / samplesPerSecond),
                                           static_cast<int>(area.recordHoldSamples / samplesPerSecond),
                                           static_cast<int>(RpmForCount(k1, area.autoStopCount)))});
    std::string shift;
    // Each shift point is indexed into kShiftItems, which names five points, and each flow input
    // below into kFlowKeys, which names two.
    for (std::size_t i = 0; i < area.shiftCounts.size(); ++i)
        shift += Sprintf("%s%s=%ld", i == 0 ? "" : ",", kShiftItems[i],
                         static_cast<long>(RpmForCount(k1, area.shiftCounts[i])));
    records.push_back({"shift", shift});
    records.push_back(
        {"inp", Sprintf("pulsesperrev=%d,record=%d,", area.inputShaftPulses, Recorded(inputs, kVeltrixInputShaftBit)) +
                    NameItem(area.inputShaftName, true)});
    records.push_back(
        {"drv", Sprintf("pulsesperrev=%d,record=%d,", area.driveshaftPulses, Recorded(inputs, kVeltrixDriveshaftBit)) +
                    NameItem(area.driveshaftName, true)});
    for (std::size_t i = 0; i < area.flowPulses.size(); ++i)
        records.push_back({kFlowKeys[i], Sprintf("pulsesperrev=%d,", area.flowPulses[i]) +
                                             CalibrationItems(area.flowCalibrations[i], false) +
                                             Sprintf(",record=%d,", Recorded(inputs, kVeltrixFlowBits[i])) +
                                             NameItem(area.flowNames[i], true)});
    for (std::size_t i = 0; i < area.switchNames.size(); ++i)
        records.push_back({Sprintf("s%zu", i + 1), Sprintf("sense=%d,record=%d,", area.switchPolarity & (1 << i),
                                                           Recorded(inputs, kVeltrixSwitchesBit)) +
                                                       NameItem(area.switchNames[i], true)});
    // Analog records carry calibration, then the recording item, then the name.
    for (std::size_t i = 0; i < kVeltrixAnalogInputs; ++i) {
        const int recorded = Recorded(area.recordBits[VeltrixAnalogRecordByte(i)], VeltrixAnalogRecordBit(i));
        records.push_back({AnalogKey(i), CalibrationItems(area.analogCalibrations[i], false) +
                                             Sprintf(",record=%d,", recorded) + NameItem(area.analogNames[i], true)});
    }
    return records;
}

// Reads a profile's records, noting a required record that is missing and any malformed one.
class CProfileReader {
public:
    // m_sound starts true and only ever turns false, so one failure makes the whole profile
    // Invalid.
    CProfileReader(const CIniFile& settings, std::string section) : m_settings(settings), m_section(std::move(section))
    {
    }

    [[nodiscard]] std::optional<CProfileItems> Optional(const std::string& key) const
    {
        // kMissing as the default tells an absent key apart from an empty value.
        std::string value = m_settings.GetString(m_section, key, kMissing);
        if (value == kMissing)
            return std::nullopt;
        return CProfileItems(value);
    }
    [[nodiscard]] std::optional<CProfileItems> Required(const std::string& key)
    {
        std::optional<CProfileItems> items = Optional(key);
        // Only Required records count against the profile when absent; Optional ones such as
        // "autostop" and "shift" do not.
        m_sound = m_sound && items.has_value();
        return items;
    }
    // Each reader calls Check after it has taken the items it needs from a record.
    void Check(const CProfileItems& items) { m_sound = m_sound && items.Valid(); }
    void Refuse() { m_sound = false; }
    [[nodiscard]] bool Sound() const { return m_sound; }

private:
    const CIniFile& m_settings;
    std::string m_section;
    bool m_sound = true;
};

void ReadEngine(CProfileItems& items, SThinkingArea& area)
{
    area.engineType = items.Byte("type");
    area.cylinders = items.Byte("cylinders", kDefaultCylinders);
    area.strokes = items.Byte("strokes", kDefaultStrokes);
    // The redline is clamped to 0..65535 before the narrowing cast.
    area.redline = static_cast<std::uint16_t>(items.Number("redline", kDefaultRedline, 0, kWordHighest));
}

void ReadChronova(CProfileReader& reader, SThinkingArea& area, ELogfileType schema)
{
    // A missing required record leaves the area's defaults in place and marks the profile Invalid.
    // Reading goes on, so the other records still fill their fields.
    if (auto engine = reader.Required("engine")) {
        ReadEngine(*engine, area);
        reader.Check(*engine);
    }
    if (auto speed = reader.Required("speed")) {
        if (schema == ELogfileType::Standard) {
            const auto inches = static_cast<std::uint16_t>(speed->Number("inches", 0, 0, kWordHighest));
            // The value is stored low byte first: 300 inches become {44, 1}.
            area.speedFactor = {static_cast<std::uint8_t>(inches), static_cast<std::uint8_t>(inches >> 8)};
        } else {
            area.driveshaftPulses = speed->Byte("drvmagnets", kDefaultMagnets);
            area.inputShaftPulses = speed->Byte("inpmagnets", kDefaultMagnets);
        }
        reader.Check(*speed);
    }
    if (auto switches = reader.Required("switch")) {
        // Any 32-bit value is accepted and only non-zero counts. Standard never sets s2.
        constexpr std::int64_t kAny = std::numeric_limits<std::int32_t>::max();
        SetBit(area.switchBits, 7, switches->Number("s1", 0, -kAny, kAny) != 0);
        SetBit(area.switchBits, 6, switches->Number("s2", 0, -kAny, kAny) != 0 && schema != ELogfileType::Standard);
        reader.Check(*switches);
    }
    if (auto record = reader.Required("record")) {
        // Flag true marks the input as recorded, which SetRecorded keeps as a clear bit.
        for (const SRecordBit& bit : RecordBits(schema))
            SetRecorded(area.*bit.byte, bit.bit, record->Flag(bit.item));
        reader.Check(*record);
    }
    for (std::size_t i = 0; i < AnalogInputCount(schema); ++i) {
        if (auto analog = reader.Required(AnalogKey(i))) {
            area.analogCalibrations[i] = analog->Calibration();
            area.analogNames[i] = analog->Name();
            reader.Check(*analog);
        }
    }
}

// The recording item of a record into its bit.
void ReadRecordFlag(CProfileItems& items, std::uint8_t& byte, int bit)
{
    SetRecorded(byte, bit, items.Flag("record"));
}

void ReadVeltrixClock(CProfileReader& reader, SThinkingArea& area)
{
    // Without "control" the clock fields stay as they were, and the profile is already marked
    // Invalid by Required.
    auto control = reader.Required("control");
    if (!control)
        return;
    area.timerPeriod = static_cast<std::uint16_t>(control->Number("timerperiod", 0, 0, kWordHighest));
    area.timerPerMs = control->Byte("timerperms");
    area.msps = control->Byte("msps");
    area.mspsRpm = control->Byte("mspsrpm");
    area.mspsSwt = control->Byte("mspsswt");
    area.mspsA16 = control->Byte("mspsa16");
    area.mspsA20 = control->Byte("mspsa20");
    area.mspsA32 = control->Byte("mspsa32");
    reader.Check(*control);
}

// The automatic stop and shift points, stored as sample and RPM counts of the clock and engine read.
void ReadVeltrixCounts(CProfileReader& reader, SThinkingArea& area)
{
    const std::int64_t samplesPerSecond = SamplesPerSecond(area);
    const std::int64_t k1 = EngineRpmFactor(area);
    if (samplesPerSecond == 0 || k1 == 0) {
        reader.Refuse();
        return;
    }
    // The largest number of seconds whose sample count still fits in 16 bits: at 100 samples per
    // second, 655 seconds give 65500.
    const std::int64_t mostSeconds = kWordHighest / samplesPerSecond;
    // RPM items are capped at k1·65535/65536 before CountForRpm turns them into counts.
    const std::int64_t highestRpm = k1 * kWordHighest / 65536;
    auto count = [&](CProfileItems& items, const char* item) {
        return static_cast<std::uint16_t>(CountForRpm(k1, items.Number(item, 0, 0, highestRpm)));
    };
    // A missing "autostop" or "shift" leaves those counts at their defaults without making the
    // profile Invalid.
    if (auto autostop = reader.Optional("autostop")) {
        area.minRecordSamples =
            static_cast<std::uint16_t>(samplesPerSecond * autostop->Number("minrecordseconds", 0, 0, mostSeconds));
        area.recordHoldSamples =
            static_cast<std::uint16_t>(samplesPerSecond * autostop->Number("recordholdseconds", 0, 0, mostSeconds));
        area.autoStopCount = count(*autostop, "rpmstop");
        reader.Check(*autostop);
    }
    if (auto shift = reader.Optional("shift")) {
        for (std::size_t i = 0; i < area.shiftCounts.size(); ++i)
            area.shiftCounts[i] = count(*shift, kShiftItems[i]);
        reader.Check(*shift);
    }
}

void ReadVeltrix(CProfileReader& reader, SThinkingArea& area)
{
    std::uint8_t& inputs = area.recordBits[0];
    if (auto engine = reader.Required("engine")) {
        ReadEngine(*engine, area);
        ReadRecordFlag(*engine, inputs, kVeltrixEngineBit);
        area.rpmName = engine->Name();
        reader.Check(*engine);
    }
    // The clock must be read before the counts, because ReadVeltrixCounts derives samples per
    // second and the RPM factor from the clock and engine fields read so far.
    ReadVeltrixClock(reader, area);
    ReadVeltrixCounts(reader, area);
    // Holding references lets one loop fill either shaft's pulses, recording bit and name.
    struct SShaft {
        const char* key;
        std::uint8_t& pulses;
        int bit;
        TThinkingName& name;
    };
    for (const SShaft& shaft : {SShaft{"inp", area.inputShaftPulses, kVeltrixInputShaftBit, area.inputShaftName},
                                SShaft{"drv", area.driveshaftPulses, kVeltrixDriveshaftBit, area.driveshaftName}}) {
        if (auto items = reader.Required(shaft.key)) {
            shaft.pulses = items->Byte("pulsesperrev");
            ReadRecordFlag(*items, inputs, shaft.bit);
            shaft.name = items->Name();
            reader.Check(*items);
        }
    }
    for (std::size_t i = 0; i < area.flowPulses.size(); ++i) {
        if (auto flow = reader.Required(kFlowKeys[i])) {
            area.flowPulses[i] = flow->Byte("pulsesperrev");
            area.flowCalibrations[i] = flow->Calibration();
            ReadRecordFlag(*flow, inputs, kVeltrixFlowBits[i]);
            area.flowNames[i] = flow->Name();
            reader.Check(*flow);
        }
    }
    bool anySwitchRecorded = false;
    for (std::size_t i = 0; i < area.switchNames.size(); ++i) {
        if (auto sw = reader.Required(Sprintf("s%zu", i + 1))) {
            SetBit(area.switchPolarity, static_cast<int>(i),
                   sw->Number("sense", 0, 0, std::numeric_limits<std::int32_t>::max()) != 0);
            // Flag is evaluated first, so every switch record's item is read even after an earlier
            // one said yes.
            anySwitchRecorded = sw->Flag("record") || anySwitchRecorded;
            area.switchNames[i] = sw->Name();
            reader.Check(*sw);
        }
    }
    // The shared switch bit records when any switch record asks for recording.
    SetRecorded(inputs, kVeltrixSwitchesBit, anySwitchRecorded);
    for (std::size_t i = 0; i < kVeltrixAnalogInputs; ++i) {
        if (auto analog = reader.Required(AnalogKey(i))) {
            area.analogCalibrations[i] = analog->Calibration();
            ReadRecordFlag(*analog, area.recordBits[VeltrixAnalogRecordByte(i)], VeltrixAnalogRecordBit(i));
            area.analogNames[i] = analog->Name();
            reader.Check(*analog);
        }
    }
}

} // namespace

std::vector<std::string> CConfigurationLibrary::ProfileNames() const
{
    std::vector<std::string> names;
    // The list stops at the first missing key: with config1, config2 and config4 present, only the
    // first two are names.
    for (int i = 1; i <= kMostProfiles; ++i) {
        std::string name = m_settings.GetString(kListSection, Sprintf("config%d", i), kMissing);
        if (name == kMissing)
            break;
        names.push_back(std::move(name));
    }
    return names;
}

bool CConfigurationLibrary::IsStorableName(std::string_view name)
{
    // Names that are empty or contain control characters, DEL or brackets are refused, since a
    // line end or bracket would break the section header or line the name goes into.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' || c == '[' || c == ']' || c == 127;
    });
}

std::string CConfigurationLibrary::SectionName(std::string_view name)
{
    // "%.*s" bounds the string_view, which need not end in a NUL; "Dry" gives "configuration,Dry".
    return Sprintf("%s,%.*s", kListSection, static_cast<int>(name.size()), name.data());
}

CConfigurationLibrary::SLoaded CConfigurationLibrary::Load(std::string_view name) const
{
    SLoaded loaded;
    const std::string section = SectionName(name);
    const std::string schema = m_settings.GetString(section, "schema", kMissing);
    if (schema == kMissing) {
        loaded.outcome = ELoad::NoSchema;
        return loaded;
    }
    loaded.schema = CIniFile::ParseLeadingInt(schema);
    // The range is checked before the narrowing cast, so a schema of 256 is Unsupported instead of
    // wrapping to 0.
    const bool byteSized = loaded.schema > 0 && loaded.schema <= std::numeric_limits<std::uint8_t>::max();
    const std::optional<ELogfileType> kind =
        byteSized ? ConfigurationSchema(static_cast<std::uint8_t>(loaded.schema)) : std::nullopt;
    if (!kind) {
        loaded.outcome = ELoad::Unsupported;
        return loaded;
    }
    loaded.area.schema = static_cast<std::uint8_t>(loaded.schema);
    CProfileReader reader(m_settings, section);
    if (*kind == ELogfileType::Veltrix)
        ReadVeltrix(reader, loaded.area);
    else
        ReadChronova(reader, loaded.area, *kind);
    // An Invalid outcome still returns the schema and the fields that were read.
    loaded.outcome = reader.Sound() ? ELoad::Loaded : ELoad::Invalid;
    return loaded;
}

CConfigurationLibrary::EStore CConfigurationLibrary::Store(const SThinkingArea& area, std::string_view name)
{
    // Records are built before the name is listed, so an unconvertible area adds no list entry. A
    // failed write returns at once, leaving the lines before it written.
    const std::optional<ELogfileType> kind = ConfigurationSchema(area.schema);
    if (!kind)
        return EStore::Unsupported;
    const std::optional<TRecords> records =
        *kind == ELogfileType::Veltrix ? VeltrixRecords(area) : ChronovaRecords(area, *kind);
    if (!records)
        return EStore::Unconvertible;
    if (const EStore listed = ListName(name); listed != EStore::Stored)
        return listed;
    const std::string section = SectionName(name);
    if (!m_settings.WriteString(section, "schema", std::to_string(area.schema)))
        return EStore::WriteFailed;
    for (const SRecord& record : *records)
        if (!m_settings.WriteString(section, record.key, record.value))
            return EStore::WriteFailed;
    return EStore::Stored;
}

CConfigurationLibrary::EStore CConfigurationLibrary::ListName(std::string_view name)
{
    const std::vector<std::string> names = ProfileNames();
    // A name already listed in any case counts as listed, and no second entry is added.
    if (std::any_of(names.begin(), names.end(), [&](const std::string& listed) { return EqualsNoCase(listed, name); }))
        return EStore::Stored;
    if (names.size() >= kMostProfiles)
        return EStore::Full;
    // The new key follows the last listed one: with three names listed it is "config4".
    const std::string key = Sprintf("config%zu", names.size() + 1);
    return m_settings.WriteString(kListSection, key, name) ? EStore::Stored : EStore::WriteFailed;
}

int CConfigurationLibrary::LastWriteError() const
{
    // Reports the failure behind a WriteFailed outcome.
    return m_settings.LastWriteError();
}

} // namespace rlx
