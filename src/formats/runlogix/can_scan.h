#pragma once

#include "formats/runlogix/can_record.h"
#include "formats/runlogix/can_record_reader.h"

namespace rlx {

class CFile;
class CPrompter;

// What a pass handler tells the scan after each record.
enum class EScanStep { Continue, Stop };

// How one pass over the file ended. The pass's own findings live in its handler.
struct SCanScanResult {
    // The system error number of the failed file step (already shown to the user); 0 when none.
    int fileError = 0;
    // The handler ended the pass before the end of the file.
    bool stoppedEarly = false;
};

// The two ends of ScanCanRecords: going to the file's first byte (the error number when that fails, else
// 0), and telling how the scan ended ("Loading Logfile (100%)", and a file error as the scan's message).
[[nodiscard]] int RewindForScan(CFile& file);
[[nodiscard]] SCanScanResult FinishScan(CFile& file, CPrompter& prompter, SCanScanResult result);

// Runs one pass over the whole logfile from its first byte, handing every complete record to
// handleRecord (const SCanRecord& -> EScanStep) until the file ends or the handler stops. Ends with
// "Loading Logfile (100%)" on the status line and shows a file error as the scan's error message.
// The handler is called directly, not through a function object, as it runs once per record.
template <class THandler>
[[nodiscard]] SCanScanResult ScanCanRecords(CFile& file, CPrompter& prompter, THandler&& handleRecord)
{
    SCanScanResult result{RewindForScan(file), false};
    if (result.fileError == 0) {
        CCanRecordReader reader(file, prompter);
        SCanRecord record;
        while (!result.stoppedEarly && reader.Next(record))
            result.stoppedEarly = handleRecord(record) == EScanStep::Stop;
        if (!result.stoppedEarly)
            result.fileError = reader.FileError();
    }
    return FinishScan(file, prompter, result);
}

} // namespace rlx
