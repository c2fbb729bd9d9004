#pragma once

#include "channels/channel_continuous.h"
#include "formats/legacy/veltrix_logfile.h"
#include "logfile/scripted_logfile.h"
#include "platform/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rlx::test {

// A Veltrix logfile opened from bytes as the document opens it: the first 256 bytes, then the rest of
// the header, then the sessions counted.
class VeltrixFixture : public ::testing::Test {
protected:
    // False when the logfile refused its header.
    bool Open(const std::vector<std::uint8_t>& bytes, CFile::EMode mode = CFile::EMode::ReadWrite)
    {
        document.path = environment.folder.Write("veltrix.log", std::string(bytes.begin(), bytes.end()));
        logfile = std::make_unique<CLgvVeltrixLogfile>(&document, environment.env);
        if (!file.Open(document.path, mode))
            return false;
        LogfileHeader header{};
        if (file.Read(header.data(), header.size()) != header.size() || !logfile->OnOpenLogfile(header, file))
            return false;
        logfile->CountSessions(file);
        return true;
    }

    std::int32_t OpenSession(std::int32_t session)
    {
        return logfile->GoToSession(file, session - 1, EStep::Forward, "This Run");
    }

    std::vector<std::uint8_t> FileBytes() const
    {
        std::ifstream in(document.path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    CLgvChannelContinuous& Channel(std::int32_t cid) const
    {
        auto* channel = dynamic_cast<CLgvChannelContinuous*>(logfile->FindChannel(cid));
        if (channel == nullptr)
            throw std::runtime_error("no channel " + std::to_string(cid));
        return *channel;
    }

    // Every base index of the run, read through the channel's storage mapping.
    std::vector<std::int32_t> Samples(std::int32_t cid) const
    {
        CLgvChannelContinuous& channel = Channel(cid);
        std::vector<std::int32_t> samples;
        for (int index = 0; index <= logfile->GetRunLength(); ++index) {
            bool valid = false;
            samples.push_back(channel.GetSample(index, valid, false));
        }
        return samples;
    }

    // The raw samples the channel stored, in storage order.
    std::vector<std::int32_t> Stored(std::int32_t cid) const
    {
        const CLgvChannelContinuous& channel = Channel(cid);
        std::vector<std::int32_t> samples;
        channel.ForEachRawBlock(0, channel.GetStoredCount(false) - 1,
                                [&](int /*first*/, std::span<const std::int32_t> block) {
                                    samples.insert(samples.end(), block.begin(), block.end());
                                });
        return samples;
    }

    // What the logfile told, leaving out the channels' notices of display records the empty settings
    // file lacks.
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
            texts.push_back(message.text);
        return texts;
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    std::unique_ptr<CLgvVeltrixLogfile> logfile;
    CFile file;
};

} // namespace rlx::test
