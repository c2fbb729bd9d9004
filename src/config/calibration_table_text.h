#pragma once

#include "config/calibration.h"

#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// A calibration table as text: each row's raw and value joined by ";", a label row followed by its
// label in double quotes, rows separated by ";\r\n". Empty raw items are skipped when reading, a raw
// without a value ends the table, and quotes are removed from labels.
[[nodiscard]] std::vector<CS_CALIB_ENTRY> ParseCalibrationTable(std::string_view text);
[[nodiscard]] std::string FormatCalibrationTable(const std::vector<CS_CALIB_ENTRY>& entries);
// The fields between semicolons, empty ones included.
[[nodiscard]] std::vector<std::string_view> SplitAtSemicolons(std::string_view text);

} // namespace rlx
