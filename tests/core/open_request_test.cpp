/*
 * Tests COpenRequestStack, a last-in-first-out store of requests to open logfiles. Pop hands back
 * the newest request together with a flag telling whether more remain. On an empty stack, Top
 * gives null and Pop gives an empty request.
 */
#include "core/open_request.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(COpenRequestStack, NewestRequestIsTakenFirstAndTellsWhatRemains)
{
    COpenRequestStack stack;
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_FALSE(stack.Pop().request.has_value());

    stack.Push({EOpenMode::ThisRun, 2, "/runs/a.log"});
    stack.Push({EOpenMode::LastRun, 0, "/runs/b.log"});
    ASSERT_NE(stack.Top(), nullptr);
    EXPECT_EQ(stack.Top()->path, "/runs/b.log");

    const auto first = stack.Pop();
    ASSERT_TRUE(first.request.has_value());
    EXPECT_EQ(first.request->path, "/runs/b.log");
    EXPECT_TRUE(first.moreRemain);
    EXPECT_EQ(stack.Top()->session, 2);

    const auto second = stack.Pop();
    EXPECT_EQ(second.request->mode, EOpenMode::ThisRun);
    EXPECT_FALSE(second.moreRemain);
    EXPECT_TRUE(stack.Empty());
}

} // namespace
} // namespace rlx
