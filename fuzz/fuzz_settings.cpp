// Feeds arbitrary bytes to the settings-file reader and writer: reading must never crash, and a
// write must keep every line it does not touch.
#include "core/ini_file.h"
#include "fuzz_support.h"

#include <cctype>
#include <cstdint>
#include <string>

using rlx::fuzz::Require;
using rlx::fuzz::WriteFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteFile("Runlogix.ini", data, size);
    const std::string original(reinterpret_cast<const char*>(data), size);
    rlx::CIniFile ini(path);
    const std::string section = size > 2 ? original.substr(0, size % 17) : "global";
    (void)ini.GetString(section, "version", "");
    (void)ini.GetInt("graphs,timegraph,current", "zone1", 7);

    Require(ini.WriteString("fuzz,section", "fuzzkey", "fuzzvalue"));
    Require(ini.GetString("fuzz,section", "fuzzkey", "") == "fuzzvalue");
    // Unless the input already held the section, the write only added lines at the end.
    std::string lowered = original;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Require(lowered.find("fuzz") != std::string::npos ||
            rlx::fuzz::ReadFile(path).compare(0, original.size(), original) == 0);
    return 0;
}
