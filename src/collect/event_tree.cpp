/*
 * Builds the event browser's tree by listing the data folder recursively. Each folder becomes an
 * event item filled with its own subfolders and files, and each file becomes a logfile item whose
 * text and sort key come from ReadRunName. Every level is sorted by sort key, and the top level
 * then keeps only folders.
 */
#include "collect/event_tree.h"

#include "collect/dash_copy.h"
#include "platform/file_system.h"

#include <algorithm>

namespace rlx {

namespace {

// Subfolders are added only while the folder being listed is above this depth, with the data
// folder at depth 0.
constexpr int kDeepestEvent = 8;

std::string TitleOf(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // Strips the last extension, so "a.b.log" gives "a.b"; a name whose only dot is its first
    // character, such as ".log", stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

SEventItem LogfileItem(const std::string& folder, const std::string& eventName, const std::string& name)
{
    SEventItem item;
    item.isLogfile = true;
    item.folder = folder;
    item.name = name;
    // The run name is read from the name without its extension, together with the parent event's
    // name.
    item.run = ReadRunName(TitleOf(name), eventName);
    item.text = item.run.displayText;
    item.sortKey = item.run.sortKey;
    return item;
}

void FillEvent(CFileSystem& files, SEventItem& event, const std::string& currentEventPath, int depth)
{
    std::vector<SFolderEntry> entries;
    (void)files.List(event.folder, entries);
    for (const SFolderEntry& entry : entries) {
        // Dot files are the file system's own (".hidden"), and unfinished copies.
        if (entry.name.starts_with('.'))
            continue;
        if (entry.kind == EPathKind::File) {
            event.children.push_back(LogfileItem(event.folder, event.name, entry.name));
            continue;
        }
        // Entries listed as neither file nor folder are skipped, as are folders at the depth
        // limit.
        if (entry.kind != EPathKind::Folder || depth >= kDeepestEvent)
            continue;
        SEventItem child;
        child.folder = event.folder + "/" + entry.name;
        child.name = entry.name;
        child.text = entry.name;
        child.sortKey = entry.name;
        // Only direct subfolders of a kDashEventsFolder lying directly under the data folder are
        // dash events, since that folder is filled at depth 1.
        child.isDashEvent = depth == 1 && event.name == kDashEventsFolder;
        // An exact string comparison, so the same folder written as a different path is not
        // marked.
        child.isCurrentEvent = child.folder == currentEventPath;
        FillEvent(files, child, currentEventPath, depth + 1);
        event.children.push_back(std::move(child));
    }
    SortEventItems(event.children);
}

} // namespace

void SortEventItems(std::vector<SEventItem>& items)
{
    std::sort(items.begin(), items.end(),
              [](const SEventItem& a, const SEventItem& b) { return a.sortKey < b.sortKey; });
}

std::vector<SEventItem> ListEvents(CFileSystem& files, const std::string& dataRoot, const std::string& currentEventPath)
{
    SEventItem root;
    root.folder = dataRoot;
    FillEvent(files, root, currentEventPath, 0);
    // The data folder's own files (the settings file) are no logfiles of an event.
    std::erase_if(root.children, [](const SEventItem& item) { return item.isLogfile; });
    return std::move(root.children);
}

} // namespace rlx
