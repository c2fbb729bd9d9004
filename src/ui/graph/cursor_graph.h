#pragma once

#include "ui/graph/graph.h"
#include "ui/graph/table.h"
#include "ui/graph/trace_cells.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rlx {
class CLgvRun;
}

namespace rlx::ui {

inline constexpr std::string_view kChanColumn = "Chan";
inline constexpr std::string_view kTitleRow = "Title";
// The frame never makes the readout's pane narrower than this.
inline constexpr int kMinimumPaneWidth = 20;

// The size of the digit "0" in the channel font, which every size of the readout follows.
struct SDigitSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] SDigitSize DigitSize(const QFont& font);
// "Chan" 15 digits and 3 pixels wide, every further column 8 2/3 digits and a pixel, rows a digit
// and a pixel high.
[[nodiscard]] STableMetrics ReadoutMetrics(SDigitSize digit);
// The width a zone of this many columns ("Chan" included) needs, with 3 pixels to spare; 0 for a
// zone without columns.
[[nodiscard]] int ZoneMinimumWidth(SDigitSize digit, int columns);

// The colours a channel's reading is written in: its trace colour, and the ghost colour while its
// logfile stands behind another.
struct STraceColors {
    QColor trace;
    QColor ghost;
};

// One zone of the readout: a table with a row per channel ("Title" above them in zone 1), the
// channel names in column "Chan" and one column of readings per logfile.
class CCursorZone final : public CTable, public CZone {
public:
    CCursorZone(int number, int startWeight) : CZone(number, startWeight) {}

    [[nodiscard]] bool HoldsTraces() const override;
    [[nodiscard]] bool HoldsTimeTrace() const override;
    [[nodiscard]] bool HoldsChannel(const CLgvChannel& channel) const override;
    void RemoveLogfile(const CLgvLogfile& logfile) override;

    // The channel's row (made with its name button when new) gets a reading in the logfile's column, and
    // with a reference marker its readings at the marker and of the change beside it; zone 1 also heads the
    // columns.
    void AddTrace(CLgvChannel& channel, CLgvLogfile& logfile, const std::string& column, const STraceColors& colors,
                  bool withReference);
    // Adds, or takes away, the readings at the reference marker and of the change beside every reading at
    // the cursor; columnOf names the column of a logfile's readings.
    void ShowReference(bool show, const std::function<std::string(const CLgvRun&)>& columnOf);
    // The height that shows every row.
    [[nodiscard]] int FitHeight(const STableMetrics& metrics) const;

private:
    void AddHeading(std::string_view column, CLgvLogfile* logfile);
    // The readings at the marker and of the change beside the reading at the cursor in the column.
    void AddReferenceReadings(const CGraphTraceWnd& atCursor, const std::string& column);
    // Rows named by a button of the logfile's channel pass their button to another logfile's
    // channel in the same row, so that the row keeps a name when that logfile goes.
    void HandOverButtons(const CLgvLogfile& logfile);
};

// The columns a reference marker adds beside a logfile's readings: the readings at the marker and their
// change from there to the cursor.
[[nodiscard]] std::string ReferenceColumn(std::string_view column, EReading reading);

// The readout graph: the zones of the readout, the value column of each logfile (and, while a reference
// marker is set, its two columns of the marker), and the layout of the tables in their zones.
class CLgvCursorGraph final : public CLgvGraph {
public:
    explicit CLgvCursorGraph(CLgvEnvironment& env);

    // The logfile's readings get a column named after proposedName, with a letter counter when
    // another logfile has that name already. Its name.
    const std::string& AddLogfile(const CLgvLogfile& logfile, std::string_view proposedName);
    // The logfile must have been added (else it is added under its document's title).
    void AddChannel(CLgvLogfile& logfile, CLgvChannel& channel) override;
    void RemoveLogfile(const CLgvLogfile& logfile) override;
    // The column that holds the logfile's readings; "" for a logfile not added.
    [[nodiscard]] std::string ColumnName(const CLgvLogfile& logfile) const;

    // Switches autofit; true when it changed (the caller repaints).
    bool ChangeAutofit(bool on);

    // The time whose readings the value cells show.
    void SetCursor(std::int64_t ticks) { m_cursor = ticks; }
    // The reference marker's time, or none: the readout shows or drops the marker's columns.
    void SetReference(std::optional<std::int64_t> ticks);
    const std::optional<std::int64_t>& Reference() const { return m_reference; }
    // Lays the zones and their tables out in the client rectangle.
    void LayOut();
    void Paint(QPainter& painter, const QRect& area) override;

    [[nodiscard]] int ZoneCount() const override { return static_cast<int>(m_zones.size()); }
    [[nodiscard]] CZone& ZoneAt(int position) override { return CursorZone(position); }
    [[nodiscard]] CCursorZone& CursorZone(int position) const;

    // What the last layout found; the widest zone's minimum width.
    [[nodiscard]] int TableWidth() const;
    // The cell under a point of a shown zone; null elsewhere.
    [[nodiscard]] CTableCel* CellAt(const QPoint& point) const;
    // Where the readings of the shown zones lie, for updates that change only them.
    [[nodiscard]] std::vector<QRect> ValueCellRects() const;
    // The zone whose rectangle holds the point; null between zones.
    [[nodiscard]] CCursorZone* ZoneAtPoint(const QPoint& point) const;

protected:
    void AppendZone(int number, int startWeight) override;
    // With autofit on, a zone that holds traces is exactly as tall as its rows.
    [[nodiscard]] std::vector<SZoneBox> ComputeZoneBoxes() const override;

private:
    [[nodiscard]] SCellPaint CellPaint() const;
    [[nodiscard]] STraceColors ColorsOf(const CChannelDisplayProps& record) const;
    // "Chan" and then each logfile's column, in the order the logfiles came, each followed by the columns
    // of the reference marker while one is set.
    [[nodiscard]] std::vector<std::string> ColumnOrder() const;
    // The column of the readings of the run a channel belongs to.
    [[nodiscard]] std::string ColumnOfRun(const CLgvRun& run) const;

    std::vector<std::unique_ptr<CCursorZone>> m_zones;
    std::vector<std::pair<const CLgvLogfile*, std::string>> m_logfileColumns;
    std::int64_t m_cursor = 0;
    std::optional<std::int64_t> m_reference;
    QFont m_font;
    SDigitSize m_digit;
};

} // namespace rlx::ui
