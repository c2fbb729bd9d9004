// Whole-process baseline for opening a logfile: read the file in the reader's block size and sum its
// bytes. Time it side by side with `runlogix-cli info FILE` and `md5sum FILE`.
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    constexpr std::size_t kBlockSize = 64 * 1024; // the record reader's block
    std::vector<unsigned char> block(kBlockSize);
    std::uint64_t sum = 0;
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        for (std::size_t i = 0; i < got; ++i)
            sum += block[i];
    }
    std::fclose(file);
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return 0;
}
