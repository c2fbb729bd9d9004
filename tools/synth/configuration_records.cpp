#include "synth/configuration_records.h"

#include "core/byte_order.h"

#include <algorithm>

namespace rlx {
namespace {

constexpr std::size_t kBytesPerPacket = 5;

} // namespace

SCanRecord VersionRecord(std::uint8_t version)
{
    SCanRecord record;
    record.identifier = kVersionMessage;
    record.length = 1;
    record.data[0] = version;
    return record;
}

std::vector<SCanRecord> ConfigurationMemoryRecords(int busAddress, std::span<const std::uint8_t> image)
{
    std::vector<SCanRecord> records;
    std::uint16_t checksum = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += kBytesPerPacket) {
        SCanRecord& record = records.emplace_back();
        record.identifier = kProvideConfigurationMemory;
        record.length = static_cast<std::uint8_t>(3 + kBytesPerPacket);
        record.data[0] = static_cast<std::uint8_t>(busAddress);
        WriteLE16(record.data, 1, static_cast<std::uint16_t>(offset));
        const std::size_t count = std::min(kBytesPerPacket, image.size() - offset);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), count, record.data.begin() + 3);
        for (std::size_t i = 0; i < count; ++i)
            checksum = static_cast<std::uint16_t>(checksum + image[offset + i]);
    }
    SCanRecord& complete = records.emplace_back();
    complete.identifier = kProvideConfigurationComplete;
    complete.length = 5;
    complete.data[0] = static_cast<std::uint8_t>(busAddress);
    WriteLE16(complete.data, 1, static_cast<std::uint16_t>(image.size()));
    WriteLE16(complete.data, 3, checksum);
    return records;
}

} // namespace rlx
