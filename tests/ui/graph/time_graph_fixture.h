#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "channels/channel_time.h"
#include "logfile/scripted_logfile.h"
#include "ui/view_host.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rlx::ui::test {

using rlx::test::CFakeDocument;
using rlx::test::CScriptedLogfile;
using rlx::test::SLogfileEnvironment;

// The frame as the time pane sees it: every update goes back to the pane, as the frame sends it to
// all its views; posted commands are only recorded.
class CForwardingHost final : public CViewHost {
public:
    explicit CForwardingHost(CLgvEnvironment& environment) : m_env(environment) {}

    CLgvEnvironment& Environment() override { return m_env; }
    void UpdateAllViews(EUpdateHint hint) override
    {
        hints.push_back(hint);
        if (pane)
            pane->OnUpdate(hint);
    }
    CTimePane* TimePane() override { return pane; }
    void SetPaneColumnWidth(CDocView& /*view*/, int /*idealWidth*/, int /*minimumWidth*/) override {}
    void PostCommand(ECommand command) override { posted.push_back(command); }
    void ShowChannelProperties(const CLgvRun& /*run*/) override {}
    void ShowStatusNote(const QString& note) override { statusNote = note; }

    CTimePane* pane = nullptr;
    std::vector<EUpdateHint> hints;
    std::vector<ECommand> posted;
    QString statusNote;

private:
    CLgvEnvironment& m_env;
};

inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
// One unit of the test logfiles: 0.1 s.
inline constexpr std::int64_t kUnit = 1'200'000;

// A display record line for the section of the channels' type: zone and colour (0xRRGGBB, written
// the settings file's way round) on both backgrounds.
inline std::string TraceRecord(int zone, std::uint32_t color, bool drawn = true)
{
    const std::uint32_t stored = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    return "zone=" + std::to_string(zone) + ",subzonetop=100,subzonebottom=0,color=" + std::to_string(stored) +
           ",colorifblackbackground=" + std::to_string(stored) + ",style=0,width=1,drawenable=" + (drawn ? "1" : "0") +
           ",filter=0,filterdisable=1,filterparm=";
}

// A zone record of "current".
inline std::string ZoneRecord(int weight, bool automatic = true, long minscale = -327670000, long maxscale = 327670000)
{
    return "timeweight=" + std::to_string(weight) + ",cursorweight=" + std::to_string(weight) +
           ",automatic=" + (automatic ? "1" : "0") + ",minscale=" + std::to_string(minscale) +
           ",maxscale=" + std::to_string(maxscale);
}

// Settings, a scripted logfile of 10 s in units of 0.1 s, and channels of it. Write the settings
// (WriteSettings) before making channels: a channel reads its record when it is made.
struct STimeGraphFixture : SLogfileEnvironment {
    static constexpr const char* kTypeKey = "runlogix";

    STimeGraphFixture()
    {
        logfile.SetRunLength(100);
        logfile.SetCurrentSession(3);
    }

    // The settings file: the scale font and line width presets, then the given sections.
    void WriteSettings(const std::string& sections)
    {
        folder.Write("Runlogix.ini", "[Scale_Fonts]\ndefault=Medium\nMedium=-12\n[Line_Widths]\ndefault=Medium\n"
                                     "Medium=1\n" +
                                         sections);
    }

    template <class TChannel> TChannel& Make(CScriptedLogfile& owner, std::string name, std::int32_t type)
    {
        auto channel = std::make_unique<TChannel>(100 + static_cast<std::int32_t>(channels.size()), type,
                                                  std::move(name), kTypeKey, owner, true, true, 0, "CID_TEST");
        TChannel& made = *channel;
        channels.push_back(std::move(channel));
        return made;
    }
    // An integer channel holding value(i) at every base index i of the run.
    CLgvChannelInt& Integer(std::string name, const std::function<std::int32_t(int)>& value,
                            CScriptedLogfile* owner = nullptr)
    {
        CScriptedLogfile& logfileOf = owner ? *owner : logfile;
        CLgvChannelInt& channel = Make<CLgvChannelInt>(logfileOf, std::move(name), SAMP_INT);
        for (int index = 0; index <= logfileOf.GetRunLength(); ++index)
            channel.AddSample(value(index), false, index);
        return channel;
    }
    CLgvChannelBool& Switch(std::string name, const std::function<bool(int)>& on)
    {
        CLgvChannelBool& channel = Make<CLgvChannelBool>(logfile, std::move(name), SAMP_BOOL);
        for (int index = 0; index <= logfile.GetRunLength(); ++index)
            channel.AddSwitchSample(on(index) ? 1 : 0, false, index);
        return channel;
    }
    CLgvChannelTime& Time(std::string name = "TIME")
    {
        return Make<CLgvChannelTime>(logfile, std::move(name), SAMP_TIME);
    }

    CFakeDocument document;
    CScriptedLogfile logfile{&document, env};
    std::vector<std::unique_ptr<CLgvChannel>> channels;
};

inline QColor PixelAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

inline QColor Inverted(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace rlx::ui::test
