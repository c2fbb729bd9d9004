#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

namespace rlx {

class CFile;
class CFileSteps;

// A file that must never be seen half written (a logfile edited in place, the settings file, an
// export, an answer file, the SD card's configuration file): the new content goes to a temporary file in
// the same folder, is pushed to the disk and is then renamed over the target, whose folder is pushed to
// the disk too. A reader, a crash or a pulled plug finds the old file or the new one, never a part of
// either. The new file keeps the old one's rights and owner; a link is followed to the file it names.
// Without Commit() the temporary file is removed and the target is left as it was.
class CReplacingFile {
public:
    // Writes, flushes and the rename go through steps (the system's own when null).
    explicit CReplacingFile(CFileSteps* steps = nullptr) : m_steps(steps) {}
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
    bool Fail(int error);
    void Discard();
    // The new file gets the old one's rights and owner; a new file the usual rights of a document.
    bool TakeOverRights(const std::string& target);

    CFileSteps* m_steps;
    int m_fd = -1;
    std::string m_target;
    std::string m_temporary;
    int m_lastError = 0;
};

// Lets a stream write into a replacing file: text written to the stream reaches the file in large
// writes, and a failed write makes the stream fail (the file's LastError() says why).
class CReplacingFileBuffer final : public std::streambuf {
public:
    explicit CReplacingFileBuffer(CReplacingFile& file);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    [[nodiscard]] bool WriteHeld();

    CReplacingFile& m_file;
    std::array<char, 64 * 1024> m_buffer{};
};

// An edit of a file that is written in place, made as a replacement: the bytes of each Write land at
// their offset in a copy of the file (past its end the file grows, with zeros in any gap), and Commit
// puts the copy in place of the file in one step. A later Write over the same bytes wins.
class CFileEdit {
public:
    void Write(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Replaces the file that file has open for writing by its edited copy, then opens the edited file in
    // its place, so that what is read through file afterwards is the edit. False when the file was left
    // as it was (also when file is not open: its last error tells why).
    [[nodiscard]] bool Commit(CFile& file, CFileSteps* steps);

    // The system error number of the step that failed.
    int LastError() const { return m_lastError; }
    std::string LastErrorText() const;

private:
    struct SPatch {
        std::int64_t offset = 0;
        std::vector<std::uint8_t> bytes;
    };

    // The file's bytes from offset on, up to buffer's size, with every patch laid over them.
    void Overlay(std::int64_t offset, std::span<std::uint8_t> buffer) const;
    bool Fail(int error);

    std::vector<SPatch> m_patches;
    int m_lastError = 0;
};

// Removes the temporary files of replacements of path that a crash or a kill left beside it, once they
// are older than a minute (a younger one may belong to a replacement still under way in another
// process). Nothing is told: a copy that stays is only untidy.
void RemoveStaleReplacements(const std::string& path);

// Copies a file over the target through a replacing file: the target keeps its old contents unless the
// whole copy reached the disk. False, with errno set, when a step failed.
[[nodiscard]] bool CopyFileReplacing(const std::string& source, const std::string& target);

} // namespace rlx
