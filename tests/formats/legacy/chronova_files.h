#pragma once

// Chronova logfiles written into a temporary folder and opened as the document opens them.

#include "channels/channel_continuous.h"
#include "formats/legacy/drag_logfile.h"
#include "formats/legacy/drag_pro_logfile.h"
#include "formats/legacy/standard_logfile.h"
#include "logfile/scripted_logfile.h"
#include "synth/chronova_synth.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace rlx::test {

class CChronovaRun {
public:
    // Writes the bytes and reads the header and the session count; false when the header was refused.
    bool Load(EChronovaEdition edition, const std::vector<std::uint8_t>& bytes, const std::string& name = "LOG.DAT")
    {
        path = environment.folder.Write(name, std::string(bytes.begin(), bytes.end()));
        document.path = path;
        if (!file.Open(path, CFile::EMode::Read))
            return false;
        switch (edition) {
        case EChronovaEdition::DragPro:
            logfile = std::make_unique<CLgvDragProLogfile>(&document, environment.env);
            break;
        case EChronovaEdition::Drag:
            logfile = std::make_unique<CLgvDragLogfile>(&document, environment.env);
            break;
        case EChronovaEdition::Standard:
            logfile = std::make_unique<CLgvStandardLogfile>(&document, environment.env);
            break;
        }
        LogfileHeader header{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
        if (!logfile->OnOpenLogfile(header, file))
            return false;
        logfile->CountSessions(file);
        return true;
    }
    // Opens session as navigation does; the session opened or 0.
    std::int32_t Open(std::int32_t session)
    {
        return logfile->GoToSession(file, session - 1, EStep::Forward, "Open Run");
    }
    CLgvChannelContinuous* Channel(std::int32_t cid) const
    {
        return dynamic_cast<CLgvChannelContinuous*>(logfile->FindChannel(cid));
    }
    // Every stored raw sample of the channel.
    std::vector<std::int32_t> Samples(std::int32_t cid) const
    {
        std::vector<std::int32_t> samples;
        Channel(cid)->ForEachRawBlock(0, std::numeric_limits<int>::max(),
                                      [&](int, std::span<const std::int32_t> block) {
                                          samples.insert(samples.end(), block.begin(), block.end());
                                      });
        return samples;
    }
    // What the logfile told, without the notices about channels that have no display record in the test's
    // empty settings file.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : environment.prompter.Messages()) {
            if (message.caption != "GetChannelProperties")
                texts.push_back(message.caption + ": " + message.text);
        }
        return texts;
    }
    std::vector<std::uint8_t> FileBytes() const
    {
        const std::string content = environment.folder.Read(path.substr(path.rfind('/') + 1));
        return {content.begin(), content.end()};
    }

    SLogfileEnvironment environment;
    CFakeDocument document;
    std::string path;
    CFile file;
    std::unique_ptr<CLgvChronovaLogfile> logfile;
};

} // namespace rlx::test
