#pragma once

// The baseline that reading a logfile is measured against: the same file read in the same block size,
// its bytes summed. Shared by the in-process benchmarks and the whole-process baseline program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace rlx::bench {

// The sum of the file's bytes, or nothing when it can not be opened.
inline std::optional<std::uint64_t> SumFileBytes(const char* path, std::size_t blockSize)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return std::nullopt;
    std::vector<unsigned char> block(blockSize);
    std::uint64_t sum = 0;
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        for (std::size_t i = 0; i < got; ++i)
            sum += block[i];
    }
    std::fclose(file);
    return sum;
}

} // namespace rlx::bench
