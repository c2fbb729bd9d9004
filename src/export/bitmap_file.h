#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

class CFile;

// A picture to be saved: its pixels top row first, each 0xAARRGGBB (the alpha byte is not saved).
struct SBitmapPixels {
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> pixels;
};

// The depth a picture is saved at for a screen of screenDepth bits: 32 for deeper screens, else 24, so
// that no colour of the picture is lost to a colour table.
[[nodiscard]] int BitmapDepth(int screenDepth);

// The 14-byte file header and the 40-byte information header of an uncompressed bitmap file of 24 or 32
// bits per pixel, which carries no colour table.
[[nodiscard]] std::vector<std::uint8_t> BitmapHeaders(int width, int height, int bitsPerPixel);

// The whole bitmap file (headers, then the rows bottom row first, each padded to four bytes) written
// to an open file; false at the first failed write, with the file's error kept.
[[nodiscard]] bool WriteBitmapFile(CFile& file, const SBitmapPixels& picture, int bitsPerPixel);

} // namespace rlx
