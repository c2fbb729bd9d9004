#pragma once

#include <string>

namespace rlx {

class CFileSystem;
class CPrompter;

// A logfile counts as a recording when the counting pass of the record scan sees at least this many
// sample packets: the hardware writes a file at every power-up, and one without a run holds only a few.
inline constexpr int kRecordingSamplePackets = 100;

struct SRecordingCheck {
    bool recording = false;
    // The system error number of the file step that failed (open or read); 0 when none did.
    int error = 0;
};

// Runs the counting pass over the logfile at path until it has seen enough sample packets to call it a
// recording, or to its end.
[[nodiscard]] SRecordingCheck CheckRecording(CFileSystem& files, CPrompter& prompter, const std::string& path);

// CheckRecording, showing a failed file step as "Error %d scanning logfile for data\nduring '<step>'..."
// with caption; a file that can not be read is no recording.
[[nodiscard]] SRecordingCheck ScanForRecording(CFileSystem& files, CPrompter& prompter, const std::string& path,
                                               const char* step, const char* caption);

} // namespace rlx
