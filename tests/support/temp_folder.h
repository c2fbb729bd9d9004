#pragma once

#include <filesystem>
#include <string>

namespace rlx::test {

// A fresh folder for one test's files, removed with everything in it when the test ends.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes as they are (no line-end translation) and returns the file's path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace rlx::test
