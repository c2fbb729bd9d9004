#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;
class CLgvLogfile;
class CPrompter;

// Where the race-database program leaves its request and collects the answers.
struct SLapvaultExchange {
    std::string requestFile;
    std::string answerFolder;
};

inline constexpr const char* kLapvaultRequestFileName = "LapvaultDataExport.txt";
// A request larger than this is no list of questions about one run.
inline constexpr std::size_t kMaxLapvaultRequestSize = 1 << 20;

// The request file and the answer folder from the settings (section "lapvault", keys "requestfolder"
// and "answerfolder"); a relative folder lies in homeFolder.
[[nodiscard]] SLapvaultExchange ReadLapvaultExchange(const CIniFile& settings, const std::string& homeFolder);

// The answer file's name for the logfile at logfilePath: its file name with every "Run" made "LV" and
// every ".log" made ".json" ("Run 3.log" is answered in "LV 3.json"). None when the name could lead
// out of the answer folder.
[[nodiscard]] std::optional<std::string> LapvaultAnswerFileName(std::string_view logfilePath);

enum class ELapvaultOutcome {
    NoRequest, // no request file to read: nothing written, nothing said
    Refused,   // the request is no list of questions: the user was told, nothing written
    Answered,
    NotWritten, // the answer could not be written; the error number says why
};

struct SLapvaultResult {
    ELapvaultOutcome outcome = ELapvaultOutcome::NoRequest;
    int error = 0;
    std::string answerPath;
};

// Answers the request file at requestPath about the open run of logfile and writes the answer to
// answerPath, replacing it whole, so that the reader never sees half an answer.
SLapvaultResult ExportForLapvault(CLgvLogfile& logfile, const std::string& answerPath, const std::string& requestPath,
                                  CPrompter& prompter);

// The step of every logfile opening: the request is answered into the answer folder (made when missing)
// under the logfile's answer name.
SLapvaultResult AnswerLapvaultRequest(CLgvLogfile& logfile, std::string_view logfilePath,
                                      const SLapvaultExchange& exchange, CPrompter& prompter);

} // namespace rlx
