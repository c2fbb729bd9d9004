/*
 * Reads the sensor library from the settings file and compares its entries with a sensor's
 * calibration. Each library line is a comma-separated list of key=value items;
 * ParseSensorLibraryEntry reads it key by key with plain text searches and leaves a field at its
 * default when the key is absent or unreadable. LoadSensorLibrary picks the section by sensor kind
 * and collects the numbered lines. MatchesSensor, IsOffered and PreselectedEntry then decide which
 * entries a type list shows and starts on, and SensorDisplayDefaults takes the graph placement
 * from that starting entry.
 */
#include "config/sensor_library.h"

#include "config/calibration.h"
#include "config/calibration_table_text.h"
#include "config/sensor_generic.h"
#include "core/ini_file.h"
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace rlx {
namespace {

// Keys run from sensor1 to sensor199 at most; higher keys are never read.
constexpr int kMaxLibraryEntries = 199;

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The text right after "key=" in the line, or nullopt when the key is not there.
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key)
{
    // This is a plain substring search: the first place "key=" appears anywhere in the line is
    // taken, not only at the start of an item.
    const std::string pattern = std::string(key) + "=";
    const std::size_t found = line.find(pattern);
    if (found == std::string_view::npos)
        return std::nullopt;
    // The rest of the line is returned with every later item included; callers cut it at the comma
    // themselves when they need to.
    return line.substr(found + pattern.size());
}

std::string_view FirstWord(std::string_view text)
{
    // Leading white space is skipped and the word ends at the next white space or the end; text
    // that is only spaces gives an empty view.
    const auto begin = std::find_if_not(text.begin(), text.end(), IsSpace);
    const auto end = std::find_if(begin, text.end(), IsSpace);
    return text.substr(static_cast<std::size_t>(begin - text.begin()), static_cast<std::size_t>(end - begin));
}

// Most items end at the next comma; the first word of what lies before it is the value.
std::optional<std::string> ItemValue(std::string_view line, std::string_view key)
{
    const std::optional<std::string_view> after = AfterKey(line, key);
    if (!after)
        return std::nullopt;
    // Example: for "units= deg F ,table=..." the text before the comma is " deg F " and its first
    // word "deg" becomes the value, so a value can not hold spaces.
    return std::string(FirstWord(after->substr(0, after->find(','))));
}

// A decimal integer at the start of the text, read the way "%d" reads it.
std::optional<int> LeadingInt(std::string_view text)
{
    // Leading white space and one '+' are dropped, because from_chars does not accept '+'; a '-'
    // is left for from_chars. Trailing characters are ignored, so "12abc" reads as 12. Text
    // without a leading number, or a number that overflows int, gives nullopt.
    text = text.substr(std::min(
        text.size(), static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsSpace) - text.begin())));
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// defzone and its kin are read directly after the key.
int IntegerItem(std::string_view line, std::string_view key, int defaultValue)
{
    const std::optional<std::string_view> after = AfterKey(line, key);
    // Unlike DecimalValue, this does not cut at the comma; LeadingInt stops at the first non-digit
    // anyway.
    return after ? LeadingInt(*after).value_or(defaultValue) : defaultValue;
}

int DecimalValue(std::string_view line, std::string_view key, int defaultValue)
{
    const std::optional<std::string> text = ItemValue(line, key);
    return text ? LeadingInt(*text).value_or(defaultValue) : defaultValue;
}

float RealValue(std::string_view line, std::string_view key, float defaultValue)
{
    const std::optional<std::string> text = ItemValue(line, key);
    float value = defaultValue;
    // A missing or unreadable value returns the default, so an overridewarnlevel2 that can not be
    // read stays -1, "no override".
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        return defaultValue;
    return value;
}

std::uint8_t FlagsOf(std::string_view words)
{
    std::uint8_t flags = 0;
    // Each flag name is looked for anywhere in the value, so several can combine, but they must
    // sit in one word because ItemValue keeps only the first.
    if (words.find("SCCF_FREQUENCY") != std::string_view::npos)
        flags |= SCCF_FREQUENCY;
    if (words.find("SCCF_FREQDIV4") != std::string_view::npos)
        flags |= SCCF_FREQDIV4;
    if (words.find("SCCF_LEVEL") != std::string_view::npos)
        flags |= SCCF_LEVEL;
    return flags;
}

std::uint8_t AnalogTypeOf(std::string_view words)
{
    struct SWord {
        std::string_view word;
        std::uint8_t type;
    };
    constexpr SWord kWords[] = {
        {"AST_DIRECT", AST_DIRECT}, {"AST_KOVER2", AST_KOVER2}, {"AST_KTIMES2", AST_KTIMES2}, {"AST_BATT", AST_BATT}};
    // The first name in kWords that the text holds wins; text that names none gives AST_DIRECT,
    // the same result as an absent key.
    for (const SWord& word : kWords) {
        if (words.find(word.word) != std::string_view::npos)
            return word.type;
    }
    return AST_DIRECT;
}

int HexDigit(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u))
        return c - '0';
    // Letters a-f in either case give 10-15; any other character gives -1.
    if (std::isxdigit(u))
        return std::tolower(u) - 'a' + 10;
    return -1;
}

// The settings file is plain text, so a units text names a special character as "\xHH". The first such
// sequence stands for its character wherever it recurs.
std::string DecodeUnits(std::string units)
{
    // A sequence whose two characters are not hex digits is skipped and the search goes on. A
    // sequence too close to the end to hold two digits ends the loop.
    for (std::size_t at = units.find("\\x"); at != std::string::npos; at = units.find("\\x", at + 1)) {
        if (at + 4 > units.size())
            break;
        const int high = HexDigit(units[at + 2]);
        const int low = HexDigit(units[at + 3]);
        if (high < 0 || low < 0)
            continue;
        // Once a good sequence is found, every copy of those exact four characters becomes one
        // character and the loop breaks, so a later, different sequence stays as text.
        const std::string sequence = units.substr(at, 4);
        const char character = static_cast<char>(high * 16 + low);
        // Each replacement shortens the string by three, so next + 1 lies past the new character
        // and the search can not match it again.
        for (std::size_t next = units.find(sequence); next != std::string::npos; next = units.find(sequence, next + 1))
            units.replace(next, sequence.size(), 1, character);
        break;
    }
    return units;
}

std::string DisplayedName(std::string_view line)
{
    // A missing name gives an empty name. Underscores become spaces because FirstWord can return
    // no spaces itself.
    std::string name(FirstWord(AfterKey(line, "name").value_or(std::string_view())));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// Unknown kind has no section, so LoadSensorLibrary returns an empty list for it.
const char* SectionFor(ESensorKind kind)
{
    switch (kind) {
    case ESensorKind::Digital:
        return "sensors,runlogix_digital";
    case ESensorKind::Analog:
        return "sensors,runlogix_analog";
    case ESensorKind::Unknown:
        break;
    }
    return nullptr;
}

bool NumbersAgree(float a, float b)
{
    // Zero needs an exact match because no ratio can be formed with it; otherwise the ratio, taken
    // in double, must lie strictly inside 0.9999..1.0001, so the signs must agree.
    if (a == 0.0f || b == 0.0f)
        return a == b;
    const double ratio = static_cast<double>(a) / b;
    return ratio > 0.9999 && ratio < 1.0001;
}

bool TablesAgree(const std::vector<CS_CALIB_ENTRY>& library, const std::vector<CS_CALIB_ENTRY>& sensor)
{
    // The four-iterator form of std::equal also needs equal lengths, so a table with an extra row
    // never agrees. Label text is compared only when the library row is a label.
    return std::equal(library.begin(), library.end(), sensor.begin(), sensor.end(),
                      [](const CS_CALIB_ENTRY& a, const CS_CALIB_ENTRY& b) {
                          return NumbersAgree(a.m_raw, b.m_raw) && NumbersAgree(a.m_value, b.m_value) &&
                                 (!a.IsLabel() || a.m_text == b.m_text);
                      });
}

} // namespace

CSensorLibraryEntry ParseSensorLibraryEntry(std::string_view line)
{
    CSensorLibraryEntry entry;
    entry.m_name = DisplayedName(line);
    entry.m_defZone = IntegerItem(line, "defzone", entry.m_defZone);
    entry.m_defSubzoneTop = IntegerItem(line, "defsubzonetop", entry.m_defSubzoneTop);
    entry.m_defSubzoneBottom = IntegerItem(line, "defsubzonebottom", entry.m_defSubzoneBottom);
    entry.m_obsolete = IntegerItem(line, "obsolete", entry.m_obsolete);
    entry.m_flags = FlagsOf(ItemValue(line, "flags").value_or(""));
    entry.m_analogType = AnalogTypeOf(ItemValue(line, "analogtype").value_or(""));
    entry.m_scaleGroup = ItemValue(line, "scalegroup").value_or("");
    entry.m_samplesPerSecond = DecimalValue(line, "samplespersecond", entry.m_samplesPerSecond);
    entry.m_nameOverride = ItemValue(line, "nameoverride").value_or("");
    entry.m_overrideWarnLevel2 = RealValue(line, "overridewarnlevel2", entry.m_overrideWarnLevel2);
    entry.m_overrideRed = ItemValue(line, "overridered").value_or("");
    entry.m_overrideFilterParm = ItemValue(line, "overridefilterparm").value_or("");
    entry.m_decimals = DecimalValue(line, "decimals", entry.m_decimals);
    entry.m_units = DecodeUnits(ItemValue(line, "units").value_or(""));
    entry.m_table = ItemValue(line, "table").value_or("");
    return entry;
}

std::vector<CSensorLibraryEntry> LoadSensorLibrary(const CIniFile& settings, ESensorKind kind)
{
    std::vector<CSensorLibraryEntry> entries;
    const char* section = SectionFor(kind);
    if (section == nullptr)
        return entries;
    for (int n = 1; n <= kMaxLibraryEntries; ++n) {
        // An empty value ends the list, so if sensor3 is missing, sensor4 and every later key are
        // never read.
        const std::string line = settings.GetString(section, Sprintf("sensor%d", n), "");
        if (line.empty())
            break;
        entries.push_back(ParseSensorLibraryEntry(line));
    }
    return entries;
}

bool MatchesSensor(const CSensorLibraryEntry& entry, const CSensorGeneric& sensor)
{
    const CS_CALIB& calib = sensor.m_calib;
    // Decimals and units must match exactly, with units compared as decoded text, before any table
    // is parsed.
    if (entry.m_decimals != calib.m_decimals || entry.m_units != calib.m_units)
        return false;
    // Fixed-point calibrations carry a flag no library entry has; their kind is not compared.
    if ((calib.m_flags & SCCF_TRACE) == 0) {
        // Without that flag, the flags must be equal, and so must the analog type when the config
        // has one.
        if (entry.m_flags != calib.m_flags)
            return false;
        if (sensor.m_config.m_hasAnalogType && entry.m_analogType != sensor.m_config.m_analogType)
            return false;
    }
    // The entry's table text is parsed again on each call, and the rows must agree one for one in
    // the same order.
    return TablesAgree(ParseCalibrationTable(entry.m_table), calib.m_entries);
}

bool IsOffered(const CSensorLibraryEntry& entry, const CSensorGeneric& sensor)
{
    // An obsolete entry is listed only while the sensor's calibration matches it.
    return entry.m_obsolete == 0 || MatchesSensor(entry, sensor);
}

const CSensorLibraryEntry* PreselectedEntry(const std::vector<CSensorLibraryEntry>& entries,
                                            const CSensorGeneric& sensor)
{
    // The search runs from the back, so when several entries match, the one with the highest key
    // number wins.
    const auto lastMatch = std::find_if(entries.rbegin(), entries.rend(), [&sensor](const CSensorLibraryEntry& entry) {
        return MatchesSensor(entry, sensor);
    });
    if (lastMatch != entries.rend())
        return &*lastMatch;
    // With no match, the first entry named exactly "CUSTOM" is taken. The returned pointer points
    // into entries and is valid only while that vector lives.
    const auto custom =
        std::find_if(entries.begin(), entries.end(), [](const CSensorLibraryEntry& entry) { return entry.IsCustom(); });
    return custom == entries.end() ? nullptr : &*custom;
}

SSensorPlacement SensorDisplayDefaults(const CIniFile& settings, const CSensorGeneric& sensor)
{
    const std::vector<CSensorLibraryEntry> entries = LoadSensorLibrary(settings, sensor.m_config.Kind());
    const CSensorLibraryEntry* entry = PreselectedEntry(entries, sensor);
    // With neither a match nor a CUSTOM entry, including every sensor of unknown kind, zone 6 with
    // top 100 and bottom 0 is used, the same values a default-built entry holds.
    if (entry == nullptr)
        return {6, 100, 0};
    return {entry->m_defZone, entry->m_defSubzoneTop, entry->m_defSubzoneBottom};
}

} // namespace rlx
