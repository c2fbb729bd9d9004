/*
 * Builds the headers of an uncompressed 24- or 32-bit bitmap and writes a picture as one through
 * CFile, rows bottom first. BitmapHeaders and WriteBitmapFile both size rows with RowBytes, so the
 * image size in the header matches the bytes written. Each row is encoded into one zero-filled
 * buffer that is reused for every row.
 */
#include "export/bitmap_file.h"

#include "platform/file.h"

namespace rlx {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

void PutLE16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutLE16(out, value & 0xFFFFu);
    PutLE16(out, value >> 16);
}

std::uint32_t RowBytes(int width, int bitsPerPixel)
{
    // The bits of a row, rounded up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, giving
    // 3 words or 12 bytes, 3 of them padding.
    return ((static_cast<std::uint32_t>(bitsPerPixel) * static_cast<std::uint32_t>(width) + 31) / 32) * 4;
}

// One row as the file holds it: blue, green and red per pixel. The fourth byte of a 32-bit pixel and
// the padding at the row's end are never written, so they stay zero.
void EncodeRow(std::span<const std::uint32_t> row, int bitsPerPixel, std::vector<std::uint8_t>& out)
{
    // 24 bits give 3 bytes a pixel and 32 give 4; only the low three bytes of each pixel are
    // copied.
    const auto bytesPerPixel = static_cast<std::size_t>(bitsPerPixel / 8);
    std::size_t at = 0;
    for (const std::uint32_t pixel : row) {
        out[at] = static_cast<std::uint8_t>(pixel);
        out[at + 1] = static_cast<std::uint8_t>(pixel >> 8);
        out[at + 2] = static_cast<std::uint8_t>(pixel >> 16);
        at += bytesPerPixel;
    }
}

} // namespace

int BitmapDepth(int screenDepth)
{
    return screenDepth > 24 ? 32 : 24;
}

std::vector<std::uint8_t> BitmapHeaders(int width, int height, int bitsPerPixel)
{
    const std::uint32_t imageSize = RowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(dataOffset);
    out.push_back('B');
    out.push_back('M');
    // The file size: the 54 header bytes plus the padded rows.
    PutLE32(out, dataOffset + imageSize);
    PutLE32(out, 0); // two reserved words
    PutLE32(out, dataOffset);
    PutLE32(out, kInfoHeaderSize);
    PutLE32(out, static_cast<std::uint32_t>(width));
    PutLE32(out, static_cast<std::uint32_t>(height)); // positive: the rows follow bottom-up
    PutLE16(out, 1);                                  // planes
    PutLE16(out, static_cast<std::uint32_t>(bitsPerPixel));
    PutLE32(out, 0); // no compression
    PutLE32(out, imageSize);
    PutLE32(out, 0); // no resolution recorded
    PutLE32(out, 0);
    PutLE32(out, 0); // no colour table
    PutLE32(out, 0);
    return out;
}

bool WriteBitmapFile(CFile& file, const SBitmapPixels& picture, int bitsPerPixel)
{
    const std::vector<std::uint8_t> headers = BitmapHeaders(picture.width, picture.height, bitsPerPixel);
    // A failed header write stops the file before any row.
    if (!file.Write(headers.data(), headers.size()))
        return false;
    const auto width = static_cast<std::size_t>(picture.width);
    std::vector<std::uint8_t> row(RowBytes(picture.width, bitsPerPixel));
    // y runs from the last of the top-first rows down to 0, the order a positive height declares.
    for (int y = picture.height - 1; y >= 0; --y) {
        EncodeRow(picture.pixels.subspan(static_cast<std::size_t>(y) * width, width), bitsPerPixel, row);
        if (!file.Write(row.data(), row.size()))
            return false;
    }
    return true;
}

} // namespace rlx
