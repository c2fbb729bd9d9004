/*
 * Turns a typed or logfile name into a file name, picks the first unused numbered .bmp path in the
 * screenshot folder, sizes the picture to letter-page proportions and writes it as a new bitmap
 * file. Callers go from name to folder to free path to write. Failures are reported through the
 * prompter with the failing step, the system error text and the path, and a partly written file is
 * deleted.
 */
#include "export/screenshot_file.h"

#include "core/text.h"
#include "export/bitmap_file.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

namespace rlx {

namespace {

constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";
// Room is left for "_<number>.bmp" within the 255 bytes a file name may have.
constexpr std::size_t kLongestName = 200;
constexpr int kLastNumber = 1'000'000;

// Any entry counts, a dangling link or a folder as much as a file. A name the system cannot look up is
// taken as free: creating the file will then tell why it fails.
bool PathExists(const std::string& path)
{
    std::error_code error;
    // symlink_status looks at a link itself rather than its target, so a link whose target is
    // missing still blocks the name.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return !error && status.type() != std::filesystem::file_type::not_found;
}

bool IsRefused(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 names keep their non-ASCII characters.
    return byte < 0x20 || byte == 0x7F || kRefusedCharacters.find(c) != std::string_view::npos;
}

// Cut at a character boundary of the UTF-8 text.
void ShortenTo(std::string& text, std::size_t length)
{
    if (text.size() <= length)
        return;
    // text[length] is the first byte to be cut; while it is a UTF-8 continuation byte (10xxxxxx)
    // the cut moves back, so no multibyte character is split.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    text.resize(length);
}

void Trim(std::string& text, std::string_view trailing)
{
    // Only blanks go at the front; at the end every character in trailing goes, and a text made
    // only of those becomes empty.
    text.erase(0, text.find_first_not_of(' '));
    const std::size_t last = text.find_last_not_of(trailing);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TellFailure(CPrompter& prompter, const char* step, int error, const std::string& path)
{
    prompter.Message(Sprintf("Error %d saving the screenshot\nduring '%s'.\n%s\n%s", error, step,
                             SystemErrorText(error).c_str(), path.c_str()),
                     "Screenshot", EIcon::Error);
}

// Writes the whole file; false after telling the failed step and removing what was written.
bool WriteNewFile(CFile& file, const SBitmapPixels& picture, int bitsPerPixel, CPrompter& prompter)
{
    const char* step = nullptr;
    if (!WriteBitmapFile(file, picture, bitsPerPixel))
        step = "WriteFile";
    else if (!file.Flush())
        step = "CloseHandle";
    if (step == nullptr)
        return true;
    // The error is read before Close and DeleteFile run, so the message carries the failed step's
    // code; the delete's own result is not checked.
    TellFailure(prompter, step, file.LastError(), file.Path());
    file.Close();
    (void)DeleteFile(file.Path());
    return false;
}

} // namespace

std::string SafeFileName(std::string_view name)
{
    std::string safe(name);
    for (char& c : safe) {
        if (IsRefused(c))
            c = '_';
    }
    // Example: " .name. " loses its blanks and trailing dot to become ".name", then its leading
    // dot becomes "_name".
    Trim(safe, " .");
    if (!safe.empty() && safe.front() == '.')
        safe.front() = '_';
    ShortenTo(safe, kLongestName);
    return safe;
}

std::string ScreenshotName(std::string_view typed, std::string_view logfileFileName)
{
    std::string name = SafeFileName(typed);
    if (!name.empty())
        return name;
    // A name of four characters or fewer is kept whole; "run12.log" gives "run12".
    if (logfileFileName.size() > 4)
        logfileFileName.remove_suffix(4);
    return SafeFileName(logfileFileName);
}

std::string ScreenshotFileName(std::string_view name, int number)
{
    std::string fileName(name);
    if (number > 0) {
        fileName += '_';
        fileName += std::to_string(number);
    }
    fileName += ".bmp";
    return fileName;
}

int ScreenshotHeight(int compositionWidth, int compositionHeight)
{
    // Example: 1200 x 900 gives 900 * 2400 * 22 / (1200 * 17) = 2329 after truncation; 64-bit
    // products keep it from overflowing.
    if (compositionWidth <= 0 || compositionHeight <= 0)
        return 0;
    // 11 / 8.5 is 22 / 17, so the rule needs no floating point.
    return static_cast<int>(std::int64_t{compositionHeight} * kScreenshotWidth * 22 /
                            (std::int64_t{compositionWidth} * 17));
}

std::optional<std::string> MakeScreenshotFolder(const std::string& dataFolder, CPrompter& prompter)
{
    std::string folder = dataFolder + "/" + kScreenshotFolderName;
    if (MakeFolders(folder))
        return folder;
    TellFailure(prompter, "CreateDirectory", errno, folder);
    return std::nullopt;
}

std::string FreeScreenshotPath(const std::string& folder, std::string_view name)
{
    std::string path;
    // If every number up to 1,000,000 is taken, the loop ends on that last path and returns it
    // anyway; a path found free can still be taken before the write.
    for (int number = 0; number <= kLastNumber; ++number) {
        path = folder + "/" + ScreenshotFileName(name, number);
        if (!PathExists(path))
            break;
    }
    return path;
}

bool WriteScreenshotFile(const std::string& path, const SBitmapPixels& picture, int bitsPerPixel, CPrompter& prompter)
{
    CFile file;
    if (!file.Open(path, CFile::EMode::CreateNew)) {
        TellFailure(prompter, "CreateFile", file.LastError(), path);
        return false;
    }
    return WriteNewFile(file, picture, bitsPerPixel, prompter);
}

} // namespace rlx
