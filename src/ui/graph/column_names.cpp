/*
 * Finds a free column name for a logfile. Any trailing lower-case letters of the proposed name are
 * split off as a base-26 counter, and each higher counter is tried until isTaken rejects none; if
 * every counter is taken, the proposed name is kept.
 */
#include "ui/graph/column_names.h"

namespace rlx::ui {

namespace {

constexpr int kLetters = 26;

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

int LetterIndex(char c)
{
    return c - 'a';
}

char Letter(int index)
{
    return static_cast<char>('a' + index);
}

// The counter held by up to two trailing lower-case letters, and the stem left without them.
struct SCountedName {
    std::string_view stem;
    int counter = 0;
};

SCountedName SplitCounter(std::string_view name)
{
    const std::size_t size = name.size();
    // Two letters give 26 times the first plus the second, so "Xbb" splits into stem "X" and
    // counter 27.
    if (size >= 2 && IsLowerLetter(name[size - 2]) && IsLowerLetter(name[size - 1]))
        return {name.substr(0, size - 2), kLetters * LetterIndex(name[size - 2]) + LetterIndex(name[size - 1])};
    if (size >= 1 && IsLowerLetter(name[size - 1]))
        return {name.substr(0, size - 1), LetterIndex(name[size - 1])};
    return {name, 0};
}

std::string WithCounter(std::string_view stem, int counter)
{
    std::string name(stem);
    if (counter >= kLetters)
        name += Letter(counter / kLetters);
    name += Letter(counter % kLetters);
    return name;
}

} // namespace

std::string MakeLogfileColumnName(std::string_view proposed, const std::function<bool(std::string_view name)>& isTaken)
{
    if (!isTaken(proposed))
        return std::string(proposed);
    const SCountedName counted = SplitCounter(proposed);
    // Starts one past the proposed counter: "X" (counter 0) tries "Xb" first, and counter 26
    // becomes "Xba".
    for (int counter = counted.counter + 1; counter <= kLastColumnCounter; ++counter) {
        std::string candidate = WithCounter(counted.stem, counter);
        if (!isTaken(candidate))
            return candidate;
    }
    return std::string(proposed);
}

} // namespace rlx::ui
