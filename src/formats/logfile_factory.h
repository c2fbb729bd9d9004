#pragma once

#include "logfile/logfile_holder.h"

namespace rlx {

// Makes the logfile class of a type, or null for a type whose class is not written yet.
[[nodiscard]] std::unique_ptr<CLgvLogfile> MakeLogfile(ELogfileType type, CLgvDocLink* document, CLgvEnvironment& env);

} // namespace rlx
