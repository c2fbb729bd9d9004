/*
 * Checks DescribeCurrentException, which turns the exception being handled into a caption and a
 * text that name the file being worked on. std::bad_alloc reads as out of memory, another
 * std::exception gives its what() text, and any other thrown value is called an unknown error.
 */
#include "core/failure_message.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace rlx {
namespace {

// Throws the value and catches it with catch (...), so DescribeCurrentException sees it as the
// current exception, just as it would inside a real handler.
template <class TException> SFailureMessage Described(TException exception)
{
    try {
        throw exception;
    } catch (...) {
        return DescribeCurrentException("/data/Run 3.log");
    }
}

TEST(FailureMessage, NamesTheFileAndWhatWentWrong)
{
    const SFailureMessage memory = Described(std::bad_alloc());
    EXPECT_EQ(memory.caption, "Out of Memory");
    EXPECT_EQ(memory.text, "There is not enough memory to go on with\n/data/Run 3.log\nClose other logfiles or "
                           "programs and try again.");

    const SFailureMessage library = Described(std::runtime_error("[json.exception.type_error.316] invalid UTF-8"));
    EXPECT_EQ(library.caption, "Runlogix");
    EXPECT_EQ(
        library.text,
        "Internal Program Error.\n[json.exception.type_error.316] invalid UTF-8\nwhile working on\n/data/Run 3.log");

    // An int is no std::exception, so it has no what() text to show.
    EXPECT_EQ(Described(42).text, "Internal Program Error.\nAn unknown error\nwhile working on\n/data/Run 3.log");
}

} // namespace
} // namespace rlx
