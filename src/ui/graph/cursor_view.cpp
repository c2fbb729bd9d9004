/*
 * Shows the cursor readout in a pane and turns mouse actions on it into commands. CLgvVCur owns a
 * CLgvCursorGraph and a list of the logfiles it shows. Before every update and paint it copies the
 * time pane's cursor and reference marker into the graph. Left clicks on name buttons draw, hide
 * or highlight channels, drags on zone separators move zone boundaries, and right clicks open
 * menus. Channel changes are written to the channel's properties and spread through the host to
 * every view, and after each paint the table width is sent to the host so that the frame can size
 * the pane's column.
 */
#include "ui/graph/cursor_view.h"

#include "channels/channel.h"
#include "channels/display_props.h"
#include "core/environment.h"
#include "core/sample.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"
#include "ui/view_host.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace rlx::ui {

namespace {

// Shown whenever the pointer is over any cell of the readout.
constexpr std::string_view kButtonStatus = "Click RIGHT side of button to SHOW/HIDE channel.  Click and HOLD LEFT side "
                                           "of button to highlight it. RIGHT click for menu.";

QAction* AddCheckItem(QMenu& menu, const QString& text, bool checked, std::function<void()> command)
{
    // The action belongs to the menu and goes with it; the command runs when the item is chosen.
    QAction* action = menu.addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    QObject::connect(action, &QAction::triggered, std::move(command));
    return action;
}

// Switches and time axes have no vertical scale to set.
bool HasScale(const CLgvChannel& channel)
{
    const std::int32_t type = channel.GetSampleType();
    // Every other sample type offers "Set Scale to this Channel".
    return type != SAMP_BOOL && type != SAMP_TIME;
}

QAction* RunModally(QMenu& menu, const QPoint& globalPos)
{
    // The default for m_runMenu; RunMenu calls whatever m_runMenu holds.
    return menu.exec(globalPos);
}

} // namespace

CLgvVCur::CLgvVCur(CViewHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_graph(host.Environment()), m_runMenu(RunModally)
{
    // Moves without a pressed button also arrive here, for the resize cursor and the status text.
    setMouseTracking(true);
}

void CLgvVCur::AddLogfile(CLgvLogfile& logfile)
{
    // A logfile is listed once, however many channels it registers.
    if (std::find(m_logfiles.begin(), m_logfiles.end(), &logfile) == m_logfiles.end())
        m_logfiles.push_back(&logfile);
}

void CLgvVCur::RemoveLogfile(CLgvLogfile& logfile)
{
    // The cells of the logfile's channels go: a held button may be one of them.
    if (m_pressedButton != nullptr && &m_pressedButton->Channel().GetLogfile() == &logfile)
        m_pressedButton = nullptr;
    // The time pane's highlight is ended while the channel still exists.
    if (m_highlighted != nullptr && &m_highlighted->GetLogfile() == &logfile)
        EndHighlight();
    std::erase(m_logfiles, &logfile);
    // The graph drops the logfile's cells and column only after the view has let go of them.
    m_graph.RemoveLogfile(logfile);
    update();
}

void CLgvVCur::RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle)
{
    AddLogfile(logfile);
    // The column name is fixed by the logfile's first channel; later short titles are ignored.
    static_cast<void>(m_graph.AddLogfile(logfile, shortTitle));
    m_graph.AddChannel(logfile, channel);
    update();
}

void CLgvVCur::OnUpdate(EUpdateHint hint)
{
    // Cursor and marker are taken over first, so even partial repaints show the current time.
    FollowTimePane();
    switch (hint) {
    case EUpdateHint::CursorMoved:
    case EUpdateHint::Scrolled:
    case EUpdateHint::FullRedraw:
    case EUpdateHint::HighlightTick:
        // These hints change only readings, so only the value cells are repainted; Everything
        // repaints the whole pane.
        for (const QRect& reading : m_graph.ValueCellRects())
            update(reading);
        return;
    case EUpdateHint::Everything:
        break;
    }
    update();
}

bool CLgvVCur::OnKeyRelease(const QKeyEvent& /*event*/)
{
    // The readout takes no keys, so the frame offers each key to the next pane.
    return false;
}

void CLgvVCur::FollowTimePane()
{
    const CTimePane* time = m_host.TimePane();
    // Without a time pane the readout shows time 0 and no reference columns.
    m_graph.SetCursor(time != nullptr ? time->GetView().cursor : 0);
    m_graph.SetReference(time != nullptr ? time->ReferenceTime() : std::nullopt);
}

void CLgvVCur::paintEvent(QPaintEvent* event)
{
    // The graph lays out in the widget's current rectangle, because Paint lays out again.
    m_graph.SetClientRect(rect());
    FollowTimePane();
    QPainter painter(this);
    m_graph.Paint(painter, event->rect());
    if (m_dragging) {
        // Inverted, so that the line shows on any background.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        painter.drawLine(0, m_dragLineY, width() - 1, m_dragLineY);
    }
    ReportTableWidth();
}

void CLgvVCur::ReportTableWidth()
{
    const int tableWidth = m_graph.TableWidth();
    // Reports when the table width has changed, or, with autofit on, when the pane is not
    // max(table, 20) wide. For example, a 299-pixel table in a 250-pixel pane is reported again
    // even though 299 was sent before.
    const bool paneDiffers = width() != std::max(tableWidth, kMinimumPaneWidth);
    if (tableWidth == m_reportedWidth && !(m_graph.IsAutofit() && paneDiffers))
        return;
    m_reportedWidth = tableWidth;
    // Told once the paint is over: the frame lays the panes out again, which must not happen inside it.
    QMetaObject::invokeMethod(
        this, [this, tableWidth] { m_host.SetPaneColumnWidth(*this, tableWidth, kMinimumPaneWidth); },
        Qt::QueuedConnection);
}

void CLgvVCur::ShowStatus(std::string_view text)
{
    // Repeated moves over the same kind of spot don't call the prompter again.
    if (text == m_status)
        return;
    m_status = std::string(text);
    m_host.Environment().prompter.Status(text);
}

// ---- Mouse -----------------------------------------------------------------------------------------

void CLgvVCur::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QPoint globalPos = event->globalPosition().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    // Middle and other mouse buttons are ignored.
    if (!left && event->button() != Qt::RightButton)
        return;
    // A click on a cell other than a name button does nothing and opens no menu.
    if (CTableCel* cell = m_graph.CellAt(point)) {
        if (auto* button = dynamic_cast<CTraceButton*>(cell)) {
            if (left)
                PressButton(*button, point);
            else
                ShowChannelMenu(button->Channel(), globalPos);
        }
        return;
    }
    // A left press on a separator outside every zone starts a drag; any other press outside the
    // cells opens the zone menu.
    if (left && m_graph.ZoneAtPoint(point) == nullptr && m_graph.IsOnSeparator(point.y())) {
        m_dragging = true;
        m_dragStart = point;
        m_dragLineY = point.y();
        // Only the one-pixel row of the drag line is repainted.
        update(0, m_dragLineY, width(), 1);
        return;
    }
    ShowZoneMenu(globalPos);
}

void CLgvVCur::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        // The old line's row is repainted to erase it, and then the line is drawn at the new,
        // clamped y.
        update(0, m_dragLineY, width(), 1);
        // max keeps the range valid for a widget 0 pixels high.
        m_dragLineY = std::clamp(point.y(), 0, std::max(height() - 1, 0));
        update(0, m_dragLineY, width(), 1);
        return;
    }
    const bool onSeparator = m_graph.ZoneAtPoint(point) == nullptr && m_graph.IsOnSeparator(point.y());
    if (onSeparator)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    // Over neither a cell nor a separator, the last status text is left as it was.
    if (m_graph.CellAt(point) != nullptr)
        ShowStatus(kButtonStatus);
    else if (onSeparator)
        ShowStatus(kZoneBoundaryStatus);
}

void CLgvVCur::mouseReleaseEvent(QMouseEvent* event)
{
    // Right releases do nothing, because the menu opened on the press.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        FinishDrag(point.y());
        return;
    }
    if (m_pressedButton != nullptr) {
        ReleaseButton(point);
        return;
    }
    ReleaseOnCell(point);
}

void CLgvVCur::FinishDrag(int y)
{
    m_dragging = false;
    unsetCursor();
    const QRect& client = m_graph.ClientRect();
    // Graph coordinates are relative to the client rectangle. A release at the starting height
    // changes nothing, and DragBoundary's result is ignored.
    if (y != m_dragStart.y())
        static_cast<void>(
            m_graph.DragBoundary(m_dragStart.x() - client.left(), m_dragStart.y() - client.top(), y - client.top()));
    update();
}

void CLgvVCur::PressButton(CTraceButton& button, const QPoint& point)
{
    m_pressedButton = &button;
    button.SetPressed(true);
    update(button.Rect());
    // A press on the marker part only shows the button pressed; showing or hiding follows on
    // release.
    if (button.IsOnMarkerPart(point))
        return;
    CLgvChannel& channel = button.Channel();
    // When ReloadProperties returns false, the channel is switched to drawn.
    if (!channel.ReloadProperties())
        SetDrawn(channel, true);
    if (CTimePane* time = m_host.TimePane())
        time->ShowChannelScale(channel);
    // Integer channels stay highlighted in the time graph until the button is released.
    if (channel.GetSampleType() == SAMP_INT)
        StartHighlight(channel);
}

void CLgvVCur::ReleaseButton(const QPoint& point)
{
    CTraceButton& button = *m_pressedButton;
    m_pressedButton = nullptr;
    button.SetPressed(false);
    update(button.Rect());
    // The highlight ends on every release, wherever the pointer is.
    EndHighlight();
    // The drawn state changes only when the release lands on the marker part of the same button,
    // and it is set to the opposite of what ReloadProperties returns.
    if (button.Rect().contains(point) && button.IsOnMarkerPart(point))
        SetDrawn(button.Channel(), !button.Channel().ReloadProperties());
}

void CLgvVCur::ReleaseOnCell(const QPoint& point)
{
    const auto* heading = dynamic_cast<const CTraceTitle*>(m_graph.CellAt(point));
    // Only a logfile's heading acts; the "Chan" heading has no logfile.
    if (heading != nullptr && heading->Logfile() != nullptr)
        BringToFront(*heading->Logfile());
}

// ---- Menus -----------------------------------------------------------------------------------------

void CLgvVCur::RunMenu(QMenu& menu, const QPoint& globalPos)
{
    // Without a menu runner the menu is built but never shown, so no command runs.
    if (m_runMenu)
        static_cast<void>(m_runMenu(menu, globalPos));
}

void CLgvVCur::AddAutofitItems(QMenu& menu)
{
    const bool autofit = m_graph.IsAutofit();
    // Two check items for autofit on and off, with exactly one of them checked.
    AddCheckItem(menu, QStringLiteral("&All Channels Shown"), autofit, [this] { SetAutofit(true); });
    AddCheckItem(menu, QStringLiteral("&Graphed Channels Shown"), !autofit, [this] { SetAutofit(false); });
}

void CLgvVCur::AddReferenceItem(QMenu& menu)
{
    CTimePane* time = m_host.TimePane();
    if (time == nullptr)
        return;
    menu.addSeparator();
    // Only one item is offered: remove the marker if one is set, otherwise set it at the time
    // pane's cursor.
    if (time->ReferenceTime())
        QObject::connect(menu.addAction(QStringLiteral("Remove &Reference Marker\tEsc")), &QAction::triggered,
                         [time] { time->SetReferenceTime(std::nullopt); });
    else
        QObject::connect(menu.addAction(QStringLiteral("Set &Reference Marker at Cursor\tShift+Click")),
                         &QAction::triggered, [time] { time->SetReferenceTime(time->GetView().cursor); });
}

void CLgvVCur::ShowChannelMenu(CLgvChannel& channel, const QPoint& globalPos)
{
    CChannelDisplayProps record;
    // The record decides which items are checked.
    GetChannelProperties(record, &channel, m_host.Environment());
    QMenu menu(this);
    QObject::connect(menu.addAction(QStringLiteral("&Properties (Drawing, Filtering, etc.)")), &QAction::triggered,
                     [this, &channel] { m_host.ShowChannelProperties(channel.GetLogfile()); });
    menu.addSeparator();
    AddCheckItem(menu, QStringLiteral("&Draw Channel"), record.drawenable,
                 [this, &channel] { SetDrawn(channel, true); });
    AddCheckItem(menu, QStringLiteral("&Hide Channel"), !record.drawenable,
                 [this, &channel] { SetDrawn(channel, false); });
    // Filter items appear only for a channel with a filter set.
    if (record.filter != 0) {
        menu.addSeparator();
        AddCheckItem(menu, QStringLiteral("Enable Filter"), !record.filterdisable,
                     [this, &channel] { SetFilterOn(channel, true); });
        AddCheckItem(menu, QStringLiteral("Disable Filter"), record.filterdisable,
                     [this, &channel] { SetFilterOn(channel, false); });
    }
    if (HasScale(channel)) {
        menu.addSeparator();
        QObject::connect(menu.addAction(QStringLiteral("Set Scale to this Channel")), &QAction::triggered,
                         [this, &channel] { SetScaleToChannel(channel); });
    }
    menu.addSeparator();
    AddAutofitItems(menu);
    AddReferenceItem(menu);
    RunMenu(menu, globalPos);
}

void CLgvVCur::ShowZoneMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    AddAutofitItems(menu);
    AddReferenceItem(menu);
    RunMenu(menu, globalPos);
}

// ---- Commands --------------------------------------------------------------------------------------

void CLgvVCur::ChangeChannelRecord(CLgvChannel& channel, const std::function<void(CChannelDisplayProps&)>& change)
{
    CLgvEnvironment& env = m_host.Environment();
    CChannelDisplayProps record;
    // The whole record is read, changed and written back, so the other properties keep their
    // values.
    GetChannelProperties(record, &channel, env);
    change(record);
    // Applied to the channel whether or not the settings file took it, so that the views follow.
    static_cast<void>(SetChannelProperties(record, channel, env));
    if (CTimePane* time = m_host.TimePane())
        time->ChannelChanged(channel);
    m_host.UpdateAllViews(EUpdateHint::Everything);
}

void CLgvVCur::SetDrawn(CLgvChannel& channel, bool drawn)
{
    ChangeChannelRecord(channel, [drawn](CChannelDisplayProps& record) { record.drawenable = drawn; });
}

void CLgvVCur::SetFilterOn(CLgvChannel& channel, bool on)
{
    ChangeChannelRecord(channel, [on](CChannelDisplayProps& record) { record.filterdisable = !on; });
}

void CLgvVCur::SetScaleToChannel(const CLgvChannel& channel)
{
    // The scale is the time graph's; without a time pane there is none to set.
    if (CTimePane* time = m_host.TimePane())
        time->SetScaleToChannel(channel);
}

void CLgvVCur::SetAutofit(bool on)
{
    // Repaints only when the graph stored the new setting.
    if (m_graph.ChangeAutofit(on))
        update();
}

void CLgvVCur::StartHighlight(const CLgvChannel& channel)
{
    // The earlier highlight ends first, so at most one channel is highlighted; without a time pane
    // nothing is recorded.
    EndHighlight();
    if (CTimePane* time = m_host.TimePane()) {
        m_highlighted = &channel;
        time->HighlightChannel(channel, true);
    }
}

void CLgvVCur::EndHighlight()
{
    if (m_highlighted == nullptr)
        return;
    // Without a time pane the highlight is only forgotten.
    if (CTimePane* time = m_host.TimePane())
        time->HighlightChannel(*m_highlighted, false);
    m_highlighted = nullptr;
}

void CLgvVCur::BringToFront(CLgvLogfile& logfile)
{
    // Every listed logfile is pushed behind first, leaving only the chosen one in front.
    for (CLgvLogfile* shown : m_logfiles)
        shown->MarkBackground();
    logfile.MarkFront();
    m_host.UpdateAllViews(EUpdateHint::Everything);
}

} // namespace rlx::ui
