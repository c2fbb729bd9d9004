#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rlx {

class CFileSystem;
class COutputFile;

// One file copied into a folder so that nothing half-copied ever carries a logfile's name: the bytes go
// to a hidden temporary file, which is read back against the source before it is placed under its name,
// never over a file that has the name already. A copy that is not placed is removed when the object
// goes. Before the source may be deleted, the placed copy must be pushed to the disk (MakeDurable).
class CVerifiedCopy {
public:
    CVerifiedCopy(CFileSystem& files, std::string source, std::string targetFolder);
    ~CVerifiedCopy();
    CVerifiedCopy(const CVerifiedCopy&) = delete;
    CVerifiedCopy& operator=(const CVerifiedCopy&) = delete;

    // Copies and compares; the system error number of the step that failed, EIO when the copy read back
    // differs from the source.
    [[nodiscard]] int Make();
    // The copy made, until it is placed.
    [[nodiscard]] const std::string& TemporaryPath() const { return m_temporary; }
    // Gives the copy its name in the target folder; EEXIST, and the copy kept, when the name is taken.
    [[nodiscard]] int PlaceAs(const std::string& name);
    [[nodiscard]] const std::string& PlacedPath() const { return m_placed; }

private:
    [[nodiscard]] int CreateTemporary(std::unique_ptr<COutputFile>& output);
    [[nodiscard]] int CopyBytes(COutputFile& output);

    CFileSystem& m_files;
    std::string m_source;
    std::string m_targetFolder;
    std::string m_temporary;
    std::string m_placed;
};

// Pushes placed copies and then their folder to the disk; the system error number of the first failure.
[[nodiscard]] int MakeDurable(CFileSystem& files, const std::vector<std::string>& copies, const std::string& folder);

// Compares two files byte by byte: 0 when they are equal, EIO when they differ, else the system error
// number of the read that failed.
[[nodiscard]] int CompareFiles(CFileSystem& files, const std::string& a, const std::string& b);

} // namespace rlx
