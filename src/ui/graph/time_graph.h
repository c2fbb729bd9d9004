#pragma once

#include "ui/graph/graph.h"
#include "ui/graph/graph_style.h"
#include "ui/graph/time_zone.h"
#include "ui/graph/view_rules.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rlx::ui {

// The main picture of a run: every shown channel of the open run (and of overlaid runs) against time,
// in zones stacked from top to bottom. It owns the view window, the data cursor and the data range,
// places channels in zones, and paints into an image: the picture without the cursor (Render, and
// RenderColumns for the strip a scroll uncovered) and, on top of a copy of it, what the cursor and
// a drag invert (PaintOverlay).
class CLgvTimeGraph final : public CLgvGraph {
public:
    // pixelScale is the device pixel ratio of the surface the graph is drawn on: fonts and pens grow
    // with it so that lines stay one device pixel thin.
    explicit CLgvTimeGraph(CLgvEnvironment& env, double pixelScale = 1.0);

    // ---- Logfiles and channels ----------------------------------------------------------------------

    // The logfile joins the graph and widens the data range to its first and last samples; the first
    // one also sets the view to the whole data range with the cursor at time 0. False when it was
    // there already.
    bool AddLogfile(CLgvLogfile& logfile);
    // Adds the channel's trace to the zone its display record names; a channel already shown is not
    // added again. Its logfile joins first when it is new.
    void AddChannel(CLgvLogfile& logfile, CLgvChannel& channel) override;
    void RemoveLogfile(const CLgvLogfile& logfile) override;
    // The logfile's traces take the pyramids built ahead for their channels.
    void AdoptPyramids(const CLgvLogfile& logfile, const CTracePyramidSet& pyramids);
    const std::vector<CLgvLogfile*>& Logfiles() const { return m_logfiles; }
    // The logfile in front (its time channel draws the time axis); null without logfiles.
    [[nodiscard]] CLgvLogfile* FrontLogfile() const;
    // The channels of every zone's traces, the top zone first.
    [[nodiscard]] std::vector<CLgvChannel*> ZoneChannels() const;
    // Every trace of the channel is drawn afresh from its samples.
    void ChannelChanged(const CLgvChannel& channel);

    // ---- View and cursor ----------------------------------------------------------------------------

    const STimeView& View() const { return m_view; }
    const SDataRange& Range() const { return m_range; }
    // Moves view and cursor by the setting rule; the update the views need, none when nothing changed.
    [[nodiscard]] std::optional<EUpdateHint> Navigate(const STimeView& requested);
    // The zoom commands (ZoomIn, ZoomOut, ZoomWholeRun, AutoZoom); none for another command.
    [[nodiscard]] std::optional<EUpdateHint> Zoom(ECommand command);
    // The mouse wheel: notches scroll the view, or with zoom halve or double it about the time at column x.
    [[nodiscard]] std::optional<EUpdateHint> Wheel(int notches, bool zoom, int x);

    // A left press at column x starts a rubber band there; moves drag the cursor along; the release
    // zooms to the dragged stretch, or only moves the cursor when it is 8 columns or less from the press.
    [[nodiscard]] std::optional<EUpdateHint> BeginDrag(int x);
    [[nodiscard]] std::optional<EUpdateHint> DragTo(int x);
    [[nodiscard]] std::optional<EUpdateHint> EndDrag(int x);
    bool IsDragging() const { return m_dragging; }

    // ---- Reference marker ---------------------------------------------------------------------------

    // The time the readout measures the data cursor against; none without a marker.
    const std::optional<std::int64_t>& Reference() const { return m_reference; }
    // Drops the marker at a time, or takes it away with none.
    void SetReference(std::optional<std::int64_t> t) { m_reference = t; }
    // The time a marker dropped at column x stands at: the first unit of the front logfile in the column.
    [[nodiscard]] std::int64_t ReferenceTimeAt(int x) const;

    // ---- Commands at the cursor ---------------------------------------------------------------------

    // Asks, then moves the front logfile's zero point to the cursor.
    [[nodiscard]] std::optional<EUpdateHint> ZeroSet();
    // Moves the zero point to time t without asking, as the automatic zero point does.
    [[nodiscard]] std::optional<EUpdateHint> ShiftZeroToTime(std::int64_t t);
    // Ask, then truncate the front logfile after the cursor or restore what was truncated.
    [[nodiscard]] std::optional<EUpdateHint> Truncate();
    [[nodiscard]] std::optional<EUpdateHint> RestoreTruncated();
    // Moves the front logfile so that the cursor becomes its time 0; seen after a refresh.
    void TemporaryShift();
    // "&Automatic Scale" of zone position; false (after saying why) when the zone offers no scale.
    bool AutomaticScale(int position);
    // What the scale dialog of zone position starts with; nothing (after saying why) when the zone
    // offers no scale.
    [[nodiscard]] std::optional<SScaleChoice> ScaleChoiceOf(int position);
    // Writes the dialog's choice to the zone's record.
    void ApplyScaleChoice(int position, const SScaleChoice& choice);
    // Makes the zone of the channel show exactly that channel's values, with a little room.
    bool SetScaleToChannel(const CLgvChannel& channel);
    // In a zone whose traces have their own scales, the scale column shows this channel's scale.
    void ShowChannelScale(const CLgvChannel& channel);

    // ---- Highlight ----------------------------------------------------------------------------------

    // The channel's name is held (pressed) or let go in the readout.
    void HighlightChannel(const CLgvChannel& channel, bool pressed);
    // One animation step; true while a trace stays highlighted, so that the caller asks for the next.
    bool HighlightTick();
    // Draws the animation step into the picture (and, after a release, the trace as it was).
    void RenderHighlight(QImage& image);

    // ---- Painting -----------------------------------------------------------------------------------

    // The whole picture for the image's size, without the cursor.
    void Render(QImage& image);
    // Redraws the plot columns first .. last, after the image was scrolled, and the time rows whole.
    void RenderColumns(QImage& image, int firstColumn, int lastColumn);
    // Scrolls the image from the view it shows (previous) to the current one, with unchanged width and
    // layout, and draws the strip that became visible. False when that can not be done; then the
    // picture must be rendered again.
    bool RenderScrolled(QImage& image, const STimeView& previous);
    // The zone names, the reference marker and, inverted, the data cursor with its band and triangles and
    // the rubber band, inside area.
    void PaintOverlay(QPainter& painter, const QRect& area) const;
    // The columns the overlay inverts; empty without zones.
    [[nodiscard]] QRect OverlayBounds() const;
    // Picture and overlay for printing and screenshots.
    void Paint(QPainter& painter, const QRect& area) override;

    // ---- Geometry, for the mouse --------------------------------------------------------------------

    // The plot columns of the last layout.
    SPlotSpan PlotSpan() const { return m_plot; }
    [[nodiscard]] int ZoneCount() const override { return static_cast<int>(m_zones.size()); }
    [[nodiscard]] CZone& ZoneAt(int position) override { return TimeZone(position); }
    [[nodiscard]] CTimeZone& TimeZone(int position) const { return *m_zones[static_cast<std::size_t>(position - 1)]; }
    // The position of the zone whose rectangle holds the point; 0 between zones.
    [[nodiscard]] int ZonePositionAt(QPoint point) const;
    // True when the point lies in the plot area of a zone.
    [[nodiscard]] bool IsInPlot(QPoint point) const;
    // The mouse tip's lines for a mouse resting at point.
    [[nodiscard]] std::vector<std::string> TipLines(QPoint point);

protected:
    void AppendZone(int number, int startWeight) override;

private:
    [[nodiscard]] std::optional<EUpdateHint> Apply(const SViewChange& change);
    [[nodiscard]] SZonePaint PaintContext() const;
    void ShiftTimes(std::int64_t t);
    [[nodiscard]] std::string RunAndLogfileText() const;
    // Lays the zones and their content out for the image size and computes the scales.
    void LayOut(const QSize& size);
    void AddInvertedRects(std::vector<QRect>& rects) const;
    // The column of the reference marker across the zones; empty without a marker or outside the view.
    [[nodiscard]] QRect ReferenceRect() const;

    std::vector<std::unique_ptr<CTimeZone>> m_zones;
    std::vector<CLgvLogfile*> m_logfiles;
    SDataRange m_range;
    STimeView m_view{0, kTicksPerSecond, 0};
    std::optional<std::int64_t> m_reference;
    bool m_dragging = false;
    // The time under the press that started the drag.
    std::int64_t m_dragAnchor = 0;
    STraceStyle m_style;
    SGraphPalette m_palette;
    QFont m_scaleFont;
    int m_letterHeight = 1;
    SPlotSpan m_plot;
    // Where the dotted grid's pattern starts, carried along by scrolling so that copied and new
    // pixels keep one pattern.
    int m_dotPhase = 0;
    SHighlightPhase m_highlight;
    // Line shapes the traces have drawn, kept from paint to paint.
    std::unique_ptr<CLineStamps> m_lineStamps = std::make_unique<CLineStamps>();
};

} // namespace rlx::ui
