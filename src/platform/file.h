#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rlx {

class CFileSteps;

// The system's text for an error number, as shown after "Error %d" in messages.
std::string SystemErrorText(int errorNumber);

// A file opened for one operation and closed at its end (also on failure: the destructor closes).
// Every failed step keeps the system error number so that the caller can name it in its message.
class CFile {
public:
    enum class EMode {
        Read,      // binary, read only
        ReadWrite, // binary, read and write, must exist
        Create,    // binary, read and write, made empty (created when missing)
        CreateNew, // binary, write only, made by this open: fails with EEXIST when the name is taken
    };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;

    // Writes and flushes go through steps (the system's own when null).
    [[nodiscard]] bool Open(const std::string& path, EMode mode, CFileSteps* steps = nullptr);
    void Close();
    // Opens the path again as it was opened: once the file was replaced, what is read is the new file.
    [[nodiscard]] bool Reopen();
    bool IsOpen() const { return m_fd >= 0; }
    bool IsReadWrite() const { return IsOpen() && m_mode == EMode::ReadWrite; }

    // Reads up to size bytes; returns how many were read (fewer at the end of the file, 0 on error).
    [[nodiscard]] std::size_t Read(void* buffer, std::size_t size);
    [[nodiscard]] bool Write(const void* data, std::size_t size);
    [[nodiscard]] bool Seek(std::int64_t offset);
    [[nodiscard]] bool SeekToEnd();
    [[nodiscard]] std::int64_t Position() const;
    [[nodiscard]] std::int64_t Length() const;
    // Pushes written data to the disk itself, not only to the system's cache.
    [[nodiscard]] bool Flush();
    // Cuts the file (or extends it with zeros) to length bytes.
    [[nodiscard]] bool Resize(std::int64_t length);
    // Takes back a failed write by cutting the file to length and flushing; the write's error stays
    // the one reported, whatever the clean-up itself meets.
    void RollBackTo(std::int64_t length);

    // Whether path names the file this object has open: false once that file was deleted, renamed or
    // replaced by another one of the same name.
    [[nodiscard]] bool IsFileAt(const std::string& path) const;

    const std::string& Path() const { return m_path; }
    int LastError() const { return m_lastError; }
    // Forgets an earlier failure, so that a later LastError() of 0 means every step since succeeded.
    void ClearLastError() { m_lastError = 0; }
    std::string LastErrorText() const { return SystemErrorText(m_lastError); }

private:
    bool Fail();

    int m_fd = -1;
    EMode m_mode = EMode::Read;
    CFileSteps* m_steps = nullptr;
    std::string m_path;
    int m_lastError = 0;
};

} // namespace rlx
