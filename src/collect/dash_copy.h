#pragma once

#include <string>

namespace rlx {

struct SCollectContext;

// Where a dash display leaves its logfiles on a USB drive, one subfolder per dash event, and the folder
// of the data folder that receives them.
inline constexpr const char* kDashFolder = "Kestronix/RunlogixDash";
inline constexpr const char* kDashEventsFolder = "RunlogixDashLogs";

// Moves the dash display's logfiles from the drive mounted at driveFolder (ending with "/") into the dash
// events: each file is copied and verified before its source is deleted, a file that is there already
// under its name is only deleted from the drive when the two are equal, and a different one of the same
// name is kept as "name [2].log" (or the next free number).
void CopyDashFolder(SCollectContext& context, const std::string& driveFolder);

} // namespace rlx
