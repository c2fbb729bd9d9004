#pragma once

#include "logfile/doc_link.h"

#include <string>

namespace rlx {

// The holder of a logfile opened without a window (the command line, a comparison of runs): it names
// the logfile by its full path and takes no part in a window's steps (no views, no automatic zero time,
// no Lapvault answer).
class CFileDocLink final : public CLgvDocLink {
public:
    explicit CFileDocLink(const std::string& path);

    std::string GetPath() const override { return m_path; }
    // The file's name.
    std::string GetTitle() const override;

private:
    std::string m_path;
};

} // namespace rlx
