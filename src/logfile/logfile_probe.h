#pragma once

#include "core/logfile_type.h"
#include "logfile/logfile_holder.h"

#include <optional>
#include <string>

namespace rlx {

struct CLgvEnvironment;

// What a quick look at a logfile tells: whether it opens, its type, and its run count where the
// type can already be read.
struct SLogfileProbe {
    bool opened = false;
    std::optional<ELogfileType> type;
    std::optional<int> sessionCount;
};

// Opens the file for reading, recognises its type and, when the factory has a class for that type,
// lets the class read its header and count the runs. Problems are told through the prompter.
[[nodiscard]] SLogfileProbe ProbeLogfile(const std::string& path, CLgvEnvironment& env, const LogfileFactory& factory);

} // namespace rlx
