#pragma once

#include "core/graph_settings.h"
#include "ui/graph/graph_style.h"
#include "ui/graph/zone_layout.h"

#include <QRect>

#include <string_view>
#include <vector>

class QPainter;

namespace rlx {
class CLgvChannel;
class CLgvLogfile;
struct CChannelDisplayProps;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

// Shown while the mouse is over a zone boundary of either graph.
inline constexpr const char* kZoneBoundaryStatus = "Click and drag to adjust zone height. RIGHT click for context menu.";

enum class EGraphKind : int {
    Time = 1,
    Cursor = 3,
};

// A horizontal band of a graph, numbered from 1 at the top. Each graph keeps its own kind of zone
// (traces in the time graph, table rows in the readout); what both graphs need to lay zones out,
// move their boundaries and place channels is here.
class CZone {
public:
    CZone(int number, int startWeight) : m_number(number), m_startWeight(startWeight) {}
    virtual ~CZone() = default;
    CZone(const CZone&) = delete;
    CZone& operator=(const CZone&) = delete;

    int Number() const { return m_number; }
    // The weight the zone shows while its record holds none.
    int StartWeight() const { return m_startWeight; }
    void SetStartWeight(int weight) { m_startWeight = weight; }

    // A zone that holds nothing shows collapsed.
    [[nodiscard]] virtual bool HoldsTraces() const = 0;
    [[nodiscard]] virtual bool HoldsTimeTrace() const = 0;
    [[nodiscard]] virtual bool HoldsChannel(const CLgvChannel& channel) const = 0;
    // Forgets everything drawn from the logfile.
    virtual void RemoveLogfile(const CLgvLogfile& logfile) = 0;

    // Where the last layout put the zone, in the graph's coordinates; empty when it is not shown.
    const QRect& Rect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }

private:
    int m_number;
    int m_startWeight;
    QRect m_rect;
};

// The base of the time graph and the cursor readout graph: its kind and name, the client rectangle,
// its zones (kept by the derived graph, reached by position), zone layout, boundary dragging and
// the placement of channels in zones.
class CLgvGraph {
public:
    CLgvGraph(EGraphKind kind, CLgvEnvironment& env);
    virtual ~CLgvGraph() = default;
    CLgvGraph(const CLgvGraph&) = delete;
    CLgvGraph& operator=(const CLgvGraph&) = delete;

    EGraphKind Kind() const { return m_kind; }
    // "Time Graph" or "Cursor Graph".
    [[nodiscard]] std::string_view Name() const;
    // Record zone numbers above this are drawn in this zone; read when the graph is made.
    int MaxZones() const { return m_maxZones; }
    // The readout sizes its zones to their rows; always off in the time graph.
    bool IsAutofit() const { return m_autofit; }
    CLgvEnvironment& Environment() const { return m_env; }

    const QRect& ClientRect() const { return m_clientRect; }
    void SetClientRect(const QRect& rect) { m_clientRect = rect; }

    // Adds the channel's trace to the zone its display record names (zones are made on demand).
    virtual void AddChannel(CLgvLogfile& logfile, CLgvChannel& channel) = 0;
    // Forgets everything drawn from the logfile, in every zone.
    virtual void RemoveLogfile(const CLgvLogfile& logfile);
    // Paints the part of the graph inside area.
    virtual void Paint(QPainter& painter, const QRect& area) = 0;

    [[nodiscard]] virtual int ZoneCount() const = 0;
    // The zone at list position 1 .. ZoneCount().
    [[nodiscard]] virtual CZone& ZoneAt(int position) = 0;
    [[nodiscard]] const CZone& ZoneAt(int position) const { return const_cast<CLgvGraph*>(this)->ZoneAt(position); }

    // The weight a zone shows, read afresh from its record: 0 while it holds nothing.
    [[nodiscard]] int ZoneWeight(const CZone& zone) const;
    // The number of the zone that holds the channel; 0 when none does.
    [[nodiscard]] int ZoneOfChannel(const CLgvChannel& channel) const;

    // Divides the client rectangle among the zones and gives each zone its rectangle.
    void LayOutZones();
    // Where the last layout put each zone, in graph coordinates (row 0 is the client top).
    const std::vector<SZoneBox>& ZoneBoxes() const { return m_boxes; }
    // True when the graph row y lies on a separator or handle of the last layout.
    [[nodiscard]] bool IsOnSeparator(int y) const;
    // A boundary pressed at (x0, y0) and released at y1 (graph coordinates) moves by the drag rules;
    // every weight that changes is written to its zone record at once. True when any changed.
    bool DragBoundary(int x0, int y0, int y1);

    // The separators of the last layout (silver, grey and dark grey rows) and the handles of collapsed
    // zones (a box on the middle third of the separator above them).
    void PaintSeparators(QPainter& painter, const SGraphPalette& palette) const;
    // "Zone %d" at the lower right of each zone that has a separator below it.
    void PaintZoneNames(QPainter& painter, const QColor& color, const QFont& font) const;

protected:
    // The zone the channel's trace belongs in, by the placement rule of the record (already resolved
    // for display), making zones up to it on demand with their start weights; null when the channel
    // is not drawn in this graph.
    CZone* PlaceChannel(const CChannelDisplayProps& record, bool isTimeChannel, std::string_view typeKey);
    // Makes zone number (ZoneCount() + 1) with its start weight.
    virtual void AppendZone(int number, int startWeight) = 0;
    // The zone boxes for the client height; the readout replaces this when it fits zones to rows.
    [[nodiscard]] virtual std::vector<SZoneBox> ComputeZoneBoxes() const;

    void SetAutofit(bool autofit) { m_autofit = autofit; }
    [[nodiscard]] EZoneGraph WeightGraph() const;
    [[nodiscard]] std::vector<int> ZoneWeights() const;

private:
    EGraphKind m_kind;
    CLgvEnvironment& m_env;
    int m_maxZones;
    bool m_autofit = false;
    QRect m_clientRect;
    std::vector<SZoneBox> m_boxes;
};

} // namespace rlx::ui
