#include "formats/runlogix/can_scan.h"

#include "core/text.h"
#include "formats/runlogix/can_record_reader.h"
#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

SCanScanResult RunRecords(CFile& file, CPrompter& prompter, const CanRecordHandler& handleRecord)
{
    file.ClearLastError();
    if (!file.Seek(0))
        return {file.LastError(), false};
    CCanRecordReader reader(file, prompter);
    SCanRecord record;
    while (reader.Next(record)) {
        if (handleRecord(record) == EScanStep::Stop)
            return {0, true};
    }
    return {reader.FileError(), false};
}

} // namespace

SCanScanResult ScanCanRecords(CFile& file, CPrompter& prompter, const CanRecordHandler& handleRecord)
{
    const SCanScanResult result = RunRecords(file, prompter, handleRecord);
    prompter.Status("Loading Logfile (100%)");
    if (result.fileError != 0) {
        prompter.Message(Sprintf("Error %d scanning logfile\nduring 'ScanCAN'.\n%s\n%s", result.fileError,
                                 SystemErrorText(result.fileError).c_str(), file.Path().c_str()),
                         "Runlogix ScanCAN Error", EIcon::Error);
    }
    return result;
}

} // namespace rlx
