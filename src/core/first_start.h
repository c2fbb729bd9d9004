#pragma once

#include <string>

namespace rlx {

class CIniFile;
struct CLgvEnvironment;

// The one-time tasks that follow the first start of the program on a settings file.

// Offers the logfiles of older installations for copying into events, unless that was offered before
// on this settings file; afterwards it is never offered again, whatever the user answered.
void TransferOldLogfilesOnce(CLgvEnvironment& env, const std::string& eventsFolder, const std::string& homeFolder);

// True while the user has neither finished the SD card setup wizard nor said that no SD card is used.
[[nodiscard]] bool SdCardSetupPending(const CIniFile& ini);

} // namespace rlx
