// Arbitrary bytes opened as a Drag/Sportsman logfile.
#include "formats/legacy/drag_logfile.h"
#include "fuzz_legacy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return rlx::fuzz::FuzzLegacyLogfile<rlx::CLgvDragLogfile>(data, size, "LOG.DAT");
}
