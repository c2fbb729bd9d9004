#include "formats/logfile_factory.h"

namespace rlx {

std::unique_ptr<CLgvLogfile> MakeLogfile(ELogfileType /*type*/, CLgvDocLink* /*document*/, CLgvEnvironment& /*env*/)
{
    // No format class can read its files yet; each joins here as it is written.
    return nullptr;
}

} // namespace rlx
