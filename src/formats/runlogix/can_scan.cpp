/*
 * The two ends of ScanCanRecords: rewinding the file before a pass, and reporting the pass's end
 * on the status line and, for a file error, in a message.
 */
#include "formats/runlogix/can_scan.h"

#include "core/text.h"
#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

int RewindForScan(CFile& file)
{
    // Cleared first so that the number returned belongs to this Seek.
    file.ClearLastError();
    return file.Seek(0) ? 0 : file.LastError();
}

SCanScanResult FinishScan(CFile& file, CPrompter& prompter, SCanScanResult result)
{
    prompter.Status("Loading Logfile (100%)");
    if (result.fileError != 0) {
        prompter.Message(Sprintf("Error %d scanning logfile\nduring 'ScanCAN'.\n%s\n%s", result.fileError,
                                 SystemErrorText(result.fileError).c_str(), file.Path().c_str()),
                         "Runlogix ScanCAN Error", EIcon::Error);
    }
    return result;
}

} // namespace rlx
