#pragma once

#include "ui/commands.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QKeyEvent;
class QWidget;

namespace rlx {
class CLgvChannel;
class CLgvLogfile;
} // namespace rlx

namespace rlx::ui {

class CTracePyramidSet;

// What changed since the views last painted; every change of view or cursor ends in one of these.
enum class EUpdateHint : int {
    Everything = 0,
    CursorMoved = 211,
    Scrolled = 212,
    FullRedraw = 213,
    HighlightTick = 214,
};

// The stretch of time the time pane shows and its data cursor, in ticks.
struct STimeView {
    std::int64_t start = 0;
    std::int64_t width = 0;
    std::int64_t cursor = 0;

    bool operator==(const STimeView&) const = default;
};

// A pane of the document frame: the time graph or the cursor readout. The frame hands it the
// logfiles it shows (the first one and every overlaid one) and, once a run is open, their channels.
class CDocView {
public:
    virtual ~CDocView() = default;

    virtual QWidget* Widget() = 0;
    // A logfile whose run just opened joins the view; its channels follow through RegisterChannel.
    virtual void AddLogfile(CLgvLogfile& logfile) = 0;
    // The logfile's document is closing: the view forgets it and everything drawn from it.
    virtual void RemoveLogfile(CLgvLogfile& logfile) = 0;
    virtual void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) = 0;
    // Once the logfile's channels are registered: pyramids built for them while the run opened, which a
    // view that draws traces takes instead of building its own at the first paint.
    virtual void AdoptPyramids(const CLgvLogfile& /*logfile*/, const CTracePyramidSet& /*pyramids*/) {}
    virtual void OnUpdate(EUpdateHint hint) = 0;
    // A key released anywhere in the frame; true when this pane took it.
    virtual bool OnKeyRelease(const QKeyEvent& event) = 0;
};

// The time pane adds what the frame and the application ask of the time graph.
class CTimePane : public CDocView {
public:
    virtual STimeView GetView() const = 0;
    // Restores a view saved before the logfiles were reopened.
    virtual void ApplyView(const STimeView& view) = 0;
    // Moves the zero point of the front logfile to the given time, as the automatic zero point does.
    virtual void ShiftZeroToTime(std::int64_t ticks) = 0;
    // The time pane's commands (zooms, zero, truncate, restore, temporary shift, highlight tick);
    // false for any other command.
    virtual bool OnTimeCommand(ECommand command) = 0;
    // The zone (1, 2, ...) that holds the channel's trace; 0 when none does.
    virtual int ZoneOfChannel(const CLgvChannel& channel) const = 0;
    // A channel's display record or filter changed: its trace is rebuilt and redrawn.
    virtual void ChannelChanged(CLgvChannel& channel) = 0;
    // The readout asks these of the time pane; a pane that draws no traces has nothing to do.
    // The channel's name is held down in the readout (pressed) or let go: its trace is highlighted in
    // the meantime.
    virtual void HighlightChannel(const CLgvChannel& /*channel*/, bool /*pressed*/) {}
    // A click on the channel's name: a zone whose traces have their own scales labels that channel's.
    virtual void ShowChannelScale(const CLgvChannel& /*channel*/) {}
    // "Set Scale to this Channel": the zone holding the channel gets a fixed scale fitted to it.
    virtual void SetScaleToChannel(const CLgvChannel& /*channel*/) {}
    // What a numeric printout lists: the channels of the shown traces zone by zone from the top, and
    // the logfile in front, whose units give the rows; none in a pane that draws no traces.
    [[nodiscard]] virtual std::vector<CLgvChannel*> ZoneChannels() const { return {}; }
    [[nodiscard]] virtual CLgvLogfile* FrontLogfile() const { return nullptr; }
    // The reference marker the readout measures the data cursor against, in ticks; none without one. Setting
    // it (or taking it away with none) updates every view.
    [[nodiscard]] virtual std::optional<std::int64_t> ReferenceTime() const { return std::nullopt; }
    virtual void SetReferenceTime(std::optional<std::int64_t> /*ticks*/) {}
};

} // namespace rlx::ui
