#pragma once

// What the fuzz targets share: a private folder for the files they make from the input, a check that
// ends the run (the fuzzer reports it) when an invariant does not hold, and a partial export.
#include "export/csv_export.h"
#include "logfile/logfile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rlx::fuzz {

// In memory where the system offers a folder there: the targets write a file for every input, and the
// settings target pushes each of its writes to the disk.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        std::string pattern =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/runlogix-fuzz-XXXXXX" : "/tmp/runlogix-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Writes the bytes as they are into the fuzz folder and returns the file's path.
inline std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// An export of a long run is as long as the run; its first rows show that rows come out right, written
// in two steps as the viewer writes them, and more of them would only spend the fuzzer's time on
// formatting numbers.
inline void ExportSome(CLgvLogfile& logfile, const std::string& path)
{
    constexpr int kRowsPerStep = 2;
    constexpr int kSteps = 2;
    std::ostringstream out;
    CCsvExport csv(logfile, out);
    csv.WritePathLine(path);
    csv.WriteChannelNames();
    for (int step = 0; step < kSteps && csv.WriteRows(kRowsPerStep); ++step) {
    }
}

} // namespace rlx::fuzz
