#include "platform/replacing_file.h"

#include "platform/file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace rlx {

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

CReplacingFile::~CReplacingFile()
{
    Discard();
}

std::string CReplacingFile::LastErrorText() const
{
    return SystemErrorText(m_lastError);
}

bool CReplacingFile::Fail()
{
    m_lastError = errno;
    Discard();
    return false;
}

void CReplacingFile::Discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty())
        ::unlink(std::exchange(m_temporary, std::string()).c_str());
}

bool CReplacingFile::Create(const std::string& path)
{
    Discard();
    m_target = path;
    m_lastError = 0;
    std::string temporary = FolderOf(path) + "/.replacing.XXXXXX";
    m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fail();
    m_temporary = std::move(temporary);
    // The new file gets the rights the old one had; a new file the usual rights of a document.
    struct stat info {};
    const mode_t mode = ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0644;
    return ::fchmod(m_fd, mode) == 0 || Fail();
}

bool CReplacingFile::Write(std::span<const std::uint8_t> bytes)
{
    if (m_fd < 0) {
        m_lastError = EBADF;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return Fail();
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (m_fd < 0) {
        m_lastError = EBADF;
        return false;
    }
    if (::fsync(m_fd) != 0 || ::close(std::exchange(m_fd, -1)) != 0)
        return Fail();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail();
    m_temporary.clear();
    // The rename itself lives in the folder: push it to the disk too, so a card pulled right away
    // holds the new file.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool CopyFileReplacing(const std::string& source, const std::string& target)
{
    constexpr std::size_t kChunkSize = 64 * 1024;
    CFile input;
    CReplacingFile output;
    if (!input.Open(source, CFile::EMode::Read)) {
        errno = input.LastError();
        return false;
    }
    if (!output.Create(target)) {
        errno = output.LastError();
        return false;
    }
    std::vector<std::uint8_t> chunk(kChunkSize);
    for (;;) {
        const std::size_t got = input.Read(chunk.data(), chunk.size());
        if (input.LastError() != 0) {
            errno = input.LastError();
            return false;
        }
        if (got == 0)
            break;
        if (!output.Write(std::span(chunk).first(got))) {
            errno = output.LastError();
            return false;
        }
    }
    if (!output.Commit()) {
        errno = output.LastError();
        return false;
    }
    return true;
}

} // namespace rlx
