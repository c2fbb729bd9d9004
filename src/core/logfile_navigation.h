#pragma once

#include "core/open_request.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CPrompter;

// A Runlogix logfile holds one run, so its run commands move between the logfiles of its folder. They
// go by the run number the naming convention puts at the start of a name ("Run %d - ..."), so that
// "Run 9 - ..." comes before "Run 10 - ..." although it sorts after it.

// The naming class of a file name (without folder): 1 for names sorting before "Run 1 " and 5 for names
// sorting after "Run 999 " (byte by byte; "Run 999 - x.log" is one of them); between the two, by the run
// number: 2 for 1 to 9, 3 for 10 to 99, 4 for 100 to 999, 5 above.
[[nodiscard]] int LogfileNamingClass(std::string_view name);

// Tells whether a file of the folder is hidden, by its name.
using HiddenFilePredicate = std::function<bool(const std::string& name)>;

// The logfile that mode (FirstRun, NextRun, PreviousRun or LastRun) moves to from the logfile at
// currentPath. folderListing holds the names of the files in that logfile's folder in the order the file
// system lists them; only "*.log" files count. Within each naming class files go in listing order, and
// hidden files are passed over unless they are the current one; "Last Run" takes the last listed logfile,
// hidden or not. When there is nowhere to go the user is told and the result is currentPath.
[[nodiscard]] std::string FindNeighbourLogfile(const std::string& currentPath, EOpenMode mode,
                                               const std::vector<std::string>& folderListing,
                                               const HiddenFilePredicate& isHidden, CPrompter& prompter);

} // namespace rlx
