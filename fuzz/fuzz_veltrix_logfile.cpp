// Arbitrary bytes opened as a Veltrix logfile.
#include "formats/legacy/veltrix_logfile.h"
#include "fuzz_legacy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return rlx::fuzz::FuzzLegacyLogfile<rlx::CLgvVeltrixLogfile>(data, size, "veltrix.log");
}
