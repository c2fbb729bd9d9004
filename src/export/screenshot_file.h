#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CPrompter;
struct SBitmapPixels;

inline constexpr const char* kScreenshotFolderName = "Screenshots";
// Every screenshot is saved this many pixels wide.
inline constexpr int kScreenshotWidth = 2400;

// A name made fit to be one file name on any disk a racer may copy it to: path separators, the
// characters other systems refuse and control characters become "_", as does a leading dot (which
// would hide the file); surrounding blanks and trailing dots go, and a very long name is shortened.
// It can never name a file outside the folder it is put in.
[[nodiscard]] std::string SafeFileName(std::string_view name);

// The name a screenshot is saved under: the typed name made safe or, when nothing is typed, the
// logfile's file name without its last four characters (its ".log").
[[nodiscard]] std::string ScreenshotName(std::string_view typed, std::string_view logfileFileName);

// "name.bmp" for number 0, "name_<number>.bmp" after it.
[[nodiscard]] std::string ScreenshotFileName(std::string_view name, int number);

// The saved height of a composition stretched to 2400 pixels wide: its height x 2400 x 11 / (its
// width x 8.5), the proportions of a letter page; 0 for an empty composition.
[[nodiscard]] int ScreenshotHeight(int compositionWidth, int compositionHeight);

// The data folder's "Screenshots" folder, made when missing; nothing after the failure was told (caption
// "Screenshot").
[[nodiscard]] std::optional<std::string> MakeScreenshotFolder(const std::string& dataFolder, CPrompter& prompter);

// The first free file of a screenshot name in the folder: name.bmp, or when that is taken name_1.bmp,
// name_2.bmp and on without end, so that no screenshot is ever saved over another.
[[nodiscard]] std::string FreeScreenshotPath(const std::string& folder, std::string_view name);

// Writes the picture as a new bitmap file; a file of that name that appeared meanwhile is left alone.
// False after the failed step was told (caption "Screenshot"); a partly written file is removed.
[[nodiscard]] bool WriteScreenshotFile(const std::string& path, const SBitmapPixels& picture, int bitsPerPixel,
                                       CPrompter& prompter);

} // namespace rlx
