// Arbitrary bytes opened as a Zav Iror logfile.
#include "formats/legacy/drag_pro_logfile.h"
#include "fuzz_legacy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return rlx::fuzz::FuzzLegacyLogfile<rlx::CLgvDragProLogfile>(data, size, "LOG.DAT");
}
