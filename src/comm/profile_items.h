#pragma once

#include "comm/thinking_area.h"
#include "core/settings_line.h"
#include "formats/legacy/legacy_calibration.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

// One record of a configuration profile: comma-separated items "key=value", the name last (it may
// hold commas); a name runs to its first blank, as the profiles have always been read. A missing item
// gives its default; an item that is there but holds no number, or one its field can not hold, makes
// the record invalid.
class CProfileItems {
public:
    explicit CProfileItems(std::string_view value) : m_items(value, "name") {}

    [[nodiscard]] std::int64_t Number(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                                      std::int64_t highest);
    [[nodiscard]] std::uint8_t Byte(std::string_view key, std::int64_t fallback = 0);
    // A yes/no item: 1 when missing, true for any number but 0.
    [[nodiscard]] bool Flag(std::string_view key);
    // The a, b, c, d, e and dec items: flags = 0x8000 + dec.
    [[nodiscard]] SLegacyCalibration Calibration();
    // The name item; underscores stand for blanks.
    [[nodiscard]] TThinkingName Name() const;
    [[nodiscard]] bool Valid() const { return m_valid; }

private:
    CSettingsLine m_items;
    bool m_valid = true;
};

// The items of a calibration record as a profile writes them: "a=%d,b=%ld,c=%ld,d=%d,e=%d,dec=%d", dec
// the decimals of a polynomial (polynomialOnly: else 2) or, for Veltrix, the low three bits of flags.
[[nodiscard]] std::string CalibrationItems(const SLegacyCalibration& record, bool polynomialOnly);
// A name as a profile writes it: its ten characters, blanks as underscores when asked.
[[nodiscard]] std::string NameItem(const TThinkingName& name, bool blanksAsUnderscores);

} // namespace rlx
