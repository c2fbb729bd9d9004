/*
 * Tells whether a logfile holds a recording by counting sample packets among its CAN records.
 * ScanForRecording adds a message naming the scanning step when the file can not be opened or
 * read.
 */
#include "collect/recording_check.h"

#include "core/text.h"
#include "formats/runlogix/can_messages.h"
#include "formats/runlogix/can_record_reader.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

namespace rlx {

SRecordingCheck CheckRecording(CFileSystem& files, CPrompter& prompter, const std::string& path)
{
    CFile file;
    SRecordingCheck check;
    check.error = files.OpenLogfile(path, file);
    // When the open fails, the check returns with recording false and the open error set.
    if (check.error != 0)
        return check;
    CCanRecordReader reader(file, prompter);
    SCanRecord record;
    int samplePackets = 0;
    // Reading stops as soon as kRecordingSamplePackets sample packets have been seen, so a long
    // file is not read to its end.
    while (samplePackets < kRecordingSamplePackets && reader.Next(record)) {
        if (IsSamplePacket(record.identifier))
            ++samplePackets;
    }
    check.recording = samplePackets >= kRecordingSamplePackets;
    // A recording clears any error; otherwise the reader's file error is kept for the caller.
    check.error = check.recording ? 0 : reader.FileError();
    return check;
}

SRecordingCheck ScanForRecording(CFileSystem& files, CPrompter& prompter, const std::string& path, const char* step,
                                 const char* caption)
{
    const SRecordingCheck check = CheckRecording(files, prompter, path);
    if (check.error != 0) {
        prompter.Message(Sprintf("Error %d scanning logfile for data\nduring '%s'.\n%s\n%s", check.error, step,
                                 SystemErrorText(check.error).c_str(), path.c_str()),
                         caption, EIcon::Error);
    }
    return check;
}

} // namespace rlx
