#pragma once

#include "synth/chronova_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

// Codes samples (0 to 8191) as the Drag and Standard loggers do: each word packs the most samples whose
// differences it can hold (four small ones, three, two), else one sample whole.
[[nodiscard]] std::vector<std::uint16_t> EncodeStreamWords(std::span<const std::int32_t> samples);

// Writes the words into a chain of newly allocated sectors and returns the 5-byte stream descriptor
// (last used byte of the final sector, final sector, first sector). An empty stream has the descriptor
// of no sector. Words that do not fit the memory are left out.
[[nodiscard]] std::array<std::uint8_t, 5> WriteStream(CChronovaImage& image, std::span<const std::uint16_t> words);

} // namespace rlx
