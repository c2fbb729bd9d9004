#pragma once

#include <cstddef>
#include <sys/types.h>

namespace rlx {

// The steps by which this program changes what a file holds on the disk: writing bytes, pushing them
// to the disk itself, and renaming a new version into place. Files use the system's own steps unless
// they are handed another layer: tests hand one that fails the step they choose, as a full disk, a
// failing card or a pulled plug would.
class CFileSteps {
public:
    virtual ~CFileSteps() = default;

    // As write(2), fsync(2) and rename(2): -1 with errno set when the step fails.
    [[nodiscard]] virtual ssize_t Write(int fd, const void* data, std::size_t size);
    [[nodiscard]] virtual int Sync(int fd);
    [[nodiscard]] virtual int Rename(const char* from, const char* to);
};

// The step through steps, or the system's own without a layer.
[[nodiscard]] ssize_t WriteStep(CFileSteps* steps, int fd, const void* data, std::size_t size);
[[nodiscard]] int SyncStep(CFileSteps* steps, int fd);
[[nodiscard]] int RenameStep(CFileSteps* steps, const char* from, const char* to);

} // namespace rlx
