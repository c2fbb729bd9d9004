#pragma once

#include "channels/display_props.h"
#include "ui/graph/line_stamps.h"
#include "ui/graph/trace_pyramid.h"
#include "ui/graph/vertical_scale.h"
#include "ui/graph/view_rules.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace rlx {
class CLgvChannel;
class CLgvChannelContinuous;
class CLgvChannelTime;
class CLgvLogfile;
} // namespace rlx

namespace rlx::ui {

// Where a trace draws: the view over the plot area's columns, the rows of the trace's own rectangle
// (bottom exclusive) and the columns to draw now (the whole plot, or the strip a scroll uncovered).
struct STracePlot {
    STimeView view;
    SPlotSpan plot;
    int top = 0;
    int bottom = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// How an integer trace maps values to rows.
struct SValueMapping {
    SScale scale;
    std::int64_t unitsPerPixel = 1;
};

// The presentation of the graphs when a trace is made.
struct STraceStyle {
    bool blackBackground = true;
    int ghostPercent = 0;
    double pixelScale = 1.0;
};

// The state of the highlight animation of the trace whose name is held in the readout.
struct SHighlightPhase {
    int countdown = 19;    // counts down from 19 to 0 and wraps, one step per tick
    bool reversed = false; // every other tick swaps the two pens
};

// One channel of one logfile drawn in a zone: its resolved display record with the colour for the
// background in use, its pens, and the sample extremes it draws from.
class CGraphTrace {
public:
    CGraphTrace(CLgvLogfile& logfile, CLgvChannel& channel, const CChannelDisplayProps& record,
                const STraceStyle& style);

    // Takes a changed display record: colours and pens, and the extremes gathered again.
    void Restyle(const CChannelDisplayProps& record, const STraceStyle& style);

    CLgvChannel& Channel() const { return m_channel; }
    CLgvLogfile& Logfile() const { return m_logfile; }
    std::int32_t SampleType() const;
    const CChannelDisplayProps& Record() const { return m_record; }
    const QColor& Color() const { return m_color; }
    // Traces of a logfile behind the one in front draw in their ghost colour.
    bool IsGhost() const;

    // Reads the channel's display record again (whether it is drawn and whether its filter is on);
    // whether it is drawn. IsDrawn keeps the answer until the next refresh.
    bool RefreshDrawn();
    bool IsDrawn() const { return m_drawn; }
    // The extremes the scale must show: of the filtered values while the filter is on.
    [[nodiscard]] SValueSpan ValueSpan() const;
    // The channel's samples were recomputed: the extremes are gathered again at the next paint.
    void InvalidatePyramid() { m_pyramid.reset(); }
    // A pyramid built ahead for the channel; drawing uses it while it is for the array the channel
    // reads, and builds its own otherwise. Null leaves the trace as it was.
    void AdoptPyramid(std::shared_ptr<const CTracePyramid> pyramid);

    // An integer trace: one vertical segment per column from the lowest to the highest sample in it,
    // joined to the samples before and after.
    // Lines go through the graph's stamps where it gives them, otherwise all through the painter.
    void DrawInteger(QPainter& painter, const STracePlot& plot, const SValueMapping& mapping,
                     CLineStamps* stamps = nullptr);
    // The same, with the pens alternating along the trace for the highlight animation.
    void DrawHighlighted(QPainter& painter, const STracePlot& plot, const SValueMapping& mapping, SHighlightPhase phase,
                         CLineStamps* stamps = nullptr);
    // A switch trace: a filled block for every stretch the switch is on, its edges halfway between
    // the samples around them, at least one column wide.
    void DrawSwitch(QPainter& painter, const STracePlot& plot);
    // The time axis: labels in the time row (plot.top .. plot.bottom) and vertical grid lines down to
    // gridBottom, solid at time 0 and dotted elsewhere.
    void DrawTimeAxis(QPainter& painter, const STracePlot& plot, int gridBottom, const QFont& font,
                      const QColor& textColor, const QPen& solidGrid, const QPen& dottedGrid);

    // The value at time t as the mouse tip shows it, with the channel's own formatter; nothing outside
    // the run.
    [[nodiscard]] std::optional<std::string> FormattedValueAt(std::int64_t t);
    // True when point lies within 5 pixels (by detour) of the trace as drawn near time t.
    [[nodiscard]] bool PassesNear(const STracePlot& plot, const SValueMapping& mapping, QPoint point, std::int64_t t);

    bool highlighted = false;
    bool releasePending = false;

private:
    // The continuous channel behind an integer or switch trace; null for others.
    CLgvChannelContinuous* Continuous() const { return m_continuous; }
    const CTracePyramid& Pyramid();
    const QPen& PenFor(bool inverse) const;

    CLgvLogfile& m_logfile;
    CLgvChannel& m_channel;
    CLgvChannelContinuous* m_continuous;
    CLgvChannelTime* m_time;
    CChannelDisplayProps m_record;
    QColor m_color;
    QPen m_normalPen;
    QPen m_ghostPen;
    QPen m_inversePen;
    QColor m_ghostColor;
    std::shared_ptr<const CTracePyramid> m_pyramid;
    bool m_drawn = true;
};

} // namespace rlx::ui
