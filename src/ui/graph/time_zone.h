#pragma once

#include "core/graph_settings.h"
#include "ui/graph/graph.h"
#include "ui/graph/graph_style.h"
#include "ui/graph/graph_trace.h"

#include <QFont>
#include <QPen>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

namespace rlx::ui {

// What every zone paints with.
struct SZonePaint {
    STimeView view;
    SGraphPalette palette;
    QFont scaleFont;
    int letterHeight = 1; // of "X" in the scale font, as its text is drawn (with the leading)
    QPen solidGrid;
    QPen dottedGrid;
    QColor axisText;
    // The graph's cache of line shapes, which the integer traces draw through.
    CLineStamps* lineStamps = nullptr;
};

// A zone of the time graph shorter or narrower than this only shows the background.
inline constexpr int kMinZoneExtent = 20;

// The rows of a zone at a paint, in graph coordinates: a row per time trace at the top, a strip per
// switch trace below them, and the analog area for the integer traces; the scale column at the left,
// the plot area to its right.
struct SZoneContent {
    bool drawsContent = false;
    std::vector<QRect> timeRows;
    std::vector<QRect> switchStrips;
    QRect analog;
    QRect scaleColumn;
    SPlotSpan plot;
};

// One zone of the time graph: its traces, its vertical scale and how its content is laid out.
class CTimeZone final : public CZone {
public:
    using CZone::CZone;

    [[nodiscard]] bool HoldsTraces() const override { return !m_traces.empty(); }
    [[nodiscard]] bool HoldsTimeTrace() const override;
    [[nodiscard]] bool HoldsChannel(const CLgvChannel& channel) const override;
    void RemoveLogfile(const CLgvLogfile& logfile) override;

    void AddTrace(std::unique_ptr<CGraphTrace> trace);
    const std::vector<std::unique_ptr<CGraphTrace>>& Traces() const { return m_traces; }
    [[nodiscard]] CGraphTrace* FindTrace(const CLgvChannel& channel) const;
    // Set Scale and Automatic Scale apply only to a zone whose first trace is an integer channel.
    [[nodiscard]] bool OffersScaleCommands() const;
    // The extremes of the drawn integer traces and the limits of the record, as the scale dialog shows them.
    [[nodiscard]] SValueSpan AutomaticSpan() const { return m_automaticSpan; }

    // Reads whether each trace is drawn and computes the zone's scale from the zone record; in a
    // graph of at most two zones each trace may get its own scale (and, with exactly two, its band).
    void PrepareScale(const SZoneRecord& record, int maxZones);
    // The width the scale column needs for this zone's labels and title.
    [[nodiscard]] int ScaleColumnWidth(const QFontMetrics& metrics) const;
    // Divides the zone's rectangle into its rows, scale column and plot area.
    void LayOutContent(int scaleColumnWidth, int letterHeight);
    const SZoneContent& Content() const { return m_content; }

    // Paints the zone's columns first .. last: background, scale column, grid, and the traces in two
    // passes (overlaid logfiles and switches first, the front logfile's integer traces on top).
    void Paint(QPainter& painter, const SZonePaint& context, int firstColumn, int lastColumn);
    // Paints the time rows again across the whole plot area, as Paint draws them.
    void PaintTimeRows(QPainter& painter, const SZonePaint& context);
    // Redraws a highlighted integer trace with the pens of this animation step.
    void PaintHighlight(QPainter& painter, const SZonePaint& context, CGraphTrace& trace, SHighlightPhase phase);
    // The mouse tip's lines for a mouse resting at point (time t): "name= value" of each drawn integer
    // trace passing within five pixels.
    [[nodiscard]] std::vector<std::string> TipLines(const STimeView& view, QPoint point, std::int64_t t);
    // The channel's own scale for the scale column in place of "Multi-scale"; nothing to go back to
    // the zone scale.
    void ShowScaleOf(const CGraphTrace* trace) { m_shownScaleTrace = trace; }

private:
    // How one integer trace maps values to rows: its own scale or the zone's, in its band or the
    // analog area.
    struct STraceMapping {
        const CGraphTrace* trace = nullptr;
        std::optional<SScale> ownScale;
        SValueMapping mapping;
        int top = 0;
        int bottom = 0;
    };

    [[nodiscard]] CGraphTrace* FirstIntegerTrace() const;
    [[nodiscard]] bool UsesOwnScales() const;
    [[nodiscard]] const STraceMapping* MappingOf(const CGraphTrace& trace) const;
    void MapTraces(int letterHeight);
    [[nodiscard]] STracePlot PlotFor(const STimeView& view, int top, int bottom, int firstColumn, int lastColumn) const;
    void PaintScaleColumn(QPainter& painter, const SZonePaint& context) const;
    void PaintScaleLabels(QPainter& painter, const SZonePaint& context) const;
    void PaintGrid(QPainter& painter, const SZonePaint& context) const;
    void PaintTraces(QPainter& painter, const SZonePaint& context, int firstColumn, int lastColumn);
    void PaintTimeAxis(QPainter& painter, const SZonePaint& context, CGraphTrace& trace, const QRect& row,
                       int firstColumn, int lastColumn) const;

    std::vector<std::unique_ptr<CGraphTrace>> m_traces;
    SScale m_scale;
    SValueSpan m_automaticSpan;
    bool m_automatic = true;
    bool m_ownScalesAllowed = false;
    bool m_bandsAllowed = false;
    std::int64_t m_tickStep = 1;
    std::vector<STraceMapping> m_mappings;
    const CGraphTrace* m_shownScaleTrace = nullptr;
    SZoneContent m_content;
};

} // namespace rlx::ui
