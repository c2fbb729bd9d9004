#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace rlx {

class CFile;

// What a path names, seen without following a symbolic link at its end.
enum class EPathKind { Missing, File, Folder, Link, Other };

struct SPathInfo {
    EPathKind kind = EPathKind::Missing;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0; // since 1970, UTC
};

struct SFolderEntry {
    std::string name;
    EPathKind kind = EPathKind::Other;
};

// A file read from start to end.
class CInputFile {
public:
    virtual ~CInputFile() = default;
    // Fills as much of buffer as the file still holds; 0 at its end and after a failure (see Error()).
    [[nodiscard]] virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // The system error number of the read that failed; 0 when none did.
    [[nodiscard]] virtual int Error() const = 0;
};

// A new file written from start to end.
class COutputFile {
public:
    virtual ~COutputFile() = default;
    [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    [[nodiscard]] virtual int Error() const = 0;
    // Appends what input still holds; the system error number of the read or write that failed, 0 when
    // none did. This one goes through Read and Write; a file system may move the bytes more directly.
    [[nodiscard]] virtual int CopyFrom(CInputFile& input);
};

// The file steps that collecting logfiles takes from removable media into event folders. Every step
// answers the system error number of its failure (0 on success), which the caller names in its message;
// tests put a file system in its place that fails any step they choose.
class CFileSystem {
public:
    virtual ~CFileSystem() = default;

    // The entries of a folder (not "." and ".."), in the order the file system lists them.
    [[nodiscard]] virtual int List(const std::string& folder, std::vector<SFolderEntry>& entries) = 0;
    // ENOENT leaves info.kind Missing.
    [[nodiscard]] virtual int Inspect(const std::string& path, SPathInfo& info) = 0;
    [[nodiscard]] virtual int OpenInput(const std::string& path, std::unique_ptr<CInputFile>& file) = 0;
    // Creates a file that must not exist yet (EEXIST when it does).
    [[nodiscard]] virtual int CreateOutput(const std::string& path, std::unique_ptr<COutputFile>& file) = 0;
    // Opens a logfile for a pass of the record scan.
    [[nodiscard]] virtual int OpenLogfile(const std::string& path, CFile& file) = 0;
    // Creates one folder whose parent exists (EEXIST when it is there already).
    [[nodiscard]] virtual int MakeFolder(const std::string& path) = 0;
    // Renames a file or folder; EEXIST, and nothing renamed, when the new name is taken.
    [[nodiscard]] virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
    // Deletes a file or a symbolic link (never what the link points to).
    [[nodiscard]] virtual int DeleteFile(const std::string& path) = 0;
    // Deletes files as DeleteFile does, side by side where the file system lets it; the system error
    // number of each deletion in the order given, 0 where it succeeded.
    [[nodiscard]] virtual std::vector<int> DeleteFiles(const std::vector<std::string>& paths) = 0;
    // Removes an empty folder.
    [[nodiscard]] virtual int RemoveFolder(const std::string& path) = 0;
    // Pushes files' content to the disk itself, so that it survives a crash or a pulled plug; the system
    // error number of the first file that failed, in the order given. The files go side by side, which
    // lets the file system commit them together rather than one after the other.
    [[nodiscard]] virtual int SyncFiles(const std::vector<std::string>& paths) = 0;
    // Pushes a folder's entries (new names, removed names) to the disk.
    [[nodiscard]] virtual int SyncFolder(const std::string& folder) = 0;
    // Hiding a file lists its name in its folder's ".hidden" file, the file managers' convention, so the
    // name itself stays as it is.
    [[nodiscard]] virtual int SetHidden(const std::string& path, bool hidden) = 0;
    [[nodiscard]] virtual std::set<std::string> HiddenNames(const std::string& folder) = 0;
};

// The computer's own file system.
class CPosixFileSystem final : public CFileSystem {
public:
    int List(const std::string& folder, std::vector<SFolderEntry>& entries) override;
    int Inspect(const std::string& path, SPathInfo& info) override;
    int OpenInput(const std::string& path, std::unique_ptr<CInputFile>& file) override;
    int CreateOutput(const std::string& path, std::unique_ptr<COutputFile>& file) override;
    int OpenLogfile(const std::string& path, CFile& file) override;
    int MakeFolder(const std::string& path) override;
    int RenameNoReplace(const std::string& from, const std::string& to) override;
    int DeleteFile(const std::string& path) override;
    std::vector<int> DeleteFiles(const std::vector<std::string>& paths) override;
    int RemoveFolder(const std::string& path) override;
    int SyncFiles(const std::vector<std::string>& paths) override;
    int SyncFolder(const std::string& folder) override;
    int SetHidden(const std::string& path, bool hidden) override;
    std::set<std::string> HiddenNames(const std::string& folder) override;
};

} // namespace rlx
