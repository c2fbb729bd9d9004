// Arbitrary bytes opened as a Standard logfile.
#include "formats/legacy/standard_logfile.h"
#include "fuzz_legacy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return rlx::fuzz::FuzzLegacyLogfile<rlx::CLgvStandardLogfile>(data, size, "LOG.DAT");
}
