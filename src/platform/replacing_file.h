#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rlx {

// A file that another program may read at any moment (an answer file, the SD card's configuration
// file): the new content goes to a temporary file in the same folder, is pushed to the disk and is then
// renamed over the target, so a reader finds the old file or the new one, never a part of either.
// Without Commit() the temporary file is removed and the target is left as it was.
class CReplacingFile {
public:
    CReplacingFile() = default;
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Creates the temporary file beside path.
    [[nodiscard]] bool Create(const std::string& path);
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes);
    // Pushes the content to the disk and puts it in place of the target.
    [[nodiscard]] bool Commit();

    const std::string& Path() const { return m_target; }
    // The system error number of the step that failed.
    int LastError() const { return m_lastError; }
    std::string LastErrorText() const;

private:
    bool Fail();
    void Discard();

    int m_fd = -1;
    std::string m_target;
    std::string m_temporary;
    int m_lastError = 0;
};

// Copies a file over the target through a replacing file: the target keeps its old contents unless the
// whole copy reached the disk. False, with errno set, when a step failed.
[[nodiscard]] bool CopyFileReplacing(const std::string& source, const std::string& target);

} // namespace rlx
