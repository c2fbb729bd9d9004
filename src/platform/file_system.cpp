/*
 * Carries out the collecting file steps on the computer's own file system, each answering errno on
 * failure and 0 on success. Files read and written for copying wrap a descriptor that they own and
 * close. Copies go through sendfile when both sides are descriptors, falling back to a chunked
 * Read and Write loop otherwise. Renames refuse to replace, by hand where the kernel cannot.
 * Deletions and syncs of many files run on a few threads at once. Hiding rewrites the folder's
 * ".hidden" list.
 */
#include "platform/file_system.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace rlx {

namespace {

// Fed from lstat, so a symbolic link is reported as Link rather than as what it points to.
EPathKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EPathKind::File;
    if (S_ISDIR(mode))
        return EPathKind::Folder;
    if (S_ISLNK(mode))
        return EPathKind::Link;
    return EPathKind::Other;
}

// Examples: "a/b/c" gives {"a/b", "c"}, "/x" gives {"/", "x"} and a bare "x" gives {".", "x"}.
std::pair<std::string, std::string> SplitFolderAndName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Large enough that a card reader streams, small enough to stay in the processor's cache.
constexpr std::size_t kCopyChunk = 1 << 20;

// Owns the descriptor it is given and closes it on destruction, so it must be created from a
// descriptor nothing else closes.
class CPosixInputFile final : public CInputFile {
public:
    explicit CPosixInputFile(int fd) : m_fd(fd) {}
    [[nodiscard]] int Descriptor() const { return m_fd; }
    ~CPosixInputFile() override { ::close(m_fd); }
    CPosixInputFile(const CPosixInputFile&) = delete;
    CPosixInputFile& operator=(const CPosixInputFile&) = delete;

    // Loops over short reads until the buffer is full or the file ends, and retries a read that a
    // signal interrupted; a failure answers 0, even after some bytes came in, and keeps errno for
    // Error().
    std::size_t Read(std::span<std::uint8_t> buffer) override
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t got = ::read(m_fd, buffer.data() + done, buffer.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                m_error = errno;
                return 0;
            }
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }
    int Error() const override { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

class CPosixOutputFile final : public COutputFile {
public:
    explicit CPosixOutputFile(int fd) : m_fd(fd) {}
    ~CPosixOutputFile() override { ::close(m_fd); }
    CPosixOutputFile(const CPosixOutputFile&) = delete;
    CPosixOutputFile& operator=(const CPosixOutputFile&) = delete;

    // Short writes are continued until every byte is out; writes interrupted by a signal are
    // retried.
    bool Write(std::span<const std::uint8_t> bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                m_error = errno;
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        StartWriteBack(done);
        return true;
    }
    int Error() const override { return m_error; }

    // The kernel moves the bytes from file to file without a trip through this program's memory; where it
    // can not (a file system without the call), the bytes take the ordinary road.
    int CopyFrom(CInputFile& input) override
    {
        auto* posixInput = dynamic_cast<CPosixInputFile*>(&input);
        if (posixInput == nullptr)
            return COutputFile::CopyFrom(input);
        // The fallback is taken only on the first pass, while nothing has been moved; after that
        // an unsupported call cannot arise, and any other failure answers its errno.
        for (bool first = true;; first = false) {
            const ssize_t moved = ::sendfile(m_fd, posixInput->Descriptor(), nullptr, kCopyChunk);
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved < 0 && first && (errno == EINVAL || errno == ENOSYS))
                return COutputFile::CopyFrom(input);
            if (moved < 0)
                return errno;
            // sendfile moving 0 bytes means the input reached its end.
            if (moved == 0)
                return 0;
            StartWriteBack(static_cast<std::size_t>(moved));
        }
    }

private:
    // The disk starts on what was written while the rest is copied, so that pushing the file to the disk
    // later waits for little.
    void StartWriteBack(std::size_t bytes)
    {
        (void)::sync_file_range(m_fd, m_written, static_cast<off_t>(bytes), SYNC_FILE_RANGE_WRITE);
        // The file is written from start to end, so the running count of bytes written is the
        // offset of the next range to start.
        m_written += static_cast<off_t>(bytes);
    }

    int m_fd;
    int m_error = 0;
    off_t m_written = 0;
};

// Where the file system cannot rename without replacing in one step, a file gets a second name and loses
// the old one (a taken name fails the first step); a folder is only renamed when the new name is free.
int RenameNoReplaceByHand(const std::string& from, const std::string& to)
{
    // Hard links cannot be made to a folder, so only files take the link and unlink road; link
    // itself fails with EEXIST when the new name is taken.
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode)) {
        if (::link(from.c_str(), to.c_str()) != 0)
            return errno;
        return ::unlink(from.c_str()) == 0 ? 0 : errno;
    }
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Runs a file step on every path, a few at a time: a file system waits for its disk once for the steps
// that arrive together, instead of once per step. Each step's system error number, in the order given.
std::vector<int> SideBySide(const std::vector<std::string>& paths, const std::function<int(const std::string&)>& step)
{
    // With n paths, min(n, 8) - 1 helper threads start besides this one: 3 paths use 3 threads, 20
    // paths use 8, and an empty list starts none and returns an empty result.
    constexpr std::size_t kMostAtOnce = 8;
    std::vector<int> errors(paths.size(), 0);
    std::atomic<std::size_t> next = 0;
    const auto stepThroughRest = [&] {
        // The atomic counter gives each index to exactly one thread, and each result lands at its
        // own index, so the order of errors matches the order of paths whatever thread ran the
        // step.
        for (std::size_t i = next++; i < paths.size(); i = next++)
            errors[i] = step(paths[i]);
    };
    std::vector<std::jthread> helpers;
    // Starting a thread throws std::system_error when the system refuses one.
    try {
        for (std::size_t count = 1; count < std::min(paths.size(), kMostAtOnce); ++count)
            helpers.emplace_back(stepThroughRest);
    } catch (const std::system_error&) {
        // Fewer helpers: those there are, and this thread, still take every path.
    }
    stepThroughRest();
    // Clearing the jthreads joins them, so every entry of errors is written before it is returned.
    helpers.clear(); // waits for the helpers' last steps
    return errors;
}

int SyncPath(const std::string& path, int flags)
{
    // Opening read-only is enough for fsync; O_DIRECTORY is passed for folders so a non-folder
    // fails to open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

int COutputFile::CopyFrom(CInputFile& input)
{
    std::vector<std::uint8_t> buffer(kCopyChunk);
    for (;;) {
        const std::size_t got = input.Read(buffer);
        // Read answers 0 both at the end and on failure; the input's Error() tells them apart and
        // is 0 at a clean end.
        if (got == 0)
            return input.Error();
        if (!Write(std::span(buffer).first(got)))
            return Error();
    }
}

int CPosixFileSystem::List(const std::string& folder, std::vector<SFolderEntry>& entries)
{
    entries.clear();
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return errno;
    // readdir answers null both at the end and on failure, told apart only by errno, so errno is
    // cleared before each call; it is cleared again after Inspect, which may set it.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        SPathInfo info;
        // An entry that vanished or cannot be inspected is listed as Other instead of ending the
        // listing.
        const EPathKind kind = Inspect(folder + "/" + name, info) == 0 ? info.kind : EPathKind::Other;
        entries.push_back({name, kind});
        errno = 0;
    }
    const int error = errno;
    ::closedir(listing);
    return error;
}

int CPosixFileSystem::Inspect(const std::string& path, SPathInfo& info)
{
    // Cleared first so that any failure, ENOENT included, leaves kind Missing.
    info = {};
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno;
    info.kind = KindOf(status.st_mode);
    info.size = status.st_size;
    info.modifiedSeconds = status.st_mtim.tv_sec;
    return 0;
}

int CPosixFileSystem::OpenInput(const std::string& path, std::unique_ptr<CInputFile>& file)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The whole file is read once from start to end.
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    file = std::make_unique<CPosixInputFile>(fd);
    return 0;
}

int CPosixFileSystem::CreateOutput(const std::string& path, std::unique_ptr<COutputFile>& file)
{
    // O_EXCL makes the call fail with EEXIST when the name is taken; 0644 is narrowed further by
    // the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    file = std::make_unique<CPosixOutputFile>(fd);
    return 0;
}

int CPosixFileSystem::OpenLogfile(const std::string& path, CFile& file)
{
    return file.Open(path, CFile::EMode::Read) ? 0 : file.LastError();
}

int CPosixFileSystem::MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
}

int CPosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL comes from a file system that does not take the flag and ENOSYS from a kernel without
    // the call; only these fall back to renaming by hand.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return RenameNoReplaceByHand(from, to);
}

int CPosixFileSystem::DeleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

std::vector<int> CPosixFileSystem::DeleteFiles(const std::vector<std::string>& paths)
{
    return SideBySide(paths, [this](const std::string& path) { return DeleteFile(path); });
}

int CPosixFileSystem::RemoveFolder(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

int CPosixFileSystem::SyncFiles(const std::vector<std::string>& paths)
{
    // The first failure in the order of paths is answered, not the first in time.
    const std::vector<int> errors = SideBySide(paths, [](const std::string& path) { return SyncPath(path, 0); });
    const auto failed = std::find_if(errors.begin(), errors.end(), [](int error) { return error != 0; });
    return failed == errors.end() ? 0 : *failed;
}

int CPosixFileSystem::SyncFolder(const std::string& folder)
{
    return SyncPath(folder, O_DIRECTORY);
}

int CPosixFileSystem::SetHidden(const std::string& path, bool hidden)
{
    const auto [folder, name] = SplitFolderAndName(path);
    const std::string listPath = folder + "/.hidden";
    std::vector<std::string> lines;
    bool wasHidden = false;
    {
        std::ifstream in(listPath, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // A trailing carriage return is ignored when comparing, but lines kept are written
            // back unchanged; every line naming the file is dropped, so duplicates fold into at
            // most one.
            const std::string listed = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
            if (listed == name)
                wasHidden = true;
            else
                lines.push_back(line);
        }
    }
    // Nothing is written when the list already agrees, including unhiding a name that is not
    // listed or a folder without a ".hidden" file.
    if (wasHidden == hidden)
        return 0;
    if (hidden)
        lines.push_back(name);
    std::string content;
    for (const std::string& line : lines)
        content += line + "\n";
    CReplacingFile list;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    // Any failing step among Create, Write and Commit answers the replacing file's last error.
    if (!list.Create(listPath) || !list.Write(bytes) || !list.Commit())
        return list.LastError();
    return 0;
}

std::set<std::string> CPosixFileSystem::HiddenNames(const std::string& folder)
{
    return HiddenFileNames(folder);
}

} // namespace rlx
