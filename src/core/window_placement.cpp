#include "core/window_placement.h"

#include "core/ini_file.h"
#include "core/settings_write.h"

#include <climits>
#include <string>

namespace rlx {

namespace {

constexpr const char* kSection = "window";
// Screen coordinates stay far inside this; anything beyond was not written by the program.
constexpr int kLargestCoordinate = 100000;
// The smallest main window that leaves room for the graph below its bars. A desktop that ignores the
// request to maximise a new window shows it only as high as the bars.
constexpr int kSmallestWindowWidth = 640;
constexpr int kSmallestWindowHeight = 400;

std::optional<int> ReadCoordinate(const CIniFile& ini, const char* key, int smallest)
{
    const int value = ini.GetInt(kSection, key, INT_MIN);
    if (value < smallest || value > kLargestCoordinate)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SWindowPlacement> ReadWindowPlacement(const CIniFile& ini)
{
    const std::optional<int> left = ReadCoordinate(ini, "left", -kLargestCoordinate);
    const std::optional<int> top = ReadCoordinate(ini, "top", -kLargestCoordinate);
    const std::optional<int> width = ReadCoordinate(ini, "width", kSmallestWindowWidth);
    const std::optional<int> height = ReadCoordinate(ini, "height", kSmallestWindowHeight);
    if (!left || !top || !width || !height)
        return std::nullopt;
    return SWindowPlacement{*left, *top, *width, *height};
}

bool WriteWindowPlacement(CIniFile& ini, CPrompter& prompter, const SWindowPlacement& placement)
{
    if (placement.width < kSmallestWindowWidth || placement.height < kSmallestWindowHeight)
        return true;
    const auto write = [&](const char* key, int value) {
        return WriteSetting(ini, prompter, kSection, key, std::to_string(value));
    };
    return write("left", placement.left) && write("top", placement.top) && write("width", placement.width) &&
           write("height", placement.height);
}

} // namespace rlx
