/*
 * Makes a uniquely named folder under the system temporary directory, writes and reads whole files
 * in it as raw bytes, and on destruction restores owner permissions before removing it
 * recursively.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rlx::test {

CTempFolder::CTempFolder()
{
    // mkdtemp rewrites the trailing six X characters in place, so the pattern must be a writable
    // buffer ending in exactly those.
    std::string pattern = (std::filesystem::temp_directory_path() / "runlogix-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    // Restoring owner permissions first lets remove_all clear a folder a test made unreadable or
    // unwritable; errors are ignored so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
}

std::string CTempFolder::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

} // namespace rlx::test
