#pragma once

#include <string>
#include <string_view>

namespace rlx {

// What the user is told when work on a file ends with an exception nobody expected: the memory ran
// out, or a library gave up.
struct SFailureMessage {
    std::string text;
    std::string caption;
};

// The message for the exception being handled; call it inside a catch block. file names the logfile or
// other file the work was on. When even the message finds no memory, a short one that needs none.
[[nodiscard]] SFailureMessage DescribeCurrentException(std::string_view file) noexcept;

} // namespace rlx
