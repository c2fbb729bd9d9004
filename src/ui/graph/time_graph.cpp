/*
 * Drives a time graph: a stack of zones, each holding traces of logfile channels, drawn against
 * one shared time view (start, width, cursor) inside the time range spanned by all added logfiles.
 * Zoom, wheel and drag commands compute a requested view and pass it through Navigate, which hands
 * it with the range and logfiles to SetViewAndCursor. The view is stored only when a hint comes
 * back, and the hint tells the caller what to redraw. Render lays out zones and plot columns and
 * paints everything into an image, and RenderScrolled reuses that image by shifting pixels and
 * repainting the uncovered strip. The cursor, drag band, time-row wedges and reference marker are
 * painted over the image by PaintOverlay. Zero-set, truncate and restore act on the front logfile
 * after the prompter confirms.
 */
#include "ui/graph/time_graph.h"

#include "channels/channel.h"
#include "channels/display_props.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "logfile/doc_link.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace rlx::ui {

namespace {

// SetViewAndCursor takes the logfiles as pointers to const, so the list is copied into that form
// for each navigation.
std::vector<const CLgvLogfile*> ConstLogfiles(const std::vector<CLgvLogfile*>& logfiles)
{
    return {logfiles.begin(), logfiles.end()};
}

// Moves the pixels of columns left .. right of every row by shift columns (positive: to the left, as
// when the view moves to later times); the columns left behind keep what they held.
void ShiftColumns(QImage& image, int left, int right, int shift)
{
    // Example: columns 10..109 shifted by 5 move 95 columns, from 15 to 10; a shift of -5 moves
    // them from 10 to 15. The source and destination overlap, so memmove is needed; the byte count
    // per pixel comes from the image depth.
    const int width = right - left + 1 - std::abs(shift);
    if (width <= 0)
        return;
    const int from = shift > 0 ? left + shift : left;
    const int to = shift > 0 ? left : left - shift;
    const int pixelBytes = image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        std::memmove(line + to * pixelBytes, line + from * pixelBytes, static_cast<std::size_t>(width * pixelBytes));
    }
}

} // namespace

CLgvTimeGraph::CLgvTimeGraph(CLgvEnvironment& env, double pixelScale)
    : CLgvGraph(EGraphKind::Time, env), m_style{env.switches.blackBackground != 0, ReadGhostPercent(env.settings),
                                                pixelScale},
      m_palette(MakeGraphPalette(m_style.blackBackground)),
      m_scaleFont(PresetFont(env.settings, ESizePreset::ScaleFont, pixelScale)),
      m_letterHeight(std::max(QFontMetrics(m_scaleFont).height(), 1))
{
}

bool CLgvTimeGraph::AddLogfile(CLgvLogfile& logfile)
{
    // A logfile already present is refused, and the range and view stay unchanged.
    if (std::find(m_logfiles.begin(), m_logfiles.end(), &logfile) != m_logfiles.end())
        return false;
    const bool first = m_logfiles.empty();
    m_logfiles.push_back(&logfile);
    // The range widens to cover this logfile from unit 0 to its run length, and a negative run
    // length counts as 0.
    m_range.earliest = std::min(m_range.earliest, logfile.UnitsToTicks(0));
    m_range.latest = std::max(m_range.latest, logfile.UnitsToTicks(std::max(logfile.GetRunLength(), 0)));
    // Only the first logfile sets the view: the whole range, with the cursor at time 0 pulled into
    // range. A range of 50..900 puts it at 50.
    if (first)
        m_view = {m_range.earliest, m_range.Span(), std::clamp<std::int64_t>(0, m_range.earliest, m_range.latest)};
    return true;
}

void CLgvTimeGraph::AddChannel(CLgvLogfile& logfile, CLgvChannel& channel)
{
    AddLogfile(logfile);
    // A channel already in a zone gets no second trace; ZoneOfChannel returns 0 for none.
    if (ZoneOfChannel(channel) != 0)
        return;
    CChannelDisplayProps record;
    ResolveChannelProperties(record, &channel, Environment(), logfile.GetSensorPlacement());
    CZone* zone = PlaceChannel(record, channel.GetSampleType() == SAMP_TIME, channel.GetTypeKey());
    if (!zone)
        return;
    record.zone = zone->Number();
    // Zone numbers count from 1 and index m_zones as number - 1, so zone n has to sit at index n -
    // 1.
    m_zones[static_cast<std::size_t>(zone->Number() - 1)]->AddTrace(
        std::make_unique<CGraphTrace>(logfile, channel, record, m_style));
}

void CLgvTimeGraph::AppendZone(int number, int startWeight)
{
    m_zones.push_back(std::make_unique<CTimeZone>(number, startWeight));
}

void CLgvTimeGraph::RemoveLogfile(const CLgvLogfile& logfile)
{
    // The front logfile can change here, because it is looked up from m_logfiles on every call.
    CLgvGraph::RemoveLogfile(logfile);
    std::erase(m_logfiles, &logfile);
}

void CLgvTimeGraph::AdoptPyramids(const CLgvLogfile& logfile, const CTracePyramidSet& pyramids)
{
    for (const auto& zone : m_zones) {
        for (const auto& trace : zone->Traces()) {
            // Only this logfile's traces are touched, each getting the pyramid found for its own
            // channel.
            if (&trace->Logfile() == &logfile)
                trace->AdoptPyramid(pyramids.Find(trace->Channel()));
        }
    }
}

std::vector<CLgvChannel*> CLgvTimeGraph::ZoneChannels() const
{
    std::vector<CLgvChannel*> channels;
    for (const auto& zone : m_zones) {
        for (const auto& trace : zone->Traces())
            channels.push_back(&trace->Channel());
    }
    return channels;
}

CLgvLogfile* CLgvTimeGraph::FrontLogfile() const
{
    // The front is the most recently added logfile that is not a background one. When all are
    // background it is the first added, and when there are none it is null.
    const auto front = std::find_if(m_logfiles.rbegin(), m_logfiles.rend(),
                                    [](const CLgvLogfile* logfile) { return !logfile->IsBackground(); });
    if (front != m_logfiles.rend())
        return *front;
    return m_logfiles.empty() ? nullptr : m_logfiles.front();
}

void CLgvTimeGraph::ChannelChanged(const CLgvChannel& channel)
{
    for (const auto& zone : m_zones) {
        // Every zone is searched, so each zone holding a trace of the channel restyles it.
        CGraphTrace* trace = zone->FindTrace(channel);
        if (!trace)
            continue;
        CChannelDisplayProps record;
        ResolveChannelProperties(record, &trace->Channel(), Environment(), trace->Logfile().GetSensorPlacement());
        record.zone = zone->Number();
        trace->Restyle(record, m_style);
    }
}

std::optional<EUpdateHint> CLgvTimeGraph::Apply(const SViewChange& change)
{
    // Without a hint the requested view is dropped, and the current one stays.
    if (change.hint)
        m_view = change.view;
    return change.hint;
}

std::optional<EUpdateHint> CLgvTimeGraph::Navigate(const STimeView& requested)
{
    return Apply(SetViewAndCursor(m_view, m_range, ConstLogfiles(m_logfiles), requested));
}

std::optional<EUpdateHint> CLgvTimeGraph::Zoom(ECommand command)
{
    switch (command) {
    case ECommand::ZoomIn:
        return Navigate(ZoomIn(m_view));
    case ECommand::ZoomOut:
        return Navigate(ZoomOut(m_view, m_range));
    case ECommand::ZoomWholeRun:
        return Navigate(ZoomWholeRun(m_view, m_range));
    case ECommand::AutoZoom:
        // AutoZoom fits the front logfile, so without one nothing changes.
        if (const CLgvLogfile* front = FrontLogfile())
            return Navigate(AutoZoom(*front, m_range));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<EUpdateHint> CLgvTimeGraph::Wheel(int notches, bool zoom, int x)
{
    if (notches == 0)
        return std::nullopt;
    if (zoom)
        return Navigate(ZoomAbout(m_view, m_range, TimeAtColumn(m_view, m_plot, x), notches > 0));
    // Turning the wheel away from the user goes back in time.
    return Navigate(ScrollByNotches(m_view, -notches));
}

std::optional<EUpdateHint> CLgvTimeGraph::BeginDrag(int x)
{
    // A press outside the plot columns starts no drag.
    if (x < m_plot.left || x > m_plot.right)
        return std::nullopt;
    m_dragging = true;
    m_dragAnchor = TimeAtColumn(m_view, m_plot, x);
    // When navigation reports no change, CursorMoved is still returned, so a press always leads to
    // a repaint of the overlay.
    return Navigate({0, 0, m_dragAnchor}).value_or(EUpdateHint::CursorMoved);
}

std::optional<EUpdateHint> CLgvTimeGraph::DragTo(int x)
{
    if (!m_dragging)
        return std::nullopt;
    return Navigate({0, 0, TimeAtColumn(m_view, m_plot, x)});
}

std::optional<EUpdateHint> CLgvTimeGraph::EndDrag(int x)
{
    if (!m_dragging)
        return std::nullopt;
    m_dragging = false;
    // The anchor can have scrolled out of the plot during the drag, so its column is taken without
    // clamping.
    const int anchorColumn = UnclampedColumnOfTime(m_view, m_plot, m_dragAnchor);
    // Without a change of view or cursor the rubber band still has to go.
    return Navigate(DragResult(m_view, m_plot, anchorColumn, x)).value_or(EUpdateHint::CursorMoved);
}

std::int64_t CLgvTimeGraph::ReferenceTimeAt(int x) const
{
    // The first unit of the front logfile the column shows.
    const std::int64_t t = TimeAtColumn(m_view, m_plot, x);
    const CLgvLogfile* front = FrontLogfile();
    return front != nullptr ? front->UnitsToTicks(front->TicksToUnits(t)) : t;
}

std::string CLgvTimeGraph::RunAndLogfileText() const
{
    const CLgvLogfile* front = FrontLogfile();
    // Callers check FrontLogfile first, and this dereferences it without a check.
    const std::string path = front->GetDocument() ? front->GetDocument()->GetPath() : std::string();
    return Sprintf("run %d, logfile %s", front->GetCurrentSession(), path.c_str());
}

std::optional<EUpdateHint> CLgvTimeGraph::ZeroSet()
{
    if (!FrontLogfile())
        return std::nullopt;
    const EAnswer answer = Environment().prompter.Ask(
        "Do you want to move the zero time point\nto the current data cursor position for\n" + RunAndLogfileText(),
        "Zero Set", EButtons::OkCancel, EAnswer::Ok);
    if (answer != EAnswer::Ok)
        return std::nullopt;
    return ShiftZeroToTime(m_view.cursor);
}

std::optional<EUpdateHint> CLgvTimeGraph::ShiftZeroToTime(std::int64_t t)
{
    CLgvLogfile* front = FrontLogfile();
    if (!front)
        return std::nullopt;
    // The zero moves in memory even when the logfile could not store it, which was told.
    (void)front->SetZero(t);
    // Times are taken relative to t. With a view start of 500 and t at 200, the start becomes 300,
    // and the cursor, which ZeroSet placed at t, becomes 0.
    ShiftTimes(t);
    return EUpdateHint::FullRedraw;
}

void CLgvTimeGraph::ShiftTimes(std::int64_t t)
{
    m_view.start -= t;
    m_range.earliest -= t;
    m_range.latest -= t;
    m_view.cursor = 0;
}

std::optional<EUpdateHint> CLgvTimeGraph::Truncate()
{
    CLgvLogfile* front = FrontLogfile();
    if (!front)
        return std::nullopt;
    const EAnswer answer = Environment().prompter.Ask(
        "Do you want to truncate the remainder of\nthe logfile after the current data cursor\nposition?  This will "
        "speed up the program,\nand the remainder of the logfile can be\nrestored later with no information lost.\n" +
            RunAndLogfileText(),
        "Truncate Logfile", EButtons::OkCancel, EAnswer::Ok);
    if (answer != EAnswer::Ok)
        return std::nullopt;
    // The graph is drawn again either way; a logfile that could not truncate has said why.
    (void)front->Truncate(m_view.cursor);
    // Every trace in every zone drops its pyramid, not only those of the front logfile, and is
    // rebuilt from the shortened data.
    for (const auto& zone : m_zones) {
        for (const auto& trace : zone->Traces())
            trace->InvalidatePyramid();
    }
    return EUpdateHint::FullRedraw;
}

std::optional<EUpdateHint> CLgvTimeGraph::RestoreTruncated()
{
    CLgvLogfile* front = FrontLogfile();
    if (!front)
        return std::nullopt;
    const EAnswer answer = Environment().prompter.Ask(
        "Do you want to restore the remainder of\nthis logfile that may have been truncated?\n" + RunAndLogfileText(),
        "Restore Truncated Logfile", EButtons::OkCancel, EAnswer::Ok);
    if (answer != EAnswer::Ok)
        return std::nullopt;
    (void)front->RestoreTruncated();
    for (const auto& zone : m_zones) {
        for (const auto& trace : zone->Traces())
            trace->InvalidatePyramid();
    }
    return EUpdateHint::FullRedraw;
}

void CLgvTimeGraph::TemporaryShift()
{
    CLgvLogfile* front = FrontLogfile();
    if (!front)
        return;
    Environment().prompter.Message(
        "The Shift Logfile feature is UNDER CONSTRUCTION.  Try it, then do a View/Refresh to see the effect.",
        "Lgvgtime", EIcon::Information);
    // Here no update hint is returned; the effect shows only after a refresh, as the message says.
    front->ShiftAlignment(m_view.cursor);
}

bool CLgvTimeGraph::AutomaticScale(int position)
{
    // Positions count zones from 1. An out-of-range position, or a zone without scale commands,
    // gets an explanation instead of a change.
    if (position < 1 || position > ZoneCount() || !TimeZone(position).OffersScaleCommands()) {
        Environment().prompter.Message(
            "It's not appropriate to set the scale for this zone,\nso it's always automatic anyway!", "OnAutoScale");
        return false;
    }
    // The success of writing the zone record is not checked.
    static_cast<void>(WriteAutomaticScale(Environment(), TimeZone(position).Number()));
    return true;
}

std::optional<SScaleChoice> CLgvTimeGraph::ScaleChoiceOf(int position)
{
    if (position < 1 || position > ZoneCount() || !TimeZone(position).OffersScaleCommands()) {
        Environment().prompter.Message("It's not appropriate to set the scale for this zone", "OnSetScale");
        return std::nullopt;
    }
    const SZoneRecord record = ReadZoneRecord(Environment().settings, TimeZone(position).Number());
    // A nonzero automatic field means automatic scaling.
    return SScaleChoice{record.automatic != 0, record.minscale, record.maxscale};
}

void CLgvTimeGraph::ApplyScaleChoice(int position, const SScaleChoice& choice)
{
    if (position < 1 || position > ZoneCount())
        return;
    const int zone = TimeZone(position).Number();
    // Positions outside the zones are ignored silently. The fixed limits are narrowed to long for
    // the stored record.
    static_cast<void>(choice.automatic ? WriteAutomaticScale(Environment(), zone)
                                       : WriteFixedScale(Environment(), zone, static_cast<long>(choice.minscale),
                                                         static_cast<long>(choice.maxscale)));
}

bool CLgvTimeGraph::SetScaleToChannel(const CLgvChannel& channel)
{
    const int zone = ZoneOfChannel(channel);
    if (zone == 0)
        return false;
    const bool filtered = channel.UsesFiltered();
    // The extremes follow whichever data the channel shows, filtered or raw.
    const SValueSpan values{filtered ? channel.GetFilteredMin() : channel.GetRawMin(),
                            filtered ? channel.GetFilteredMax() : channel.GetRawMax()};
    // A channel without samples has no extremes to fit.
    if (!values.HasData())
        return false;
    const SValueSpan span = ScaleToChannelSpan(values);
    static_cast<void>(WriteFixedScale(Environment(), zone, static_cast<long>(span.min), static_cast<long>(span.max)));
    return true;
}

void CLgvTimeGraph::ShowChannelScale(const CLgvChannel& channel)
{
    for (const auto& zone : m_zones) {
        if (CGraphTrace* trace = zone->FindTrace(channel))
            zone->ShowScaleOf(trace);
    }
}

void CLgvTimeGraph::HighlightChannel(const CLgvChannel& channel, bool pressed)
{
    for (const auto& zone : m_zones) {
        CGraphTrace* trace = zone->FindTrace(channel);
        // Only integer-sampled traces can be highlighted.
        if (!trace || trace->SampleType() != SAMP_INT)
            continue;
        // A press highlights the trace and cancels any pending release. A release only marks the
        // release as pending, so that RenderHighlight can repaint the zone and clear both flags.
        if (pressed) {
            trace->highlighted = true;
            trace->releasePending = false;
        } else if (trace->highlighted) {
            trace->releasePending = true;
        }
    }
}

bool CLgvTimeGraph::HighlightTick()
{
    // The countdown runs 19 down to 0 and wraps to 19, a cycle of 20 ticks, and the reversed flag
    // flips on every tick. The result is true while any trace stays highlighted without a release
    // pending.
    m_highlight.countdown = m_highlight.countdown == 0 ? 19 : m_highlight.countdown - 1;
    m_highlight.reversed = !m_highlight.reversed;
    bool continues = false;
    for (const auto& zone : m_zones) {
        for (const auto& trace : zone->Traces())
            continues = continues || (trace->highlighted && !trace->releasePending);
    }
    return continues;
}

void CLgvTimeGraph::RenderHighlight(QImage& image)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    const SZonePaint context = PaintContext();
    for (const auto& zone : m_zones) {
        // A zone whose highlight was just released is repainted across its whole width to wipe the
        // flashing, and gets no highlight painting on that tick.
        bool released = false;
        for (const auto& trace : zone->Traces()) {
            if (trace->highlighted && trace->releasePending) {
                trace->highlighted = false;
                trace->releasePending = false;
                released = true;
            }
        }
        if (released) {
            zone->Paint(painter, context, zone->Rect().left(), zone->Rect().right());
            continue;
        }
        for (const auto& trace : zone->Traces()) {
            if (trace->highlighted && trace->IsDrawn())
                zone->PaintHighlight(painter, context, *trace, m_highlight);
        }
    }
}

SZonePaint CLgvTimeGraph::PaintContext() const
{
    SZonePaint context;
    context.view = m_view;
    context.palette = m_palette;
    context.scaleFont = m_scaleFont;
    context.letterHeight = m_letterHeight;
    // A pen width of 0 draws one-pixel cosmetic lines. The dotted grid's {1, 1} pattern starts at
    // m_dotPhase, so that dots on shifted columns stay in step with freshly painted ones.
    context.solidGrid = QPen(m_palette.grid, 0);
    context.dottedGrid = QPen(m_palette.grid, 0, Qt::CustomDashLine);
    context.dottedGrid.setDashPattern({1, 1});
    context.dottedGrid.setDashOffset(m_dotPhase);
    // Axis text is near-white on a black background and black otherwise.
    context.axisText = m_style.blackBackground ? QColor(240, 240, 240) : m_palette.black;
    context.lineStamps = m_lineStamps.get();
    return context;
}

void CLgvTimeGraph::LayOut(const QSize& size)
{
    SetClientRect(QRect(QPoint(0, 0), size));
    LayOutZones();
    const QFontMetrics metrics(m_scaleFont);
    int scaleColumnWidth = 0;
    for (const auto& zone : m_zones) {
        // Each zone's scale has to be prepared before its width is measured. All zones then get
        // the widest scale column, so their plots start at the same x.
        zone->PrepareScale(ReadZoneRecord(Environment().settings, zone->Number()), MaxZones());
        scaleColumnWidth = std::max(scaleColumnWidth, zone->ScaleColumnWidth(metrics));
    }
    for (const auto& zone : m_zones)
        zone->LayOutContent(scaleColumnWidth, m_letterHeight);
    const int right = size.width() - 1;
    // The plot starts after the scale column and keeps at least two columns when the image is 2 or
    // more wide. An 800-wide image with a 60-wide scale gives plot columns 60..799.
    m_plot = {std::clamp(scaleColumnWidth, 0, std::max(right - 1, 0)), right};
}

void CLgvTimeGraph::Render(QImage& image)
{
    if (image.isNull())
        return;
    LayOut(image.size());
    // The background is filled first, because zones paint over it and do not clear their own
    // areas.
    image.fill(m_palette.background);
    QPainter painter(&image);
    const SZonePaint context = PaintContext();
    for (const auto& zone : m_zones)
        zone->Paint(painter, context, 0, image.width() - 1);
    PaintSeparators(painter, m_palette);
}

void CLgvTimeGraph::RenderColumns(QImage& image, int firstColumn, int lastColumn)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    const SZonePaint context = PaintContext();
    for (const auto& zone : m_zones) {
        // Repainting is limited to the requested columns within the plot.
        zone->Paint(painter, context, std::max(firstColumn, m_plot.left), std::min(lastColumn, m_plot.right));
        // A time label stands left of its grid line: one whose line lies in the strip reaches into the
        // copied columns, and one whose line scrolled out of the plot leaves its copied part behind.
        zone->PaintTimeRows(painter, context);
    }
    PaintSeparators(painter, m_palette);
}

bool CLgvTimeGraph::RenderScrolled(QImage& image, const STimeView& previous)
{
    // A size change or a change of view width (a zoom) makes the old pixels useless; false tells
    // the caller to Render the whole image instead.
    if (image.isNull() || image.size() != ClientRect().size() || previous.width != m_view.width)
        return false;
    const int shift = ScrolledColumns(previous, m_view, m_plot);
    const int plotWidth = m_plot.right - m_plot.left + 1;
    // A shift as wide as the plot leaves nothing to reuse.
    if (std::abs(shift) >= plotWidth)
        return false;
    ShiftColumns(image, m_plot.left, m_plot.right, shift);
    // The phase stays 0 or 1 even for negative shifts: phase 0 with a shift of -3 gives (-1 + 2) %
    // 2 = 1.
    m_dotPhase = ((m_dotPhase + shift) % 2 + 2) % 2;
    // With plot 60..799, a shift of 10 (to later times) repaints 790..799, and a shift of -10
    // repaints 60..69.
    if (shift > 0)
        RenderColumns(image, m_plot.right - shift + 1, m_plot.right);
    else if (shift < 0)
        RenderColumns(image, m_plot.left, m_plot.left - shift - 1);
    return true;
}

void CLgvTimeGraph::AddInvertedRects(std::vector<QRect>& rects) const
{
    if (m_plot.right <= m_plot.left)
        return;
    // When one logfile unit spans several columns, the columns between the previous unit's column
    // and the cursor are inverted as a band. With the previous unit at 100 and the cursor at 104,
    // the band covers 101..103.
    const int cursor = ColumnOfTime(m_view, m_plot, m_view.cursor);
    std::optional<int> bandFrom;
    if (const CLgvLogfile* front = FrontLogfile()) {
        const std::int32_t units = front->TicksToUnits(m_view.cursor);
        if (units > 0) {
            const int before = ColumnOfTime(m_view, m_plot, front->UnitsToTicks(units - 1));
            if (cursor - before > 1)
                bandFrom = before + 1;
        }
    }
    std::optional<std::pair<int, int>> rubberBand;
    // The cursor column has its own rectangle, so the rubber band stops beside it: an anchor at 50
    // with the cursor at 60 gives 50..59.
    if (m_dragging) {
        const int anchor = ColumnOfTime(m_view, m_plot, m_dragAnchor);
        if (anchor < cursor)
            rubberBand = std::pair{anchor, cursor - 1};
        else if (anchor > cursor)
            rubberBand = std::pair{cursor + 1, anchor};
    }
    for (const auto& zone : m_zones) {
        const QRect& rect = zone->Rect();
        if (rect.isEmpty())
            continue;
        rects.push_back(QRect(cursor, rect.top(), 1, rect.height()));
        if (bandFrom)
            rects.push_back(QRect(*bandFrom, rect.top(), cursor - *bandFrom, rect.height()));
        if (rubberBand)
            rects.push_back(
                QRect(rubberBand->first, rect.top(), rubberBand->second - rubberBand->first + 1, rect.height()));
        for (const QRect& row : zone->Content().timeRows) {
            // Each time row gets a wedge that widens upward from the cursor: the bottom line has
            // reach 0 and draws nothing, the next covers cursor-1..cursor, and so on, clipped to
            // the plot.
            for (int y = row.bottom(); y >= row.top(); --y) {
                const int reach = row.bottom() - y;
                const int left = std::max(cursor - reach, m_plot.left);
                const int right = std::min(cursor + reach - 1, m_plot.right);
                if (right >= left)
                    rects.push_back(QRect(left, y, right - left + 1, 1));
            }
        }
    }
}

QRect CLgvTimeGraph::ReferenceRect() const
{
    // The marker spans from the top of the first zone to the bottom of the last. It is shown only
    // while its column lies inside the plot, so the column is taken unclamped.
    if (!m_reference || m_zones.empty() || m_plot.right <= m_plot.left)
        return {};
    const int x = UnclampedColumnOfTime(m_view, m_plot, *m_reference);
    if (x < m_plot.left || x > m_plot.right)
        return {};
    const int top = m_zones.front()->Rect().top();
    const int bottom = m_zones.back()->Rect().bottom();
    return QRect(QPoint(x, top), QPoint(x, bottom));
}

QRect CLgvTimeGraph::OverlayBounds() const
{
    // The reference rectangle is empty when there is no marker, and then only the inverted
    // rectangles make up the bounds.
    std::vector<QRect> rects{ReferenceRect()};
    AddInvertedRects(rects);
    QRect bounds;
    for (const QRect& rect : rects)
        bounds = bounds.united(rect);
    return bounds;
}

void CLgvTimeGraph::PaintOverlay(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setClipRect(area);
    PaintZoneNames(painter, m_palette.grid, m_scaleFont);
    if (const QRect marker = ReferenceRect(); !marker.isEmpty()) {
        // Dashed in a colour of its own, so that it never passes for the inverted cursor.
        QPen pen(m_palette.referenceMarker, std::max(1.0, m_style.pixelScale), Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(marker.topLeft(), marker.bottomLeft());
    }
    std::vector<QRect> rects;
    AddInvertedRects(rects);
    // Each rectangle inverts what lies under it, so that where two meet the picture shows again.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& rect : rects)
        painter.fillRect(rect, Qt::black);
    painter.restore();
}

void CLgvTimeGraph::Paint(QPainter& painter, const QRect& area)
{
    // Each paint renders the graph afresh at the size of the area. The overlay painter is closed
    // in its own scope so that it ends before the image is drawn.
    QImage image(area.size(), QImage::Format_RGB32);
    Render(image);
    {
        QPainter overlay(&image);
        PaintOverlay(overlay, image.rect());
    }
    painter.drawImage(area.topLeft(), image);
}

int CLgvTimeGraph::ZonePositionAt(QPoint point) const
{
    // Positions count from 1, and 0 means the point lies in no zone.
    for (int position = 1; position <= ZoneCount(); ++position) {
        if (TimeZone(position).Rect().contains(point))
            return position;
    }
    return 0;
}

bool CLgvTimeGraph::IsInPlot(QPoint point) const
{
    const int position = ZonePositionAt(point);
    // A zone that draws no content has no plot, even between the plot columns.
    return position != 0 && TimeZone(position).Content().drawsContent && point.x() >= m_plot.left &&
           point.x() <= m_plot.right;
}

std::vector<std::string> CLgvTimeGraph::TipLines(QPoint point)
{
    if (!IsInPlot(point))
        return {};
    // Outside the plot there is no tip.
    return TimeZone(ZonePositionAt(point)).TipLines(m_view, point, TimeAtColumn(m_view, m_plot, point.x()));
}

} // namespace rlx::ui
