/*
 * Writes the given bytes to path in binary mode, replacing any existing file; errno is cleared
 * first, so a short write or failed flush that sets no errno is reported as EIO.
 */
#include "synth/synth_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace rlx {

bool WriteSynthBytes(const std::string& path, std::span<const std::uint8_t> bytes, int& error)
{
    const auto closer = [](std::FILE* file) { std::fclose(file); };
    errno = 0;
    std::unique_ptr<std::FILE, decltype(closer)> file(std::fopen(path.c_str(), "wb"), closer);
    if (!file) {
        error = errno;
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    error = 0;
    return true;
}

} // namespace rlx
