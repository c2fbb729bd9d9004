/*
 * Connects a logfile opening to the race-database exchange. The settings give the request file and
 * the answer folder, and the logfile's file name gives the answer's name. The request text is read
 * with a size cap, parsed into queries, answered against the run, and written as JSON through a
 * replacing file. AnswerLapvaultRequest chains these steps. ExportForLapvault returns one of four
 * outcomes with the answer path and shows the user a message only when the request is refused; a
 * write failure goes to the debug output.
 */
#include "export/lapvault.h"

#include "core/ini_file.h"
#include "export/lapvault_query.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

#include <cerrno>

namespace rlx {

namespace {

constexpr const char* kApplicationName = "Runlogix";

std::string InFolder(const std::string& folder, std::string_view name)
{
    // An empty folder leaves the name relative, and a trailing slash is not doubled: "a/" with "b"
    // gives "a/b".
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

std::string FolderSetting(const CIniFile& settings, std::string_view key, std::string_view defaultFolder,
                          const std::string& homeFolder)
{
    const std::string folder = settings.GetString("lapvault", key, defaultFolder);
    // Only a leading '/' counts as absolute. An empty setting falls back to the default, so with
    // home "/home/u" it gives "/home/u/Atmolinker".
    if (!folder.empty() && folder.front() == '/')
        return folder;
    return InFolder(homeFolder, folder.empty() ? defaultFolder : std::string_view(folder));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again: "RunRun" becomes "LVLV".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Reads the whole request; none when there is no file, it can not be read or it is too large to be one.
std::optional<std::string> ReadRequest(const std::string& path, bool& tooLarge)
{
    CFile file;
    if (!file.Open(path, CFile::EMode::Read))
        return std::nullopt;
    const std::int64_t length = file.Length();
    if (length < 0)
        return std::nullopt;
    // The flag lets the caller tell the user about an oversized request instead of treating it as
    // no request.
    if (static_cast<std::uint64_t>(length) > kMaxLapvaultRequestSize) {
        tooLarge = true;
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The string is cut to the bytes actually read, in case the read returns fewer than the
    // reported length.
    text.resize(file.Read(text.data(), text.size()));
    // A read error yields none, which the caller reports as NoRequest without a message.
    if (file.LastError() != 0)
        return std::nullopt;
    return text;
}

} // namespace

SLapvaultExchange ReadLapvaultExchange(const CIniFile& settings, const std::string& homeFolder)
{
    return {InFolder(FolderSetting(settings, "requestfolder", "Atmolinker", homeFolder), kLapvaultRequestFileName),
            FolderSetting(settings, "answerfolder", "Atmolinker/RunlogixExports", homeFolder)};
}

std::optional<std::string> LapvaultAnswerFileName(std::string_view logfilePath)
{
    const std::size_t slash = logfilePath.rfind('/');
    std::string name(slash == std::string_view::npos ? logfilePath : logfilePath.substr(slash + 1));
    ReplaceAll(name, "Run", "LV");
    ReplaceAll(name, ".log", ".json");
    // A path ending in '/' leaves an empty name, and "." or ".." would name a folder, so none of
    // these is used.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

SLapvaultResult ExportForLapvault(CLgvLogfile& logfile, const std::string& answerPath, const std::string& requestPath,
                                  CPrompter& prompter)
{
    bool tooLarge = false;
    const std::optional<std::string> text = ReadRequest(requestPath, tooLarge);
    std::string error;
    std::optional<SLapvaultRequest> request;
    // tooLarge is tested first because an oversized request also returns none and would otherwise
    // pass as a missing one.
    if (tooLarge)
        error = "The Lapvault request " + requestPath + " is larger than " + std::to_string(kMaxLapvaultRequestSize) +
                " bytes.";
    else if (!text)
        return {ELapvaultOutcome::NoRequest, 0, answerPath};
    else
        request = ParseLapvaultRequest(*text, error);
    // No request here means either the size limit or a parse failure, and error holds the reason
    // in both cases.
    if (!request) {
        prompter.Message(error, kApplicationName, EIcon::Error);
        return {ELapvaultOutcome::Refused, 0, answerPath};
    }

    const nlohmann::ordered_json answer =
        LapvaultAnswerDocument(*request, AnswerLapvaultQueries(logfile, request->queries));
    // Texts from the logfile (switch labels) need not be UTF-8; JSON must be.
    const std::string content = answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    CReplacingFile file;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    // The steps short-circuit, so the error number and text come from whichever of Create, Write
    // or Commit failed first.
    if (file.Create(answerPath) && file.Write({bytes, content.size()}) && file.Commit())
        return {ELapvaultOutcome::Answered, 0, answerPath};
    prompter.Debug("Lapvault answer not written to " + answerPath + ": " + file.LastErrorText());
    return {ELapvaultOutcome::NotWritten, file.LastError(), answerPath};
}

SLapvaultResult AnswerLapvaultRequest(CLgvLogfile& logfile, std::string_view logfilePath,
                                      const SLapvaultExchange& exchange, CPrompter& prompter)
{
    const std::optional<std::string> name = LapvaultAnswerFileName(logfilePath);
    // A rejected name gives EINVAL with an empty answer path, and the request file is not read at
    // all.
    if (!name)
        return {ELapvaultOutcome::NotWritten, EINVAL, {}};
    // The folder exists from the first answer on; a folder that can not be made shows when writing.
    (void)MakeFolders(exchange.answerFolder);
    return ExportForLapvault(logfile, InFolder(exchange.answerFolder, *name), exchange.requestFile, prompter);
}

} // namespace rlx
