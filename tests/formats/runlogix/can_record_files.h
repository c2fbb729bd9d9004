#pragma once

#include "formats/runlogix/can_record.h"
#include "formats/runlogix/can_record_reader.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace rlx {

// Lets GoogleTest show a record that differs.
inline void PrintTo(const SCanRecord& record, std::ostream* out)
{
    *out << "{id 0x" << std::hex << record.identifier << ", length " << std::dec << int{record.length} << ", data";
    for (const std::uint8_t value : record.data)
        *out << ' ' << std::hex << int{value};
    *out << std::dec << '}';
}

namespace test {

// File content written byte by byte.
inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

inline std::string Bytes(const std::vector<std::uint8_t>& values)
{
    return {values.begin(), values.end()};
}

// A record as the reader hands it over: unused data positions are zero.
inline SCanRecord Record(std::int32_t identifier, int length, std::initializer_list<int> data)
{
    SCanRecord record;
    record.identifier = identifier;
    record.length = static_cast<std::uint8_t>(length);
    std::size_t i = 0;
    for (const int value : data)
        record.data.at(i++) = static_cast<std::uint8_t>(value);
    return record;
}

struct SReadOutcome {
    std::vector<SCanRecord> records;
    int fileError = 0;
};

// Every record the reader finds in the file at path, from its first byte.
inline SReadOutcome ReadAllRecords(const std::string& path, CRecordingPrompter& prompter)
{
    CFile file;
    if (!file.Open(path, CFile::EMode::Read))
        return {{}, file.LastError()};
    CCanRecordReader reader(file, prompter);
    SReadOutcome outcome;
    SCanRecord record;
    while (reader.Next(record))
        outcome.records.push_back(record);
    outcome.fileError = reader.FileError();
    return outcome;
}

} // namespace test
} // namespace rlx
