#pragma once

// Runlogix logfiles built inside a test from records, and opened as the document opens them.

#include "config/image_bytes.h"
#include "config/main_module_image.h"
#include "formats/runlogix/can_record_files.h"
#include "formats/runlogix/can_record_writer.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rlx::test {

inline constexpr int kSwitchModuleAddress = 2;
inline constexpr std::int32_t kSampleIdBase = 0x0400;

// A module image with one switch, sensor 16 named "Brake", sampled every millisecond; its calibration
// reads 0 as "0" and 1 as "1".
inline CImageBytes SwitchModuleImage()
{
    CImageBytes config;
    config.U16(0).U8(16).U8(2).U16(1).U16(0).U16(0).U16(1).U32(0).U32(0);
    CImageBytes calib;
    calib.U8(0).U8(0).Text("").Text("Brake").Raw(kPackedZero).Raw(kPackedZero).Raw(kPackedOne).Raw(kPackedOne);
    CImageBytes image = Header(5, kSwitchModuleAddress, 11, 1);
    image.Record(config).Record(calib);
    return image;
}

// The configuration packets that publish image at the module's address, 5 bytes each, then the packet
// that completes it.
inline std::vector<SCanRecord> ConfigurationRecords(int address, const CImageBytes& image)
{
    std::vector<SCanRecord> records;
    const auto& bytes = image.Bytes();
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunkSize) {
        SCanRecord record;
        record.identifier = 0x031C;
        record.data[0] = static_cast<std::uint8_t>(address);
        record.data[1] = static_cast<std::uint8_t>(offset & 0xFF);
        record.data[2] = static_cast<std::uint8_t>(offset >> 8);
        const std::size_t count = std::min(kChunkSize, bytes.size() - offset);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, record.data.begin() + 3);
        record.length = static_cast<std::uint8_t>(3 + count);
        records.push_back(record);
    }
    records.push_back(Record(0x031D, 1, {address}));
    return records;
}

inline SCanRecord SamplePacket(int sensorId, std::initializer_list<int> data)
{
    return Record(kSampleIdBase + sensorId, static_cast<int>(data.size()), data);
}

// Sequence 3 with a sync timestamp at block 5 and nothing else.
inline SCanRecord SyncPacket(int sensorId)
{
    return SamplePacket(sensorId, {0x30, 0x18, 0x05});
}

// Sequence 3: the packed value 0x2123 (raw 1164), then the delta -3 (raw 1152).
inline SCanRecord TwoValuePacket(int sensorId)
{
    return SamplePacket(sensorId, {0x31, 0x21, 0x23, 0xF4});
}

inline void Append(std::vector<SCanRecord>& records, const std::vector<SCanRecord>& more)
{
    records.insert(records.end(), more.begin(), more.end());
}

// 119 switch samples 1 ms apart (53, 53 and 13 in three bitmaps): a run of length 119, rows 0 to 119.
inline std::vector<SCanRecord> RunOf119()
{
    std::vector<SCanRecord> records{Record(0x0380, 1, {5})};
    Append(records, ConfigurationRecords(kSwitchModuleAddress, SwitchModuleImage()));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x20, 0, 0, 0, 0, 0, 0}));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x60, 0x20, 0, 0, 0, 0, 0, 0}));
    records.push_back(SamplePacket(CID_SWITCH_1, {0xB0, 0x20, 0}));
    return records;
}

// A logfile written into a temporary folder and opened through a fake document.
class CRunlogixRun {
public:
    // Writes the records, followed by tail as raw bytes, and opens the logfile's run.
    std::int32_t Open(std::span<const SCanRecord> records, const std::string& tail = {})
    {
        const std::vector<std::uint8_t> bytes = EncodeCanRecords(records);
        return OpenBytes(std::string(bytes.begin(), bytes.end()) + tail);
    }
    std::int32_t OpenBytes(const std::string& content)
    {
        path = environment.folder.Write("RUNLGX01.LOG", content);
        document.path = path;
        if (!file.Open(path, CFile::EMode::Read))
            return -1;
        logfile = std::make_unique<CLgvRunlogixLogfile>(&document, environment.env);
        if (!logfile->OnOpenLogfile(LogfileHeader{}, file))
            return -1;
        logfile->CountSessions(file);
        return logfile->OpenRun(file);
    }
    // The logfile as the next opening sees it: a new object reading the file from the start.
    std::unique_ptr<CLgvRunlogixLogfile> Reopened()
    {
        CFile again;
        EXPECT_TRUE(again.Open(path, CFile::EMode::Read));
        auto reopened = std::make_unique<CLgvRunlogixLogfile>(&document, environment.env);
        EXPECT_TRUE(reopened->OnOpenLogfile(LogfileHeader{}, again));
        reopened->CountSessions(again);
        EXPECT_EQ(reopened->OpenRun(again), 1);
        return reopened;
    }
    CLgvChannelContinuous& Channel(std::int32_t cid) const
    {
        return dynamic_cast<CLgvChannelContinuous&>(*logfile->FindChannel(cid));
    }
    // Every stored raw sample of the channel.
    std::vector<std::int32_t> Samples(std::int32_t cid) const
    {
        std::vector<std::int32_t> samples;
        Channel(cid).ForEachRawBlock(0, std::numeric_limits<int>::max(), [&](int, std::span<const std::int32_t> block) {
            samples.insert(samples.end(), block.begin(), block.end());
        });
        return samples;
    }
    // What the logfile told, without the notices about channels that have no display record in the test's
    // empty settings file.
    std::vector<CRecordingPrompter::SMessage> Messages() const
    {
        std::vector<CRecordingPrompter::SMessage> messages;
        for (const auto& message : environment.prompter.Messages()) {
            if (message.caption != "GetChannelProperties")
                messages.push_back(message);
        }
        return messages;
    }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : Messages())
            texts.push_back(message.caption + ": " + message.text);
        return texts;
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    std::string path;
    CFile file;
    std::unique_ptr<CLgvRunlogixLogfile> logfile;
};

} // namespace rlx::test
