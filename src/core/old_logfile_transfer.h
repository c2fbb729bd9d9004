#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;
class CPrompter;

// A folder where an older installation kept its logfiles, and the event folder that receives them.
struct SOldLogfileSource {
    std::string folder;
    std::string_view eventName;
    std::string_view question;
    std::string_view completion;
};

// The two old folders, Runlogix first, then Veltrix/Chronova. Their places are settings
// ("transfer"/"oldrunlogixfolder" and "transfer"/"oldveltrixfolder") that default to folders under the
// user's home.
[[nodiscard]] std::array<SOldLogfileSource, 2> OldLogfileSources(const CIniFile& ini, const std::string& homeFolder);

// Offers to copy each source's logfiles into eventsFolder + "/" + its event name, never overwriting.
// A source is passed over when it holds no logfile, when its event folder already holds one, or when
// the user says No.
void TransferOldLogfiles(CPrompter& prompter, std::span<const SOldLogfileSource> sources,
                         const std::string& eventsFolder);

// The text of a file-system failure's cause number; "Unknown File Exception" for any other number.
[[nodiscard]] std::string_view FileExceptionCauseText(int cause);

} // namespace rlx
