/*
 * Sizes and fills the cursor readout, with every width and height following the size of the digit
 * "0" in the channel font. CLgvCursorGraph gives each logfile a value column and places each
 * channel's readings in the table of a CCursorZone. While a reference marker is set, it adds two
 * columns beside each logfile's column. Rows are keyed by channel name and columns by column name,
 * and only zone 1 carries the "Title" row. LayOut re-reads the font and lays every zone out again
 * on each paint, and CellAt and ValueCellRects use the rectangles of that last layout.
 */
#include "ui/graph/cursor_graph.h"

#include "channels/channel.h"
#include "channels/display_props.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/graph_settings.h"
#include "core/ini_file.h"
#include "core/sample.h"
#include "logfile/doc_link.h"
#include "logfile/logfile.h"
#include "ui/graph/column_names.h"
#include "ui/graph/graph_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace rlx::ui {

namespace {

// Every further column is 8 2/3 digits and a pixel wide, in real arithmetic.
double ValueColumnWidth(SDigitSize digit)
{
    // With a digit 9 pixels wide this is 72 + 1 + 6 = 79 pixels.
    return 8.0 * digit.width + 1.0 + digit.width / 1.5;
}

template <class TCell> TCell* CellOf(CTableCel* cell)
{
    // Null when the cell is of another type; every caller tests for null before use.
    return dynamic_cast<TCell*>(cell);
}

template <class TCell> const TCell* CellOf(const CTableCel* cell)
{
    return dynamic_cast<const TCell*>(cell);
}

} // namespace

SDigitSize DigitSize(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The width is the advance of "0" and the height is the font's full line height.
    return {metrics.horizontalAdvance(QLatin1Char('0')), metrics.height()};
}

STableMetrics ReadoutMetrics(SDigitSize digit)
{
    // For a 9 by 16 digit, "Chan" is 138 pixels wide, each further column 79 and each row 17.
    return {15 * digit.width + 3, static_cast<int>(ValueColumnWidth(digit)), digit.height + 1};
}

int ZoneMinimumWidth(SDigitSize digit, int columns)
{
    // A zone without cells needs no width, so it never widens the pane.
    if (columns <= 0)
        return 0;
    // The fractional column width is truncated only after multiplying: 3 columns of a 9-pixel
    // digit give 158 + 138 + 3 = 299.
    return static_cast<int>(ValueColumnWidth(digit) * (columns - 1)) + 15 * digit.width + 3 + 3;
}

// ---- CCursorZone -----------------------------------------------------------------------------------

bool CCursorZone::HoldsTraces() const
{
    // Only value cells count, so a zone holding just headings or name buttons is treated as empty.
    return std::any_of(Cells().begin(), Cells().end(),
                       [](const auto& cell) { return cell->Kind() == CTableCel::EKind::Value; });
}

bool CCursorZone::HoldsTimeTrace() const
{
    return std::any_of(Cells().begin(), Cells().end(), [](const auto& cell) {
        const auto* reading = CellOf<CGraphTraceWnd>(cell.get());
        return reading != nullptr && reading->Channel().GetSampleType() == SAMP_TIME;
    });
}

bool CCursorZone::HoldsChannel(const CLgvChannel& channel) const
{
    return std::any_of(Cells().begin(), Cells().end(), [&channel](const auto& cell) {
        const auto* reading = CellOf<CGraphTraceWnd>(cell.get());
        // Matches the very channel object, so a same-named channel of another logfile does not
        // count.
        return reading != nullptr && &reading->Channel() == &channel;
    });
}

void CCursorZone::AddHeading(std::string_view column, CLgvLogfile* logfile)
{
    // Headings sit in the "Title" row; the "Chan" heading carries no logfile.
    AddCell(std::make_unique<CTraceTitle>(column, logfile), kTitleRow, column);
}

void CCursorZone::AddTrace(CLgvChannel& channel, CLgvLogfile& logfile, const std::string& column,
                           const STraceColors& colors, bool withReference)
{
    // Rows are keyed by channel name, so same-named channels of several logfiles share a row, each
    // in its own column.
    const std::string& row = channel.GetName();
    const bool headsColumns = Number() == 1;
    // Only the channel that first makes the row gets its name button.
    if (FindRow(row) == nullptr) {
        if (headsColumns && FindColumn(kChanColumn) == nullptr)
            AddHeading(kChanColumn, nullptr);
        AddCell(std::make_unique<CTraceButton>(channel, colors.trace), row, kChanColumn);
    }
    // Each column is headed once, and only in zone 1.
    if (headsColumns && FindColumn(column) == nullptr)
        AddHeading(column, &logfile);
    const CGraphTraceWnd& reading =
        AddCell(std::make_unique<CGraphTraceWnd>(channel, colors.trace, colors.ghost), row, column);
    // The caller passes true while a marker is set, so a reading added later still gets its
    // reference neighbours.
    if (withReference)
        AddReferenceReadings(reading, column);
}

void CCursorZone::AddReferenceReadings(const CGraphTraceWnd& atCursor, const std::string& column)
{
    CLgvChannel& channel = atCursor.Channel();
    for (const EReading reading : {EReading::AtReference, EReading::Change}) {
        const std::string referenceColumn = ReferenceColumn(column, reading);
        // Titles of the reference columns also go only into zone 1; the logfile is null when the
        // channel's run is not a CLgvLogfile.
        if (Number() == 1 && FindColumn(referenceColumn) == nullptr)
            AddCell(std::make_unique<CReferenceTitle>(reading, dynamic_cast<CLgvLogfile*>(&channel.GetLogfile())),
                    kTitleRow, referenceColumn);
        AddCell(std::make_unique<CGraphTraceWnd>(channel, atCursor.TraceColor(), atCursor.GhostColor(), reading),
                channel.GetName(), referenceColumn);
    }
}

void CCursorZone::ShowReference(bool show, const std::function<std::string(const CLgvRun&)>& columnOf)
{
    if (!show) {
        // Removes every reading not at the cursor and every reference title; cursor readings,
        // buttons and logfile headings stay.
        RemoveCells([](const CTableCel& cell) {
            const auto* reading = CellOf<CGraphTraceWnd>(&cell);
            return (reading != nullptr && reading->Reading() != EReading::AtCursor) ||
                   CellOf<CReferenceTitle>(&cell) != nullptr;
        });
        return;
    }
    // Cursor readings are gathered first, so that adding reference cells does not change the cells
    // being walked.
    std::vector<const CGraphTraceWnd*> atCursor;
    for (const auto& cell : Cells()) {
        const auto* reading = CellOf<CGraphTraceWnd>(cell.get());
        if (reading != nullptr && reading->Reading() == EReading::AtCursor)
            atCursor.push_back(reading);
    }
    for (const CGraphTraceWnd* reading : atCursor)
        AddReferenceReadings(*reading, columnOf(reading->Channel().GetLogfile()));
}

void CCursorZone::HandOverButtons(const CLgvLogfile& logfile)
{
    struct SHandOver {
        std::string row;
        CGraphTraceWnd* heir;
    };
    // Heirs are collected during the walk over the rows, and buttons are added only after it.
    std::vector<SHandOver> handOvers;
    for (const CTableRow& row : Rows()) {
        const auto button = std::find_if(row.Cells().begin(), row.Cells().end(), [&logfile](CTableCel* cell) {
            const auto* name = CellOf<CTraceButton>(cell);
            return name != nullptr && &name->Channel().GetLogfile() == &logfile;
        });
        if (button == row.Cells().end())
            continue;
        for (CTableCel* cell : row.Cells()) {
            auto* reading = CellOf<CGraphTraceWnd>(cell);
            if (reading != nullptr && &reading->Channel().GetLogfile() != &logfile) {
                handOvers.push_back({row.Name(), reading});
                // The first reading of another logfile in the row's cell order becomes the heir; a
                // row without one gets no new button.
                break;
            }
        }
    }
    for (const SHandOver& handOver : handOvers) {
        // The departing logfile's own button is dropped afterwards by RemoveLogfile.
        AddCell(std::make_unique<CTraceButton>(handOver.heir->Channel(), handOver.heir->TraceColor()), handOver.row,
                kChanColumn);
    }
}

void CCursorZone::RemoveLogfile(const CLgvLogfile& logfile)
{
    // Must come before the removal, which takes away the buttons that the hand-over looks for.
    HandOverButtons(logfile);
    RemoveCells([&logfile](const CTableCel& cell) {
        if (const auto* reading = CellOf<CGraphTraceWnd>(&cell))
            return &reading->Channel().GetLogfile() == &logfile;
        if (const auto* name = CellOf<CTraceButton>(&cell))
            return &name->Channel().GetLogfile() == &logfile;
        const auto* heading = CellOf<CTraceTitle>(&cell);
        return heading != nullptr && heading->Logfile() == &logfile;
    });
    // A zone left without readings is cleared completely, its remaining headings and titles
    // included.
    if (!HoldsTraces())
        RemoveCells([](const CTableCel&) { return true; });
}

int CCursorZone::FitHeight(const STableMetrics& metrics) const
{
    // Every row counts, "Title" included: a title and three channels at 17-pixel rows give 68.
    return static_cast<int>(Rows().size()) * metrics.rowHeight;
}

std::string ReferenceColumn(std::string_view column, EReading reading)
{
    // A separator no document title holds keeps the names apart from the logfiles' columns.
    return std::string(column) + (reading == EReading::Change ? "\x1f"
                                                                "change"
                                                              : "\x1f"
                                                                "reference");
}

// ---- CLgvCursorGraph ---------------------------------------------------------------------------------

CLgvCursorGraph::CLgvCursorGraph(CLgvEnvironment& env) : CLgvGraph(EGraphKind::Cursor, env)
{
    // Autofit starts from the value stored in the settings.
    SetAutofit(ReadAutofit(env.settings));
}

const std::string& CLgvCursorGraph::AddLogfile(const CLgvLogfile& logfile, std::string_view proposedName)
{
    const auto known = std::find_if(m_logfileColumns.begin(), m_logfileColumns.end(),
                                    [&logfile](const auto& entry) { return entry.first == &logfile; });
    if (known != m_logfileColumns.end())
        return known->second;
    std::string name = MakeLogfileColumnName(proposedName, [this](std::string_view candidate) {
        // "Chan" and every other logfile's column count as taken, so a second logfile proposing
        // "A1" becomes "A1b".
        return candidate == kChanColumn ||
               std::any_of(m_logfileColumns.begin(), m_logfileColumns.end(),
                           [candidate](const auto& entry) { return entry.second == candidate; });
    });
    // The returned reference points into m_logfileColumns, so it is valid only until the next
    // logfile is added or removed.
    return m_logfileColumns.emplace_back(&logfile, std::move(name)).second;
}

std::vector<std::string> CLgvCursorGraph::ColumnOrder() const
{
    // "Chan" comes first, then the logfiles in the order they were added.
    std::vector<std::string> order{std::string(kChanColumn)};
    for (const auto& [logfile, column] : m_logfileColumns) {
        order.push_back(column);
        if (m_reference) {
            order.push_back(ReferenceColumn(column, EReading::AtReference));
            order.push_back(ReferenceColumn(column, EReading::Change));
        }
    }
    return order;
}

std::string CLgvCursorGraph::ColumnOfRun(const CLgvRun& run) const
{
    const auto known = std::find_if(m_logfileColumns.begin(), m_logfileColumns.end(), [&run](const auto& entry) {
        // The entry is matched by address, with the logfile seen as a run; the result is "" when
        // the run has no column.
        return static_cast<const CLgvRun*>(entry.first) == &run;
    });
    return known == m_logfileColumns.end() ? std::string() : known->second;
}

void CLgvCursorGraph::SetReference(std::optional<std::int64_t> ticks)
{
    const bool shown = m_reference.has_value();
    m_reference = ticks;
    // Cells change only when the marker appears or goes. A marker that only moves keeps them, and
    // its new time reaches the cells through CellPaint.
    if (shown == ticks.has_value())
        return;
    for (const auto& zone : m_zones)
        zone->ShowReference(ticks.has_value(), [this](const CLgvRun& run) { return ColumnOfRun(run); });
}

std::string CLgvCursorGraph::ColumnName(const CLgvLogfile& logfile) const
{
    const auto known = std::find_if(m_logfileColumns.begin(), m_logfileColumns.end(),
                                    [&logfile](const auto& entry) { return entry.first == &logfile; });
    return known == m_logfileColumns.end() ? std::string() : known->second;
}

STraceColors CLgvCursorGraph::ColorsOf(const CChannelDisplayProps& record) const
{
    const std::uint32_t trace = TraceColor(record, Environment().switches.blackBackground != 0);
    // The trace colour depends on the black-background switch, and the ghost colour is derived
    // from it by the ghost percentage in the settings.
    return {ToQColor(trace), ToQColor(GhostColor(trace, ReadGhostPercent(Environment().settings)))};
}

void CLgvCursorGraph::AddChannel(CLgvLogfile& logfile, CLgvChannel& channel)
{
    const CLgvDocLink* document = logfile.GetDocument();
    // Registers the logfile's column first, so the heading and readings added below can use it.
    const std::string column = AddLogfile(logfile, document != nullptr ? document->GetTitle() : std::string());
    CChannelDisplayProps record;
    ResolveChannelProperties(record, &channel, Environment(), logfile.GetSensorPlacement());
    // PlaceChannel picks the zone from the channel's properties; a null zone leaves the channel
    // out of the readout.
    CZone* zone = PlaceChannel(record, channel.GetSampleType() == SAMP_TIME, logfile.GetTypeKey());
    if (zone == nullptr)
        return;
    // The zone's number doubles as its 1-based position among the zones.
    CursorZone(zone->Number()).AddTrace(channel, logfile, column, ColorsOf(record), m_reference.has_value());
}

void CLgvCursorGraph::RemoveLogfile(const CLgvLogfile& logfile)
{
    CLgvGraph::RemoveLogfile(logfile);
    // Forgetting the column frees its name for a later logfile.
    std::erase_if(m_logfileColumns, [&logfile](const auto& entry) { return entry.first == &logfile; });
}

bool CLgvCursorGraph::ChangeAutofit(bool on)
{
    // Autofit changes only when the settings took the new value.
    if (!WriteAutofit(Environment(), on))
        return false;
    SetAutofit(on);
    return true;
}

CCursorZone& CLgvCursorGraph::CursorZone(int position) const
{
    // Positions are 1-based; at() throws std::out_of_range for 0 or for a position past the last
    // zone.
    return *m_zones.at(static_cast<std::size_t>(position - 1));
}

void CLgvCursorGraph::AppendZone(int number, int startWeight)
{
    // Zones are appended in position order, which CursorZone relies on.
    m_zones.push_back(std::make_unique<CCursorZone>(number, startWeight));
}

std::vector<SZoneBox> CLgvCursorGraph::ComputeZoneBoxes() const
{
    if (!IsAutofit())
        return CLgvGraph::ComputeZoneBoxes();
    // Each zone's fit height as the cumulative boundary it amounts to. The boundary is rounded up,
    // so that the layout's rounding down gives the pixel row back (exact up to 10000 rows).
    const std::int64_t height = ClientRect().height();
    const STableMetrics metrics = ReadoutMetrics(m_digit);
    std::vector<int> weights;
    int zoneTop = 0;
    for (const auto& zone : m_zones) {
        // Empty zones get weight 0; an empty zone 1 still reserves a gap at the top, so the next
        // zone starts below it.
        if (!zone->HoldsTraces()) {
            weights.push_back(0);
            if (zone->Number() == 1)
                zoneTop = kZoneGap; // the first zone keeps its place at the top, empty
            continue;
        }
        // A zone's bottom is capped at the client height, so a taller table is cut off.
        const std::int64_t bottom = std::min<std::int64_t>(zoneTop + zone->FitHeight(metrics), height);
        weights.push_back(
            height > 0 ? static_cast<int>(std::max<std::int64_t>((bottom * kFullWeight + height - 1) / height, 1)) : 0);
        // The next zone starts a gap below this one.
        zoneTop = static_cast<int>(bottom) + kZoneGap;
    }
    return LayoutZones(weights, ClientRect().height());
}

SCellPaint CLgvCursorGraph::CellPaint() const
{
    const bool blackBackground = Environment().switches.blackBackground != 0;
    // Captured once per paint, so every zone paints with the same cursor, reference and colours.
    return {m_font, blackBackground, MakeGraphPalette(blackBackground), m_cursor, m_reference};
}

void CLgvCursorGraph::LayOut()
{
    // Font and digit size are re-read on each layout, so a changed font setting shows on the next
    // paint.
    m_font = PresetFont(Environment().settings, ESizePreset::ChannelFont);
    m_digit = DigitSize(m_font);
    LayOutZones();
    const STableMetrics metrics = ReadoutMetrics(m_digit);
    const std::vector<std::string> columns = ColumnOrder();
    // Every zone is laid out with the same column list and metrics.
    for (const auto& zone : m_zones)
        zone->LayOutTable(zone->Rect().topLeft(), metrics, columns);
}

int CLgvCursorGraph::TableWidth() const
{
    const std::vector<std::string> columns = ColumnOrder();
    int width = 0;
    // Uses m_digit from the last LayOut; before any layout the digit is 0 by 0.
    for (const auto& zone : m_zones)
        width = std::max(width, ZoneMinimumWidth(m_digit, zone->SlotCount(columns)));
    return width;
}

CCursorZone* CLgvCursorGraph::ZoneAtPoint(const QPoint& point) const
{
    const auto found = std::find_if(m_zones.begin(), m_zones.end(),
                                    [&point](const auto& zone) { return zone->Rect().contains(point); });
    return found == m_zones.end() ? nullptr : found->get();
}

CTableCel* CLgvCursorGraph::CellAt(const QPoint& point) const
{
    const CCursorZone* zone = ZoneAtPoint(point);
    // A point outside every zone, such as one on a separator, hits no cell.
    return zone == nullptr ? nullptr : zone->CellAt(point);
}

std::vector<QRect> CLgvCursorGraph::ValueCellRects() const
{
    std::vector<QRect> rects;
    for (const auto& zone : m_zones) {
        for (const auto& cell : zone->Cells()) {
            // Only the part inside the zone is repainted, and a value cell lying wholly outside
            // its zone is skipped.
            const QRect shown = cell->Rect() & zone->Rect();
            if (cell->Kind() == CTableCel::EKind::Value && !shown.isEmpty())
                rects.push_back(shown);
        }
    }
    return rects;
}

void CLgvCursorGraph::Paint(QPainter& painter, const QRect& area)
{
    // The layout is redone before each paint, so hit tests use the rectangles of the last paint.
    LayOut();
    const SCellPaint paint = CellPaint();
    painter.save();
    painter.fillRect(area, paint.palette.background);
    PaintSeparators(painter, paint.palette);
    for (const auto& zone : m_zones) {
        const QRect shown = zone->Rect() & area;
        if (shown.isEmpty())
            continue;
        painter.save();
        // Each zone is clipped to its own visible part, and the clip is undone before the next
        // zone.
        painter.setClipRect(shown);
        zone->PaintCells(painter, paint, shown);
        painter.restore();
    }
    // Zone names are painted last, over the cells.
    PaintZoneNames(painter, paint.palette.grid, PresetFont(Environment().settings, ESizePreset::ScaleFont));
    painter.restore();
}

} // namespace rlx::ui
