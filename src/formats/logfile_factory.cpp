#include "formats/logfile_factory.h"

#include "formats/runlogix/runlogix_logfile.h"

namespace rlx {

std::unique_ptr<CLgvLogfile> MakeLogfile(ELogfileType type, CLgvDocLink* document, CLgvEnvironment& env)
{
    // The other format classes join here as they are written.
    switch (type) {
    case ELogfileType::Runlogix:
        return std::make_unique<CLgvRunlogixLogfile>(document, env);
    case ELogfileType::Standard:
    case ELogfileType::Drag:
    case ELogfileType::DragPro:
    case ELogfileType::Veltrix:
        break;
    }
    return nullptr;
}

} // namespace rlx
