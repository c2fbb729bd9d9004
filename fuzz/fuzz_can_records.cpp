// Feeds arbitrary bytes to the Runlogix record scan: it must never crash or loop, every record it
// hands over must be well formed, and records whose identifier and length bytes are not framing
// bytes must come back unchanged when written and scanned again.
#include "formats/runlogix/can_record_writer.h"
#include "formats/runlogix/can_scan.h"
#include "fuzz_support.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using rlx::fuzz::FuzzFolder;
using rlx::fuzz::Require;
using rlx::fuzz::WriteFile;

// Scans the file, stopping after stopAfter records, and checks what a scan promises about its records
// and its status lines.
std::vector<rlx::SCanRecord> Scan(const std::string& path, std::size_t stopAfter)
{
    rlx::CFile file;
    Require(file.Open(path, rlx::CFile::EMode::Read));
    rlx::CRecordingPrompter prompter;
    std::vector<rlx::SCanRecord> records;
    const rlx::SCanScanResult result = rlx::ScanCanRecords(file, prompter, [&](const rlx::SCanRecord& record) {
        Require(record.identifier >= 0 && record.identifier <= 0xFFFF);
        for (std::size_t i = record.length; i < rlx::SCanRecord::kDataSize; ++i)
            Require(record.data[i] == 0);
        records.push_back(record);
        return records.size() == stopAfter ? rlx::EScanStep::Stop : rlx::EScanStep::Continue;
    });
    Require(result.fileError == 0 && prompter.Messages().empty());
    Require(result.stoppedEarly == (records.size() == stopAfter));
    // Identifier, length and terminator take at least one byte each.
    Require(records.size() * 4 <= static_cast<std::size_t>(file.Length()));
    const auto& lines = prompter.StatusLines();
    Require(!lines.empty() && lines.size() <= 10 && lines.back() == "Loading Logfile (100%)");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        Require(lines[i - 1] < lines[i]);
    return records;
}

bool HasOnlyDataFramingBytes(const rlx::SCanRecord& record)
{
    const int high = record.identifier >> 8;
    const int low = record.identifier & 0xFF;
    return high != rlx::kCanRecordTerminator && high != rlx::kCanEscape && low != rlx::kCanEscape &&
           record.length != rlx::kCanEscape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<rlx::SCanRecord> records = Scan(WriteFile("RUNLGX.LOG", data, size), SIZE_MAX);
    if (!records.empty())
        Require(Scan(FuzzFolder() + "/RUNLGX.LOG", 1).size() == 1);

    for (const rlx::SCanRecord& record : records) {
        if (!HasOnlyDataFramingBytes(record))
            return 0;
    }
    const std::vector<std::uint8_t> written = rlx::EncodeCanRecords(records);
    Require(Scan(WriteFile("REWRITTEN.LOG", written.data(), written.size()), SIZE_MAX) == records);
    return 0;
}
