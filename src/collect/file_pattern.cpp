/*
 * Matches a name against a pattern with at most one '*', comparing head and tail without regard to
 * case.
 */
#include "collect/file_pattern.h"

#include "core/text.h"

namespace rlx {

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return EqualsNoCase(name, pattern);
    const std::string_view head = pattern.substr(0, star);
    const std::string_view tail = pattern.substr(star + 1);
    // The length check keeps head and tail from overlapping: "Run *.LOG" needs at least 8
    // characters, so "Run.LOG" fails.
    return name.size() >= head.size() + tail.size() && EqualsNoCase(name.substr(0, head.size()), head) &&
           EqualsNoCase(name.substr(name.size() - tail.size()), tail);
}

} // namespace rlx
