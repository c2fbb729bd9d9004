#pragma once

#include <cstdint>
#include <functional>

namespace rlx {

class CFile;
class CPrompter;

// The value that, held little-endian in bytes 4 to 7 of a logfile's last 8 bytes, marks the file
// as already prepared, so that its configuration pass is not needed.
inline constexpr std::uint32_t kPreparedLogfileMarker = 21177;

// The check before a Runlogix session is decoded: a file shorter than 8 bytes never opens; a file
// that carries the prepared marker opens as it is; any other file opens after its configuration
// pass. File errors are shown with the caption "Runlogix MakeLegacyCompatible Error". On the way
// out the file is at its start. True when the session may be decoded.
[[nodiscard]] bool MakeLogfileLegacyCompatible(CFile& file, CPrompter& prompter,
                                               const std::function<void()>& runConfigurationPass);

} // namespace rlx
