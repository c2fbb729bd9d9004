/*
 * CPosixFileSystem is checked here. COutputFile::CopyFrom must write the same bytes whether the
 * input was opened from a file on this computer or is an in-memory CInputFile. SyncFiles and
 * DeleteFiles must handle a list of paths in which one file is missing: sync reports a single
 * error, while delete reports one error per path and still removes the rest.
 */
#include "platform/file_system.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace rlx {
namespace {

// Bytes of every value, more than one chunk of a copy and not a whole number of them.
std::string ManyBytes()
{
    std::string bytes;
    // 3 MiB plus 12,345 bytes.
    for (std::size_t i = 0; i < (3u << 20) + 12345; ++i)
        bytes.push_back(static_cast<char>((i * 7919) >> 3));
    return bytes;
}

// An input that is not a file of this computer: the copy takes the road through Read and Write.
class CStringInput final : public CInputFile {
public:
    explicit CStringInput(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override
    {
        // Near the end, Read returns fewer bytes than asked, and once everything has been read it
        // returns 0 to mark the end of the input.
        const std::size_t count = std::min(buffer.size(), m_bytes.size() - m_at);
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at), count, buffer.begin());
        m_at += count;
        return count;
    }
    // Reports no error, so the copy stops only when Read returns 0.
    int Error() const override { return 0; }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

TEST(PosixFileSystemTest, CopyFromMovesEveryByteWhateverTheInput)
{
    test::CTempFolder folder;
    CPosixFileSystem files;
    const std::string bytes = ManyBytes();
    const std::string source = folder.Write("source.log", bytes);

    std::unique_ptr<CInputFile> fileInput;
    ASSERT_EQ(files.OpenInput(source, fileInput), 0);
    CStringInput stringInput(bytes);
    // Each input is copied into its own output file. The file input is read once, from its start.
    for (CInputFile* input : {fileInput.get(), static_cast<CInputFile*>(&stringInput)}) {
        const std::string target = folder.File(input == fileInput.get() ? "from file.log" : "from memory.log");
        std::unique_ptr<COutputFile> output;
        ASSERT_EQ(files.CreateOutput(target, output), 0);
        EXPECT_EQ(output->CopyFrom(*input), 0);
        // The output is destroyed before the file is read back and compared.
        output.reset();
        EXPECT_TRUE(folder.Read(std::filesystem::path(target).filename()) == bytes) << target;
    }
}

TEST(PosixFileSystemTest, SteppingThroughManyFilesAnswersForEachInTurn)
{
    test::CTempFolder folder;
    CPosixFileSystem files;
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i)
        paths.push_back(folder.Write("RUNLGX" + std::to_string(i) + ".LOG", "run"));
    // A missing file is placed at index 5 among 20 files that exist.
    paths.insert(paths.begin() + 5, folder.File("gone.LOG"));

    // SyncFiles returns one code for the whole list, here ENOENT from the missing file.
    EXPECT_EQ(files.SyncFiles(paths), ENOENT);
    // DeleteFiles returns one code per path, in path order. The missing file does not stop the
    // files after it from being deleted.
    const std::vector<int> errors = files.DeleteFiles(paths);

    ASSERT_EQ(errors.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(errors[i], i == 5 ? ENOENT : 0) << paths[i];
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    // An empty list gives an empty result.
    EXPECT_TRUE(files.DeleteFiles({}).empty());
}

} // namespace
} // namespace rlx
