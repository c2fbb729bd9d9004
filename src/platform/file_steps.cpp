/*
 * Gives each file step (writing bytes, pushing them to the disk, renaming) a default that is the
 * plain system call, and routes the step through a handed layer only when one is given, so a null
 * layer costs callers nothing.
 */
#include "platform/file_steps.h"

#include <cstdio>
#include <unistd.h>

namespace rlx {

ssize_t CFileSteps::Write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int CFileSteps::Sync(int fd)
{
    return ::fsync(fd);
}

int CFileSteps::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

ssize_t WriteStep(CFileSteps* steps, int fd, const void* data, std::size_t size)
{
    return steps ? steps->Write(fd, data, size) : ::write(fd, data, size);
}

int SyncStep(CFileSteps* steps, int fd)
{
    return steps ? steps->Sync(fd) : ::fsync(fd);
}

int RenameStep(CFileSteps* steps, const char* from, const char* to)
{
    return steps ? steps->Rename(from, to) : ::rename(from, to);
}

} // namespace rlx
