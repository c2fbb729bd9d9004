#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "channels/channel_time.h"
#include "core/cid.h"
#include "core/graph_settings.h"
#include "logfile/scripted_logfile.h"
#include "ui/view_host.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rlx::ui::test {

using rlx::test::CFakeDocument;
using rlx::test::CScriptedLogfile;
using rlx::test::SLogfileEnvironment;

// A time pane that only answers what the readout asks of it.
class CFakeTimePane final : public CTimePane {
public:
    QWidget* Widget() override { return nullptr; }
    void AddLogfile(CLgvLogfile& /*logfile*/) override {}
    void RemoveLogfile(CLgvLogfile& /*logfile*/) override {}
    void RegisterChannel(CLgvLogfile& /*logfile*/, CLgvChannel& /*channel*/, std::string_view /*title*/) override {}
    void OnUpdate(EUpdateHint /*hint*/) override {}
    bool OnKeyRelease(const QKeyEvent& /*event*/) override { return false; }
    STimeView GetView() const override { return view; }
    void ApplyView(const STimeView& applied) override { view = applied; }
    void ShiftZeroToTime(std::int64_t /*ticks*/) override {}
    bool OnTimeCommand(ECommand /*command*/) override { return false; }
    int ZoneOfChannel(const CLgvChannel& /*channel*/) const override { return 0; }
    void ChannelChanged(CLgvChannel& channel) override { changed.push_back(&channel); }
    void HighlightChannel(const CLgvChannel& channel, bool pressed) override
    {
        highlights.emplace_back(&channel, pressed);
    }
    void ShowChannelScale(const CLgvChannel& channel) override { scalesShown.push_back(&channel); }
    void SetScaleToChannel(const CLgvChannel& channel) override { scalesSet.push_back(&channel); }
    std::optional<std::int64_t> ReferenceTime() const override { return reference; }
    void SetReferenceTime(std::optional<std::int64_t> ticks) override { reference = ticks; }

    STimeView view;
    std::optional<std::int64_t> reference;
    std::vector<CLgvChannel*> changed;
    std::vector<std::pair<const CLgvChannel*, bool>> highlights;
    std::vector<const CLgvChannel*> scalesShown;
    std::vector<const CLgvChannel*> scalesSet;
};

// The frame as the readout sees it; records what it is told.
class CFakeViewHost final : public CViewHost {
public:
    explicit CFakeViewHost(CLgvEnvironment& environment) : m_env(environment) {}

    CLgvEnvironment& Environment() override { return m_env; }
    void UpdateAllViews(EUpdateHint hint) override { updates.push_back(hint); }
    CTimePane* TimePane() override { return timePane; }
    void SetPaneColumnWidth(CDocView& /*view*/, int idealWidth, int minimumWidth) override
    {
        paneWidths.emplace_back(idealWidth, minimumWidth);
    }
    void PostCommand(ECommand command) override { posted.push_back(command); }
    void ShowChannelProperties(const CLgvRun& run) override { propertiesShownFor.push_back(&run); }

    CTimePane* timePane = nullptr;
    std::vector<EUpdateHint> updates;
    std::vector<const CLgvRun*> propertiesShownFor;
    std::vector<std::pair<int, int>> paneWidths;
    std::vector<ECommand> posted;

private:
    CLgvEnvironment& m_env;
};

// The display record line of a channel: its zone, colours (0xRRGGBB, stored the settings file's
// way round) and switches.
inline std::string ChannelRecord(int zone, std::uint32_t color, bool drawn = true, int filter = 0,
                                 bool filterDisabled = true)
{
    const std::uint32_t stored = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    return "zone=" + std::to_string(zone) + ",color=" + std::to_string(stored) +
           ",colorifblackbackground=" + std::to_string(stored) + ",drawenable=" + (drawn ? "1" : "0") +
           ",filter=" + std::to_string(filter) + ",filterdisable=" + (filterDisabled ? "1" : "0");
}

// A logfile of the scripted type with a document of its own and a run of runLength units.
struct SReadoutLogfile {
    SReadoutLogfile(CLgvEnvironment& env, std::string title, int runLength) : logfile(&document, env)
    {
        document.title = std::move(title);
        logfile.SetRunLength(runLength);
    }
    CFakeDocument document;
    CScriptedLogfile logfile;
};

inline constexpr std::int32_t kTestCid = CID_ANALOG_1;

// Settings, logfiles and their channels for readout tests. Channel records go in the section of the
// scripted logfile type; write the settings before making channels, which read their record when made.
struct SReadoutFixture : SLogfileEnvironment {
    static std::string TypeSection() { return GraphSection(kInvalidTypeKey); }

    void WriteSettings(const std::string& content) { folder.Write("Runlogix.ini", content); }

    SReadoutLogfile& AddLogfile(std::string title, int runLength = 100)
    {
        return *logfiles.emplace_back(std::make_unique<SReadoutLogfile>(env, std::move(title), runLength));
    }

    template <class TChannel> TChannel& Make(SReadoutLogfile& owner, std::string name, std::int32_t type)
    {
        auto channel = std::make_unique<TChannel>(kTestCid, type, std::move(name), std::string(kInvalidTypeKey),
                                                  owner.logfile, true, true, 0, std::string(kCidUnknownName));
        TChannel& made = *channel;
        channels.push_back(std::move(channel));
        return made;
    }
    CLgvChannelInt& IntChannel(SReadoutLogfile& owner, std::string name)
    {
        return Make<CLgvChannelInt>(owner, std::move(name), SAMP_INT);
    }
    CLgvChannelBool& BoolChannel(SReadoutLogfile& owner, std::string name)
    {
        return Make<CLgvChannelBool>(owner, std::move(name), SAMP_BOOL);
    }
    CLgvChannelTime& TimeChannel(SReadoutLogfile& owner, std::string name)
    {
        return Make<CLgvChannelTime>(owner, std::move(name), SAMP_TIME);
    }

    std::vector<std::unique_ptr<SReadoutLogfile>> logfiles;
    std::vector<std::unique_ptr<CLgvChannel>> channels;
};

// The pixels of a rectangle of an image that are within tolerance of a colour.
inline int CountPixels(const QImage& image, const QRect& area, const QColor& color, int tolerance = 0)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= tolerance &&
                std::abs(pixel.green() - color.green()) <= tolerance &&
                std::abs(pixel.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace rlx::ui::test
