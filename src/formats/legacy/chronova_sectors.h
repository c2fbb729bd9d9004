#pragma once

#include "formats/legacy/sector_geometry.h"

#include <cstdint>
#include <functional>
#include <span>

namespace rlx {

// The sector size of the Chronova loggers' memory.
inline constexpr std::size_t kChronovaSectorSize = CBankGeometry::kSectorSize;

// Reads the bytes of one sector into a buffer of kChronovaSectorSize bytes; false when it could not
// (the reader has said why). The sample decoders get their sectors through it, so that they can be
// fed from memory as well as from a file.
using ChronovaSectorReader = std::function<bool(SLocation, std::span<std::uint8_t, kChronovaSectorSize>)>;

} // namespace rlx
