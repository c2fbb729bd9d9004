/*
 * Wraps a POSIX file descriptor, with -1 meaning closed. Open records the path, mode and steps so
 * that Reopen can repeat the call. Any call that fails through Fail stores errno in m_lastError.
 * Read and Write loop until every byte is done, retrying on EINTR. Writes and syncs go through
 * WriteStep and SyncStep with the steps pointer.
 */
#include "platform/file.h"

#include "platform/file_steps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rlx {

std::string SystemErrorText(int errorNumber)
{
    return std::strerror(errorNumber);
}

namespace {

bool SameIdentity(const struct stat& a, const struct stat& b)
{
    // Device and inode identify the file itself, whatever name it is reached by.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int OpenFlags(CFile::EMode mode)
{
    switch (mode) {
    case CFile::EMode::Read:
        return O_RDONLY;
    case CFile::EMode::ReadWrite:
        return O_RDWR;
    case CFile::EMode::Create:
        return O_RDWR | O_CREAT | O_TRUNC;
    case CFile::EMode::CreateNew:
        // With O_EXCL, opening fails when the path already exists.
        return O_WRONLY | O_CREAT | O_EXCL;
    }
    // Reached only for a mode value outside the enum.
    return O_RDONLY;
}

} // namespace

CFile::~CFile()
{
    Close();
}

// The source's descriptor becomes -1, so its destructor closes nothing.
CFile::CFile(CFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_mode(other.m_mode), m_steps(other.m_steps),
      m_path(std::move(other.m_path)), m_lastError(other.m_lastError)
{
}

CFile& CFile::operator=(CFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_mode = other.m_mode;
        m_steps = other.m_steps;
        m_path = std::move(other.m_path);
        m_lastError = other.m_lastError;
    }
    return *this;
}

bool CFile::Fail()
{
    // Returns false so a call can be written as "success || Fail()".
    m_lastError = errno;
    return false;
}

bool CFile::Open(const std::string& path, EMode mode, CFileSteps* steps)
{
    // Open closes any descriptor the object held before.
    Close();
    m_path = path;
    m_mode = mode;
    m_steps = steps;
    constexpr mode_t kNewFileMode = 0666; // as the user's umask allows
    // O_CLOEXEC keeps the descriptor from being inherited by a program started with exec.
    m_fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, kNewFileMode);
    if (m_fd < 0)
        return Fail();
    struct stat info {};
    // Opening a directory read-only succeeds, so it is rejected here with EISDIR. If fstat fails,
    // info stays zeroed, so the test on it is false and errno is kept instead.
    if (::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        m_lastError = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(std::exchange(m_fd, -1));
        return false;
    }
    // A successful open clears any error left from an earlier call.
    m_lastError = 0;
    return true;
}

bool CFile::Reopen()
{
    const std::string path = m_path;
    return Open(path, m_mode, m_steps);
}

bool CFile::IsFileAt(const std::string& path) const
{
    struct stat open {};
    struct stat named {};
    // Returns false when no file is open, when either stat fails, or when the path now names
    // another file.
    return m_fd >= 0 && ::fstat(m_fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && SameIdentity(open, named);
}

void CFile::Close()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

std::size_t CFile::Read(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_fd, bytes + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail();
            // On an error, the count of bytes already read is returned, and m_lastError holds the
            // error.
            return done;
        }
        // A zero from read means end of file, so Read returns fewer bytes than asked; callers must
        // compare the count with size.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool CFile::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = WriteStep(m_steps, m_fd, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return Fail();
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool CFile::Seek(std::int64_t offset)
{
    return ::lseek(m_fd, offset, SEEK_SET) >= 0 || Fail();
}

bool CFile::SeekToEnd()
{
    return ::lseek(m_fd, 0, SEEK_END) >= 0 || Fail();
}

std::int64_t CFile::Position() const
{
    // Returns -1 on failure without setting m_lastError.
    return ::lseek(m_fd, 0, SEEK_CUR);
}

std::int64_t CFile::Length() const
{
    struct stat info {};
    // Returns -1 when fstat fails.
    return ::fstat(m_fd, &info) == 0 ? info.st_size : -1;
}

bool CFile::Resize(std::int64_t length)
{
    return ::ftruncate(m_fd, length) == 0 || Fail();
}

void CFile::RollBackTo(std::int64_t length)
{
    // The error of the failed write is saved and restored, so the caller reports that error rather
    // than one from the truncate or flush.
    const int writeError = m_lastError;
    (void)Resize(length);
    (void)Flush();
    m_lastError = writeError;
}

bool CFile::Flush()
{
    return SyncStep(m_steps, m_fd) == 0 || Fail();
}

} // namespace rlx
