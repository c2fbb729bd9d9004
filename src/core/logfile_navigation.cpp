/*
 * Chooses which logfile in a folder to open as the first, previous, next or last run relative to
 * the current one. Names ending in ".log" are ranked into five naming classes by
 * LogfileNamingClass, and FindNeighbourLogfile feeds them to CNeighbourSearch class by class, in
 * listing order within a class, so "Run 9" comes before "Run 10". The search stops at the first
 * candidate that settles the target; when nothing is found the user is told and the current path
 * is returned.
 */
#include "core/logfile_navigation.h"

#include "core/text.h"
#include "platform/prompter.h"

#include <charconv>
#include <filesystem>

namespace rlx {

namespace {

constexpr int kFirstNamingClass = 1;
constexpr int kLastNamingClass = 5;

// The suffix is compared without regard to case; a bare ".log" qualifies too.
bool IsLogfileName(std::string_view name)
{
    constexpr std::string_view kExtension = ".log";
    return name.size() >= kExtension.size() && EqualsNoCase(name.substr(name.size() - kExtension.size()), kExtension);
}

std::vector<std::string> LogfileNames(const std::vector<std::string>& folderListing)
{
    std::vector<std::string> names;
    for (const std::string& name : folderListing) {
        if (IsLogfileName(name))
            names.push_back(name);
    }
    return names;
}

// The search through the naming classes, one candidate after the other.
class CNeighbourSearch {
public:
    // m_current refers to the caller's string, so the search must not outlive it; the target
    // starts as the current path, which is what remains when the current file is never visited.
    CNeighbourSearch(const std::string& currentPath, EOpenMode mode)
        : m_current(currentPath), m_mode(mode), m_target(currentPath)
    {
    }

    // Takes the next candidate; false once the search has found its target.
    bool Visit(const std::string& candidate)
    {
        // In FirstRun mode the first candidate is the target; in NextRun mode it is the one after
        // the current file.
        if (m_pendingNext || m_mode == EOpenMode::FirstRun) {
            m_pendingNext = false;
            m_target = candidate;
            return false;
        }
        if (candidate == m_current) {
            // m_previous is still empty when the current file came first, which FoundNothing then
            // reports.
            if (m_mode == EOpenMode::PreviousRun) {
                m_target = m_previous;
                return false;
            }
            if (m_mode == EOpenMode::NextRun)
                m_pendingNext = true;
        }
        m_previous = candidate;
        return true;
    }

    void SetTarget(std::string target) { m_target = std::move(target); }
    // The current logfile was the last candidate, or had none before it.
    bool FoundNothing() const { return m_pendingNext || m_target.empty(); }
    const std::string& Target() const { return m_target; }

private:
    const std::string& m_current;
    EOpenMode m_mode;
    std::string m_target;
    std::string m_previous;
    bool m_pendingNext = false;
};

} // namespace

int LogfileNamingClass(std::string_view name)
{
    // Comparison is by bytes: "Data.log" and "Run 0.log" rank 1, while a lowercase "run 5.log"
    // sorts above "Run 999 " and ranks 5.
    if (name < "Run 1 ")
        return 1;
    if (name > "Run 999 ")
        return 5;
    // Between those two every name continues "Run " with a digit from 1 to 9.
    constexpr std::size_t kNumberAt = 4;
    int run = 0;
    const char* const end = name.data() + name.size();
    // Digits are read from the fifth character up to the first non-digit, so "Run 12 a.log" ranks
    // 3 and "Run 1000.log", which sorts below "Run 999 ", ranks 5.
    if (std::from_chars(name.data() + kNumberAt, end, run).ec != std::errc())
        return 5; // too large a number for an int is above 999 all the same
    if (run <= 9)
        return 2;
    if (run <= 99)
        return 3;
    if (run <= 999)
        return 4;
    return 5;
}

std::string FindNeighbourLogfile(const std::string& currentPath, EOpenMode mode,
                                 const std::vector<std::string>& folderListing, const HiddenFilePredicate& isHidden,
                                 CPrompter& prompter)
{
    const std::vector<std::string> logfiles = LogfileNames(folderListing);
    if (logfiles.empty()) {
        prompter.Message("No logfiles found.\nPlease close and reopen.", "Open First/Previous/Next/Last Logfile",
                         EIcon::Information);
        return currentPath;
    }
    const std::filesystem::path folder = std::filesystem::path(currentPath).parent_path();
    const auto pathOf = [&folder](const std::string& name) { return (folder / name).string(); };

    CNeighbourSearch search(currentPath, mode);
    bool searching = true;
    for (int namingClass = kFirstNamingClass; searching && namingClass <= kLastNamingClass; ++namingClass) {
        for (const std::string& name : logfiles) {
            if (LogfileNamingClass(name) != namingClass)
                continue;
            const std::string candidate = pathOf(name);
            // Candidates are matched by the exact path string; hidden names are skipped, except
            // the current file, which must be visited to find its neighbours.
            if (candidate != currentPath && isHidden(name))
                continue;
            if (!search.Visit(candidate)) {
                searching = false;
                break;
            }
        }
    }
    // In LastRun mode the loop never stops early; the target is the last logfile in listing order,
    // whatever its class.
    if (mode == EOpenMode::LastRun)
        search.SetTarget(pathOf(logfiles.back()));
    // NextRun from the last visited file or PreviousRun from the first one ends here, keeping the
    // current path.
    if (search.FoundNothing()) {
        prompter.Message("No additional logfiles found.\nMost recent logfile will be reopened.", "Open Another Logfile",
                         EIcon::Error);
        return currentPath;
    }
    return search.Target();
}

} // namespace rlx
