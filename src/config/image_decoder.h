#pragma once

namespace rlx {

class CModuleGeneric;
class CRunlogixConfiguration;

// Decodes the module's configuration image, as far as its received bytes go, into the module, the
// configuration's sensors and, for the LCD Module, its pages. Sensors are found by ID, so a later
// decode updates the same ones; none is ever removed. False, with nothing changed, when fewer than two
// bytes arrived or a chunk below one that arrived is missing.
[[nodiscard]] bool DecodeImage(CRunlogixConfiguration& configuration, CModuleGeneric& module);

} // namespace rlx
