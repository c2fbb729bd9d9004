// Feeds arbitrary bytes to the settings-file reader and writer: reading must never crash, and a
// write must keep every line it does not touch.
#include "core/ini_file.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        std::string pattern = "/tmp/runlogix-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzFolder() + "/Runlogix.ini";
    const std::string original(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << original;
    }
    rlx::CIniFile ini(path);
    const std::string section = size > 2 ? original.substr(0, size % 17) : "global";
    (void)ini.GetString(section, "version", "");
    (void)ini.GetInt("graphs,timegraph,current", "zone1", 7);

    if (!ini.WriteString("fuzz,section", "fuzzkey", "fuzzvalue"))
        std::abort();
    if (ini.GetString("fuzz,section", "fuzzkey", "") != "fuzzvalue")
        std::abort();
    // Unless the input already held the section, the write only added lines at the end.
    std::string lowered = original;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.find("fuzz") == std::string::npos && ReadAll(path).compare(0, original.size(), original) != 0)
        std::abort();
    return 0;
}
