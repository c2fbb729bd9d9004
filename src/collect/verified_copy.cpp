/*
 * Copies one file through a hidden temporary file in the target folder and compares the copy with
 * the source. It then renames the copy to its name without replacing an existing file. Make must
 * run before PlaceAs, and MakeDurable runs on the placed copies afterwards. m_temporary holds the
 * temporary's path until PlaceAs succeeds, and the destructor deletes whatever it still names.
 */
#include "collect/verified_copy.h"

#include "platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace rlx {

namespace {

// Large enough that a card reader streams, small enough to stay in the processor's cache.
constexpr std::size_t kChunkSize = 1 << 20;
// Temporary files left by a copy that never ended are passed over, up to this many.
constexpr int kTemporaryNameTries = 100;

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CVerifiedCopy::CVerifiedCopy(CFileSystem& files, std::string source, std::string targetFolder)
    : m_files(files), m_source(std::move(source)), m_targetFolder(std::move(targetFolder))
{
}

CVerifiedCopy::~CVerifiedCopy()
{
    // m_temporary is still set when Make failed after creating the file or when PlaceAs never
    // succeeded. It is empty when creation failed or the copy was placed.
    if (!m_temporary.empty())
        (void)m_files.DeleteFile(m_temporary);
}

int CVerifiedCopy::CreateTemporary(std::unique_ptr<COutputFile>& output)
{
    // For source ".../LOG001.LOG", the names tried are ".LOG001.LOG.copying", then
    // ".LOG001.LOG.copying1" up to "...copying99". Only EEXIST moves on to the next name, and
    // after the last try EEXIST is returned.
    const std::string base = m_targetFolder + "/." + NameOf(m_source) + ".copying";
    int error = 0;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const std::string candidate = attempt == 0 ? base : base + std::to_string(attempt);
        error = m_files.CreateOutput(candidate, output);
        if (error == 0) {
            m_temporary = candidate;
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return error;
}

int CVerifiedCopy::CopyBytes(COutputFile& output)
{
    std::unique_ptr<CInputFile> input;
    if (const int error = m_files.OpenInput(m_source, input); error != 0)
        return error;
    return output.CopyFrom(*input);
}

int CVerifiedCopy::Make()
{
    std::unique_ptr<COutputFile> output;
    if (const int error = CreateTemporary(output); error != 0)
        return error;
    if (const int error = CopyBytes(*output); error != 0)
        return error;
    // The output file is destroyed before the read-back, so the comparison opens the temporary
    // only after writing has ended.
    output.reset();
    return CompareFiles(m_files, m_source, m_temporary);
}

int CVerifiedCopy::PlaceAs(const std::string& name)
{
    const std::string target = m_targetFolder + "/" + name;
    // On failure m_temporary is kept, so the caller can try another name and the destructor
    // removes the copy otherwise.
    if (const int error = m_files.RenameNoReplace(m_temporary, target); error != 0)
        return error;
    m_temporary.clear();
    m_placed = target;
    return 0;
}

int MakeDurable(CFileSystem& files, const std::vector<std::string>& copies, const std::string& folder)
{
    // The files are synced first and the folder after them, and a failed file sync skips the
    // folder.
    if (const int error = files.SyncFiles(copies); error != 0)
        return error;
    // The new names live in the folder: they too go to the disk.
    return files.SyncFolder(folder);
}

int CompareFiles(CFileSystem& files, const std::string& a, const std::string& b)
{
    std::unique_ptr<CInputFile> first;
    std::unique_ptr<CInputFile> second;
    if (const int error = files.OpenInput(a, first); error != 0)
        return error;
    if (const int error = files.OpenInput(b, second); error != 0)
        return error;
    std::vector<std::uint8_t> firstBytes(kChunkSize);
    std::vector<std::uint8_t> secondBytes(kChunkSize);
    for (;;) {
        // Both files are read chunk by chunk. Differing counts mean differing lengths, and the
        // loop ends with equality only when both reads return 0 in the same round.
        const std::size_t firstGot = first->Read(firstBytes);
        const std::size_t secondGot = second->Read(secondBytes);
        if (first->Error() != 0)
            return first->Error();
        if (second->Error() != 0)
            return second->Error();
        if (firstGot != secondGot || std::memcmp(firstBytes.data(), secondBytes.data(), firstGot) != 0)
            return EIO;
        if (firstGot == 0)
            return 0;
    }
}

} // namespace rlx
