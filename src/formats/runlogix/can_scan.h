#pragma once

#include "formats/runlogix/can_record.h"

#include <functional>

namespace rlx {

class CFile;
class CPrompter;

// What a pass handler tells the scan after each record.
enum class EScanStep { Continue, Stop };

using CanRecordHandler = std::function<EScanStep(const SCanRecord&)>;

// How one pass over the file ended. The pass's own findings live in its handler.
struct SCanScanResult {
    // The system error number of the failed file step (already shown to the user); 0 when none.
    int fileError = 0;
    // The handler ended the pass before the end of the file.
    bool stoppedEarly = false;
};

// Runs one pass over the whole logfile from its first byte, handing every complete record to the
// handler until the file ends or the handler stops. Ends with "Loading Logfile (100%)" on the
// status line and shows a file error as the scan's error message.
[[nodiscard]] SCanScanResult ScanCanRecords(CFile& file, CPrompter& prompter, const CanRecordHandler& handleRecord);

} // namespace rlx
