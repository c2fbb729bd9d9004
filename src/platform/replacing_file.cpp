#include "platform/replacing_file.h"

#include "platform/file.h"
#include "platform/file_steps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace rlx {

namespace {

constexpr const char* kTemporarySuffix = "XXXXXX";

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replacement's temporary file is hidden and named after its target, so that one left by a crash
// tells what it was and can be found again: ".Runlogix.ini.a8Xk2Q" beside "Runlogix.ini".
std::string TemporaryPrefix(const std::string& path)
{
    std::string prefix(1, '.');
    prefix.append(NameOf(path)).push_back('.');
    return prefix;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix)
{
    const std::size_t suffixLength = std::char_traits<char>::length(kTemporarySuffix);
    if (name.size() != prefix.size() + suffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The file a link names, so that the link stays a link; the path itself when it names no file yet.
std::string ResolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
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
    return Fail(errno);
}

bool CReplacingFile::Fail(int error)
{
    m_lastError = error;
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
    m_target = ResolvedTarget(path);
    m_lastError = 0;
    // A file that may not be written (read-only, immutable) is not replaced either, though its folder
    // would let a rename through.
    if (::access(m_target.c_str(), F_OK) == 0 && ::access(m_target.c_str(), W_OK) != 0)
        return Fail();
    std::string temporary = FolderOf(m_target) + "/" + TemporaryPrefix(m_target) + kTemporarySuffix;
    m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        return Fail();
    m_temporary = std::move(temporary);
    return TakeOverRights(m_target);
}

bool CReplacingFile::TakeOverRights(const std::string& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return ::fchmod(m_fd, 0644) == 0 || Fail();
    struct stat made {};
    if (::fstat(m_fd, &made) != 0)
        return Fail();
    // Given away only when it is not ours already: a file system without owners (an SD card) refuses
    // even the change to the owner it shows.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(m_fd, old.st_uid, old.st_gid) != 0)
        return Fail();
    return ::fchmod(m_fd, old.st_mode & 07777) == 0 || Fail();
}

bool CReplacingFile::Write(std::span<const std::uint8_t> bytes)
{
    if (m_fd < 0)
        return Fail(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = WriteStep(m_steps, m_fd, bytes.data() + done, bytes.size() - done);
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
    if (m_fd < 0)
        return Fail(EBADF);
    if (SyncStep(m_steps, m_fd) != 0 || ::close(std::exchange(m_fd, -1)) != 0)
        return Fail();
    if (RenameStep(m_steps, m_temporary.c_str(), m_target.c_str()) != 0)
        return Fail();
    m_temporary.clear();
    // The rename itself lives in the folder: push it to the disk too, so that a card pulled or a
    // power cut right away still finds the new file. The new file is in place whatever this meets.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)SyncStep(m_steps, folder);
        ::close(folder);
    }
    return true;
}

CReplacingFileBuffer::CReplacingFileBuffer(CReplacingFile& file) : m_file(file)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool CReplacingFileBuffer::WriteHeld()
{
    const auto* held = reinterpret_cast<const std::uint8_t*>(pbase());
    const bool written = m_file.Write(std::span(held, static_cast<std::size_t>(pptr() - pbase())));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return written;
}

CReplacingFileBuffer::int_type CReplacingFileBuffer::overflow(int_type c)
{
    if (!WriteHeld())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int CReplacingFileBuffer::sync()
{
    return WriteHeld() ? 0 : -1;
}

void CFileEdit::Write(std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    m_patches.push_back({offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

std::string CFileEdit::LastErrorText() const
{
    return SystemErrorText(m_lastError);
}

void CFileEdit::Overlay(std::int64_t offset, std::span<std::uint8_t> buffer) const
{
    const std::int64_t end = offset + static_cast<std::int64_t>(buffer.size());
    for (const SPatch& patch : m_patches) {
        const std::int64_t from = std::max(offset, patch.offset);
        const std::int64_t to = std::min(end, patch.offset + static_cast<std::int64_t>(patch.bytes.size()));
        if (from < to)
            std::copy(patch.bytes.begin() + (from - patch.offset), patch.bytes.begin() + (to - patch.offset),
                      buffer.begin() + (from - offset));
    }
}

bool CFileEdit::Commit(CFile& file, CFileSteps* steps)
{
    // A file that did not open fails the edit with what it met. One opened only for reading is not
    // changed through it, though its folder would let a copy in.
    if (!file.IsOpen())
        return Fail(file.LastError());
    if (!file.IsReadWrite())
        return Fail(EBADF);
    const std::int64_t oldLength = file.Length();
    if (oldLength < 0 || !file.Seek(0))
        return Fail(file.LastError());
    std::int64_t newLength = oldLength;
    for (const SPatch& patch : m_patches)
        newLength = std::max(newLength, patch.offset + static_cast<std::int64_t>(patch.bytes.size()));

    CReplacingFile copy(steps);
    if (!copy.Create(file.Path()))
        return Fail(copy.LastError());
    constexpr std::int64_t kChunk = 64 * 1024;
    std::vector<std::uint8_t> buffer;
    for (std::int64_t offset = 0; offset < newLength; offset += kChunk) {
        buffer.assign(static_cast<std::size_t>(std::min(kChunk, newLength - offset)), 0);
        const auto held = static_cast<std::size_t>(std::clamp<std::int64_t>(oldLength - offset, 0, kChunk));
        const std::size_t wanted = std::min(held, buffer.size());
        // A file that shrank while it was copied is not the file the edit was made for.
        if (file.Read(buffer.data(), wanted) != wanted)
            return Fail(file.LastError() != 0 ? file.LastError() : EIO);
        Overlay(offset, buffer);
        if (!copy.Write(buffer))
            return Fail(copy.LastError());
    }
    if (!copy.Commit())
        return Fail(copy.LastError());
    // The edit is in place whether or not the edited file opens again; a later read then tells why not.
    (void)file.Reopen();
    return true;
}

bool CFileEdit::Fail(int error)
{
    m_lastError = error;
    return false;
}

void RemoveStaleReplacements(const std::string& path)
{
    const std::string target = ResolvedTarget(path);
    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    constexpr std::time_t kStaleSeconds = 60;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, prefix))
            continue;
        const std::string stale = folder + "/" + name;
        struct stat info {};
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds)
            ::unlink(stale.c_str());
    }
    ::closedir(listing);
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
