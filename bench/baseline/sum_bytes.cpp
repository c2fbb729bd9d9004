// Whole-process baseline for opening a logfile: read the file in the reader's block size and sum its
// bytes. Time it side by side with `runlogix-cli info FILE` and `md5sum FILE`.
#include "byte_sum.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kBlockSize = 64 * 1024; // the record reader's block
    const std::optional<std::uint64_t> sum = rlx::bench::SumFileBytes(argv[1], kBlockSize);
    if (!sum) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(*sum));
    return 0;
}
