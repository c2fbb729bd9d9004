#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rlx {

// Number scanners with the rules of the C conversions "%d", "%ld" and "%f": leading blanks skipped,
// an optional sign, then the longest number that starts there. They ignore the locale, so a locale
// with a decimal comma never misreads "0.1". On success the cursor moves past the number; on
// failure (no number, or one that does not fit) cursor and value stay as they were.
[[nodiscard]] bool ScanInt(std::string_view& cursor, int& value);
[[nodiscard]] bool ScanLong(std::string_view& cursor, long& value);
[[nodiscard]] bool ScanFloat(std::string_view& cursor, float& value);
// Takes the character c when the cursor stands on it; blanks are not skipped.
[[nodiscard]] bool ScanLiteral(std::string_view& cursor, char c);

// A settings value made of comma-separated "key=value" pairs ("zone=1,color=255,..."), read by key
// in any order. Pairs without an equals sign and keys nobody asks for are ignored; of a repeated
// key the first counts.
class CSettingsLine {
public:
    // The pair whose key is lastKey takes the rest of the line, so that its value may hold commas.
    explicit CSettingsLine(std::string_view text, std::string_view lastKey = {});

    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key) const;
    // Leave value as it was when the key is absent or its value does not start with a number.
    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, long& value) const;

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
};

} // namespace rlx
