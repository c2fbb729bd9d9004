#include "platform/file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace rlx {
namespace {

// A failed write is taken back by cutting the file; the message must still name the write's error,
// not whatever the clean-up ran into (a file opened for reading can not be cut either).
TEST(FileTest, RollBackKeepsTheErrorOfTheFailedWrite)
{
    test::CTempFolder folder;
    const std::string path = folder.Path() + "/run.log";
    std::ofstream(path, std::ios::binary) << "0123456789";

    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    ASSERT_TRUE(file.SeekToEnd());
    EXPECT_FALSE(file.Write("ab", 2));
    ASSERT_EQ(file.LastError(), EBADF);

    file.RollBackTo(10);
    EXPECT_EQ(file.LastError(), EBADF);
    EXPECT_EQ(file.Length(), 10);
}

} // namespace
} // namespace rlx
