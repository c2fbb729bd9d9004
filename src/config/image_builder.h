#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rlx {

class CModuleGeneric;
class CPrompter;
class CRunlogixConfiguration;

// Encodes the module into the configuration image its hardware loads: the inverse of decoding. For the
// LCD Module the LCD items and calibrations are first derived again from the pages and the sensors of
// the configuration, so the module's LCD lists change. Returns the image up to the last byte written,
// or nullopt when the configuration does not fit the module's 1024-byte memory.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> BuildImage(const CRunlogixConfiguration& configuration,
                                                                  CModuleGeneric& module, CPrompter& prompter);

} // namespace rlx
