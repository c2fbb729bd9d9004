/*
 * Turns the exception now being handled into a message text and caption for the user, rethrowing
 * it to find out its kind.
 */
#include "core/failure_message.h"

#include "core/text.h"

#include <exception>
#include <new>

namespace rlx {

namespace {

SFailureMessage Describe(std::string_view file)
{
    // Copied so that c_str gives Sprintf a terminated string, which a string_view need not hold.
    const std::string name(file);
    try {
        // Rethrows the handled exception so the catch clauses below can sort it; bad_alloc must
        // stay above std::exception, from which it derives.
        throw;
    } catch (const std::bad_alloc&) {
        return {Sprintf("There is not enough memory to go on with\n%s\nClose other logfiles or programs and try "
                        "again.",
                        name.c_str()),
                "Out of Memory"};
    } catch (const std::exception& error) {
        return {Sprintf("Internal Program Error.\n%s\nwhile working on\n%s", error.what(), name.c_str()), "Runlogix"};
    } catch (...) {
        return {Sprintf("Internal Program Error.\nAn unknown error\nwhile working on\n%s", name.c_str()), "Runlogix"};
    }
}

} // namespace

SFailureMessage DescribeCurrentException(std::string_view file) noexcept
{
    try {
        // Building the message allocates strings, so a failure while doing so is caught here.
        return Describe(file);
    } catch (...) {
        // Short enough for the strings to hold them without asking for memory.
        return {"Out of memory.", "Runlogix"};
    }
}

} // namespace rlx
