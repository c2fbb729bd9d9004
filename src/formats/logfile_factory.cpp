#include "formats/logfile_factory.h"

#include "formats/legacy/drag_logfile.h"
#include "formats/legacy/drag_pro_logfile.h"
#include "formats/legacy/standard_logfile.h"
#include "formats/legacy/veltrix_logfile.h"
#include "formats/runlogix/runlogix_logfile.h"

namespace rlx {

// Builds a new instance of the format class for each logfile type, and passes each one the same
// document link and environment.
std::unique_ptr<CLgvLogfile> MakeLogfile(ELogfileType type, CLgvDocLink* document, CLgvEnvironment& env)
{
    // The other format classes join here as they are written.
    switch (type) {
    case ELogfileType::Runlogix:
        return std::make_unique<CLgvRunlogixLogfile>(document, env);
    case ELogfileType::Standard:
        return std::make_unique<CLgvStandardLogfile>(document, env);
    case ELogfileType::Drag:
        return std::make_unique<CLgvDragLogfile>(document, env);
    case ELogfileType::DragPro:
        return std::make_unique<CLgvDragProLogfile>(document, env);
    case ELogfileType::Veltrix:
        return std::make_unique<CLgvVeltrixLogfile>(document, env);
    }
    // Only a value outside the listed enumerators reaches this line, and the caller gets null for
    // it.
    return nullptr;
}

} // namespace rlx
