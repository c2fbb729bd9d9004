#include "logfile/file_doc_link.h"

#include <filesystem>

namespace rlx {

namespace {

// Messages and the export's first line name the logfile by its full path, as the viewer's document does.
std::string FullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

CFileDocLink::CFileDocLink(const std::string& path) : m_path(FullPath(path)) {}

std::string CFileDocLink::GetTitle() const
{
    return std::filesystem::path(m_path).filename().string();
}

} // namespace rlx
