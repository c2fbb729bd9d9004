/*
 * A widget that shows the time graph: it feeds the graph logfiles, channels, keys, mouse and
 * scroll-bar input, and passes the update hints the graph returns to every view through the host.
 * It keeps two device-pixel images: m_picture, the graph rendered without the cursor for the view
 * recorded in m_pictureView, and m_shown, a copy of it with the overlay and any dragged zone
 * boundary painted on top. EnsurePicture renders the picture again when it has been marked invalid
 * or the size changed, and paintEvent copies m_shown to the screen, scaled back to logical pixels.
 * Cursor moves only recompose the overlay rectangles, and scrolls try to shift the existing
 * picture before falling back to a full render.
 */
#include "ui/graph/time_view.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/text.h"
#include "core/ticks.h"
#include "platform/prompter.h"
#include "ui/graph/scale_dialog.h"
#include "ui/qt_text.h"
#include "ui/view_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace rlx::ui {

namespace {

// The mouse must rest this long before the tip opens.
constexpr int kTipDelayMs = 500;
constexpr int kTipOffset = 10;
constexpr int kTipFontPixels = 18;
// Interval between two highlight animation steps while a trace stays highlighted.
constexpr int kHighlightTickMs = 60;
// Qt reports wheel angles in eighths of a degree, and one usual notch is 120 of them.
constexpr int kWheelNotch = 120;

constexpr const char* kPlotStatus =
    "Click to see readings for a selected time.  Click and drag to zoom in.  Scroll using arrows and page keys.";

// Translates a Qt key code into the graph's key set; any key not listed becomes Other.
EGraphKey GraphKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return EGraphKey::Left;
    case Qt::Key_Right:
        return EGraphKey::Right;
    case Qt::Key_PageUp:
        return EGraphKey::PageUp;
    case Qt::Key_PageDown:
        return EGraphKey::PageDown;
    case Qt::Key_Home:
        return EGraphKey::Home;
    case Qt::Key_End:
        return EGraphKey::End;
    case Qt::Key_I:
        return EGraphKey::I;
    case Qt::Key_O:
        return EGraphKey::O;
    case Qt::Key_W:
        return EGraphKey::W;
    case Qt::Key_A:
        return EGraphKey::A;
    case Qt::Key_R:
        return EGraphKey::R;
    case Qt::Key_Z:
        return EGraphKey::Z;
    case Qt::Key_S:
        return EGraphKey::S;
    case Qt::Key_H:
        return EGraphKey::H;
    default:
        return EGraphKey::Other;
    }
}

} // namespace

// The graph takes the device pixel ratio the widget has at construction.
CLgvVTime::CLgvVTime(CViewHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_graph(host.Environment(), devicePixelRatioF()),
      m_scrollBar(new QScrollBar(Qt::Horizontal, this)), m_tip(new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint))
{
    setFocusPolicy(Qt::StrongFocus);
    // Tracking makes moves without a pressed button reach mouseMoveEvent, which drives the status
    // text and the tip timer.
    setMouseTracking(true);
    // paintEvent covers every dirty pixel, either from m_shown or with the background colour, so
    // Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scrollBar->setRange(0, kScrollBarMaximum);
    m_scrollBar->setPageStep(kScrollBarMaximum / 10);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CLgvVTime::OnScrollBarAction);

    QFont tipFont(QStringLiteral("Times Roman"));
    tipFont.setStyleHint(QFont::Serif);
    tipFont.setPixelSize(kTipFontPixels);
    m_tip->setFont(tipFont);
    m_tip->setStyleSheet(QStringLiteral("QLabel { color: black; background-color: rgb(239, 228, 176); }"));
    m_tip->hide();

    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(kTipDelayMs);
    // The single-shot timer restarts on each new mouse point, so the tip opens only once the mouse
    // has stopped for kTipDelayMs.
    connect(&m_tipTimer, &QTimer::timeout, this, [this] { ShowTipAt(m_tipPoint); });
    // A right press waits for a possible double click before it opens the zone menu.
    m_menuTimer.setSingleShot(true);
    m_menuTimer.setInterval(QApplication::doubleClickInterval());
    connect(&m_menuTimer, &QTimer::timeout, this,
            [this] { ShowZoneMenu(ToDevice(m_menuPoint), mapToGlobal(m_menuPoint)); });
}

// ---- The frame's calls ----------------------------------------------------------------------------

void CLgvVTime::AddLogfile(CLgvLogfile& logfile)
{
    // Only a logfile that was new invalidates the picture; it is rendered again at the next paint.
    if (m_graph.AddLogfile(logfile))
        m_pictureValid = false;
}

void CLgvVTime::RemoveLogfile(CLgvLogfile& logfile)
{
    m_graph.RemoveLogfile(logfile);
    m_pictureValid = false;
    update();
}

void CLgvVTime::RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view)
{
    m_graph.AddChannel(logfile, channel);
    m_pictureValid = false;
    update();
}

void CLgvVTime::AdoptPyramids(const CLgvLogfile& logfile, const CTracePyramidSet& pyramids)
{
    m_graph.AdoptPyramids(logfile, pyramids);
}

void CLgvVTime::OnUpdate(EUpdateHint hint)
{
    switch (hint) {
    // The picture has no cursor in it, so a cursor move only needs the overlay composed again over
    // it.
    case EUpdateHint::CursorMoved:
        RecomposeOverlay();
        break;
    case EUpdateHint::Scrolled:
        // Shifting needs a valid picture that shows m_pictureView; after success the picture shows
        // the current view, which is recorded for the next scroll.
        if (m_pictureValid && m_graph.RenderScrolled(m_picture, m_pictureView)) {
            m_pictureView = m_graph.View();
            m_overlayBounds = m_graph.OverlayBounds();
            ComposeAndShow(m_picture.rect());
        } else {
            m_pictureValid = false;
            update();
        }
        break;
    case EUpdateHint::HighlightTick:
        // The step that follows a release also clears the highlight, so it needs a picture to draw on.
        EnsurePicture();
        m_graph.RenderHighlight(m_picture);
        ComposeAndShow(m_picture.rect());
        break;
    default:
        m_pictureValid = false;
        update();
        break;
    }
    // Whatever the hint, the scroll bar and the marker note follow the new cursor.
    UpdateScrollBar();
    ShowReferenceNote();
}

bool CLgvVTime::OnKeyRelease(const QKeyEvent& event)
{
    // Escape is consumed only while a marker exists; otherwise it goes on to KeyAction like any
    // other key.
    if (event.key() == Qt::Key_Escape && m_graph.Reference()) {
        SetReferenceTime(std::nullopt);
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const SKeyAction action =
        KeyAction(GraphKey(event.key()), modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                  modifiers.testFlag(Qt::AltModifier), m_graph.View(), m_graph.Range());
    switch (action.kind) {
    case SKeyAction::EKind::Command:
        return OnTimeCommand(action.command);
    case SKeyAction::EKind::CursorBy:
        MoveCursorTo(m_graph.View().cursor + action.ticks);
        return true;
    case SKeyAction::EKind::CursorTo:
        MoveCursorTo(action.ticks);
        return true;
    case SKeyAction::EKind::None:
        break;
    }
    // False tells the caller that the key was not handled here.
    return false;
}

void CLgvVTime::ApplyView(const STimeView& view)
{
    Broadcast(m_graph.Navigate(view));
}

void CLgvVTime::SetReferenceTime(std::optional<std::int64_t> ticks)
{
    m_graph.SetReference(ticks);
    // The readout gains or loses the marker's columns.
    m_host.UpdateAllViews(EUpdateHint::Everything);
}

// Writes the offset between cursor and marker to the status note, or clears the note without a
// marker. Example: cursor at 2.5 s and marker at 1 s give "Δt +1.500 s (marker at 1.000 s)".
void CLgvVTime::ShowReferenceNote()
{
    const std::optional<std::int64_t> reference = m_graph.Reference();
    if (!reference) {
        m_host.ShowStatusNote(QString());
        return;
    }
    const auto seconds = [](std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; };
    m_host.ShowStatusNote(QString::fromStdString(Sprintf(
        "\u0394t %+.3f s (marker at %.3f s)", seconds(m_graph.View().cursor - *reference), seconds(*reference))));
}

void CLgvVTime::ShiftZeroToTime(std::int64_t ticks)
{
    Broadcast(m_graph.ShiftZeroToTime(ticks));
}

// Returns true for every command this view handles, even when the graph reports no change; false
// hands the command on.
bool CLgvVTime::OnTimeCommand(ECommand command)
{
    switch (command) {
    case ECommand::ZoomIn:
    case ECommand::ZoomOut:
    case ECommand::ZoomWholeRun:
    case ECommand::AutoZoom:
        Broadcast(m_graph.Zoom(command));
        return true;
    case ECommand::Refresh:
        m_host.UpdateAllViews(EUpdateHint::FullRedraw);
        return true;
    case ECommand::SetZeroTime:
        Broadcast(m_graph.ZeroSet());
        return true;
    case ECommand::TruncateAtCursor:
        Broadcast(m_graph.Truncate());
        return true;
    case ECommand::RestoreTruncated:
        Broadcast(m_graph.RestoreTruncated());
        return true;
    case ECommand::TemporaryShift:
        // No hint is broadcast here; the shift shows after a refresh.
        m_graph.TemporaryShift();
        return true;
    case ECommand::HighlightTick: {
        // Each step posts the next one after kHighlightTickMs until the graph reports that no
        // trace stays highlighted, so only one chain of steps runs at a time.
        m_highlightRunning = m_graph.HighlightTick();
        m_host.UpdateAllViews(EUpdateHint::HighlightTick);
        if (m_highlightRunning)
            QTimer::singleShot(kHighlightTickMs, this, [this] { m_host.PostCommand(ECommand::HighlightTick); });
        return true;
    }
    default:
        return false;
    }
}

int CLgvVTime::ZoneOfChannel(const CLgvChannel& channel) const
{
    return m_graph.ZoneOfChannel(channel);
}

void CLgvVTime::ChannelChanged(CLgvChannel& channel)
{
    m_graph.ChannelChanged(channel);
    m_pictureValid = false;
    update();
}

void CLgvVTime::HighlightChannel(const CLgvChannel& channel, bool pressed)
{
    m_graph.HighlightChannel(channel, pressed);
    // Starts the step chain only when none is running; a running chain picks the new highlight up
    // at its next step.
    if (pressed && !m_highlightRunning) {
        m_highlightRunning = true;
        m_host.PostCommand(ECommand::HighlightTick);
    }
}

void CLgvVTime::ShowChannelScale(const CLgvChannel& channel)
{
    m_graph.ShowChannelScale(channel);
    m_pictureValid = false;
    update();
}

void CLgvVTime::SetScaleToChannel(const CLgvChannel& channel)
{
    if (m_graph.SetScaleToChannel(channel))
        m_host.UpdateAllViews(EUpdateHint::FullRedraw);
}

// ---- The picture ----------------------------------------------------------------------------------

QRect CLgvVTime::GraphArea() const
{
    // The part of the widget above the scroll bar, never of negative height.
    return QRect(0, 0, width(), std::max(height() - m_scrollBar->sizeHint().height(), 0));
}

QSize CLgvVTime::DeviceSize() const
{
    const double scale = devicePixelRatioF();
    const QRect area = GraphArea();
    // Rounded to the nearest device pixel; at scale 1.5 a width of 301 gives 451.5, which rounds
    // to 452.
    return QSize(static_cast<int>(std::lround(area.width() * scale)),
                 static_cast<int>(std::lround(area.height() * scale)));
}

QPoint CLgvVTime::ToDevice(QPointF point) const
{
    const double scale = devicePixelRatioF();
    // Flooring puts a logical point into the device pixel that contains it.
    return QPoint(static_cast<int>(std::floor(point.x() * scale)), static_cast<int>(std::floor(point.y() * scale)));
}

// Rounds outwards, so the logical rectangle covers every device pixel of deviceRect and an update
// of it repaints them all.
QRect CLgvVTime::ToLogical(const QRect& deviceRect) const
{
    const double scale = devicePixelRatioF();
    const int left = static_cast<int>(std::floor(deviceRect.left() / scale));
    const int top = static_cast<int>(std::floor(deviceRect.top() / scale));
    const int right = static_cast<int>(std::ceil((deviceRect.right() + 1) / scale));
    const int bottom = static_cast<int>(std::ceil((deviceRect.bottom() + 1) / scale));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

const QImage& CLgvVTime::Frame()
{
    EnsurePicture();
    // Can still be a null image when the widget has never had a non-empty area.
    return m_shown;
}

void CLgvVTime::EnsurePicture()
{
    const QSize size = DeviceSize();
    if (size.isEmpty())
        return;
    if (m_pictureValid && m_picture.size() == size)
        return;
    // Both images are reallocated only when the size changes; a mere invalidation renders into the
    // existing buffer.
    if (m_picture.size() != size) {
        m_picture = QImage(size, QImage::Format_RGB32);
        m_shown = QImage(size, QImage::Format_RGB32);
    }
    m_graph.Render(m_picture);
    m_pictureView = m_graph.View();
    m_pictureValid = true;
    // The overlay's bounds are recorded so that the next RecomposeOverlay knows which columns to
    // restore from the picture.
    m_overlayBounds = m_graph.OverlayBounds();
    Compose(m_picture.rect());
}

void CLgvVTime::Compose(const QRect& rect)
{
    const QRect area = rect.intersected(m_picture.rect());
    // Nothing is composed before both images exist at the same size.
    if (area.isEmpty() || m_shown.size() != m_picture.size())
        return;
    QPainter painter(&m_shown);
    painter.drawImage(area.topLeft(), m_picture, area);
    // The overlay is drawn over the freshly copied pixels, so inverted parts are inverted exactly
    // once.
    m_graph.PaintOverlay(painter, area);
    if (m_boundaryLine) {
        // The clip keeps the inverted boundary line inside area, so parts outside it are not
        // inverted a second time.
        painter.setClipRect(area);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(QRect(0, *m_boundaryLine, m_shown.width(), 1), Qt::black);
    }
}

void CLgvVTime::ComposeAndShow(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    // Without a valid picture the whole widget is repainted, and paintEvent renders it first.
    if (!m_pictureValid) {
        update();
        return;
    }
    Compose(rect);
    update(ToLogical(rect));
}

void CLgvVTime::RecomposeOverlay()
{
    const QRect previous = m_overlayBounds;
    m_overlayBounds = m_graph.OverlayBounds();
    // The old bounds are composed first so that pixels the overlay left are copied back from the
    // clean picture, then the new bounds get the current overlay.
    ComposeAndShow(previous);
    ComposeAndShow(m_overlayBounds);
}

void CLgvVTime::paintEvent(QPaintEvent* event)
{
    EnsurePicture();
    QPainter painter(this);
    const QRect area = GraphArea();
    const QRect dirty = event->rect().intersected(area);
    if (m_shown.isNull() || dirty.isEmpty()) {
        // Fills with the background colour while there is no image to copy.
        painter.fillRect(dirty, m_graph.Environment().switches.blackBackground ? Qt::black : Qt::white);
        return;
    }
    const double scale = devicePixelRatioF();
    // The dirty logical rectangle is scaled to the matching device-pixel source in m_shown.
    const QRectF source(dirty.left() * scale, dirty.top() * scale, dirty.width() * scale, dirty.height() * scale);
    painter.drawImage(QRectF(dirty), m_shown, source);
}

void CLgvVTime::resizeEvent(QResizeEvent*)
{
    const int barHeight = m_scrollBar->sizeHint().height();
    // The scroll bar takes its preferred height along the bottom edge; the graph keeps the rest.
    m_scrollBar->setGeometry(0, std::max(height() - barHeight, 0), width(), barHeight);
    m_pictureValid = false;
}

// ---- Navigation -----------------------------------------------------------------------------------

void CLgvVTime::Broadcast(std::optional<EUpdateHint> hint)
{
    if (hint)
        m_host.UpdateAllViews(*hint);
}

void CLgvVTime::MoveCursorTo(std::int64_t ticks)
{
    // Only the cursor field of the requested view is set; the other two fields are zero, and
    // Navigate's setting rule decides the resulting view.
    Broadcast(m_graph.Navigate({0, 0, ticks}));
}

void CLgvVTime::UpdateScrollBar()
{
    // Blocks the bar's signals, so setting its value here does not feed back as user input.
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setValue(ScrollBarPosition(m_graph.View().cursor, m_graph.Range()));
}

void CLgvVTime::OnScrollBarAction(int action)
{
    const STimeView& view = m_graph.View();
    const SDataRange& range = m_graph.Range();
    switch (action) {
    // Arrows step the cursor by kCursorStep, page steps by one view width, and the ends jump to
    // the first or last time of the data range.
    case QAbstractSlider::SliderSingleStepAdd:
        MoveCursorTo(view.cursor + kCursorStep);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        MoveCursorTo(view.cursor - kCursorStep);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        MoveCursorTo(view.cursor + view.width);
        break;
    case QAbstractSlider::SliderPageStepSub:
        MoveCursorTo(view.cursor - view.width);
        break;
    case QAbstractSlider::SliderToMinimum:
        MoveCursorTo(range.earliest);
        break;
    case QAbstractSlider::SliderToMaximum:
        MoveCursorTo(range.latest);
        break;
    case QAbstractSlider::SliderMove:
        // A dragged slider is mapped from its position back to a time in the data range.
        MoveCursorTo(CursorAtScrollBarPosition(m_scrollBar->sliderPosition(), range));
        break;
    default:
        // Other actions return before the slider is reset and leave the bar alone.
        return;
    }
    // The bar would otherwise apply its own step after this; it shows where the cursor went instead.
    m_scrollBar->setSliderPosition(ScrollBarPosition(m_graph.View().cursor, m_graph.Range()));
}

// ---- Mouse ----------------------------------------------------------------------------------------

void CLgvVTime::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = ToDevice(event->position());
    if (event->button() == Qt::RightButton) {
        // The logical point is kept for the delayed menu, which converts it to device pixels only
        // when the timer fires.
        m_menuPoint = event->position().toPoint();
        m_menuTimer.start();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_tip->hide();
    // Shift and a click in a plot drop the reference marker in place of starting a drag.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && m_graph.IsInPlot(point)) {
        SetReferenceTime(m_graph.ReferenceTimeAt(point.x()));
        return;
    }
    // A press on a zone separator starts a boundary drag, shown as an inverted row that follows
    // the mouse.
    if (m_graph.IsOnSeparator(point.y())) {
        m_boundaryPress = point;
        m_boundaryLine = point.y();
        setCursor(Qt::SizeVerCursor);
        ComposeAndShow(QRect(0, point.y(), m_picture.width(), 1));
        return;
    }
    Broadcast(m_graph.BeginDrag(point.x()));
}

void CLgvVTime::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = ToDevice(event->position());
    if (m_boundaryPress) {
        const int previous = *m_boundaryLine;
        // The line stays within the picture's rows; a zero-height picture keeps it at row 0.
        m_boundaryLine = std::clamp(point.y(), 0, std::max(m_picture.height() - 1, 0));
        // The old row is composed again to erase its inverted line before the new row is drawn.
        ComposeAndShow(QRect(0, previous, m_picture.width(), 1));
        ComposeAndShow(QRect(0, *m_boundaryLine, m_picture.width(), 1));
        return;
    }
    // A rubber-band drag follows the mouse only while the left button is still held.
    if (m_graph.IsDragging() && event->buttons().testFlag(Qt::LeftButton)) {
        Broadcast(m_graph.DragTo(point.x()));
        return;
    }
    if (m_graph.IsOnSeparator(point.y())) {
        setCursor(Qt::SizeVerCursor);
        SetStatus(kZoneBoundaryStatus);
        return;
    }
    unsetCursor();
    if (!m_graph.IsInPlot(point))
        return;
    SetStatus(kPlotStatus);
    if (event->position().toPoint() != m_tipPoint) {
        m_tipPoint = event->position().toPoint();
        m_tip->hide();
        m_tipTimer.start();
    }
}

// Only the left button ends either a boundary drag or the rubber band.
void CLgvVTime::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = ToDevice(event->position());
    if (m_boundaryPress) {
        const QPoint press = *m_boundaryPress;
        const int line = *m_boundaryLine;
        m_boundaryPress.reset();
        m_boundaryLine.reset();
        unsetCursor();
        // The boundary moves only when the release row differs from the press and the graph
        // accepts the move; otherwise only the inverted line is erased.
        if (point.y() != press.y() && m_graph.DragBoundary(press.x(), press.y(), point.y()))
            m_host.UpdateAllViews(EUpdateHint::FullRedraw);
        else
            ComposeAndShow(QRect(0, line, m_picture.width(), 1));
        return;
    }
    Broadcast(m_graph.EndDrag(point.x()));
}

void CLgvVTime::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnTimeCommand(ECommand::ZoomIn);
    } else if (event->button() == Qt::RightButton) {
        // Stops the menu the first right press scheduled, so a right double click zooms out
        // without opening the menu.
        m_menuTimer.stop();
        OnTimeCommand(ECommand::ZoomOut);
    }
}

void CLgvVTime::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Any non-zero delta counts as at least one notch in its direction: 240 gives 2, a
    // fine-grained 60 gives 1, and -360 gives -3.
    const int notches = (delta > 0 ? 1 : -1) * std::max(std::abs(delta) / kWheelNotch, 1);
    // With Ctrl the wheel zooms about the column under the mouse; without it the view scrolls.
    Broadcast(
        m_graph.Wheel(notches, event->modifiers().testFlag(Qt::ControlModifier), ToDevice(event->position()).x()));
}

void CLgvVTime::leaveEvent(QEvent*)
{
    m_tipTimer.stop();
    m_tip->hide();
}

// Takes a logical point, asks the graph for lines at its device point, and returns the text shown,
// or an empty string when there is nothing to show.
QString CLgvVTime::ShowTipAt(QPoint point)
{
    const std::vector<std::string> lines = m_graph.TipLines(ToDevice(point));
    if (lines.empty()) {
        m_tip->hide();
        return {};
    }
    QStringList text;
    for (const std::string& line : lines)
        text.push_back(FromFileText(line));
    m_tip->setText(text.join(QLatin1Char('\n')));
    m_tip->adjustSize();
    // The tip opens kTipOffset pixels below the mouse point.
    m_tip->move(mapToGlobal(point + QPoint(0, kTipOffset)));
    m_tip->show();
    return m_tip->text();
}

void CLgvVTime::SetStatus(const char* text)
{
    // The prompter is skipped when the same status was set last, since moves call this very often.
    if (m_status == text)
        return;
    m_status = text;
    m_host.Environment().prompter.Status(text);
}

// ---- Zone menu ------------------------------------------------------------------------------------

void CLgvVTime::ShowZoneMenu(QPoint devicePoint, QPoint globalPoint)
{
    const int position = m_graph.ZonePositionAt(devicePoint);
    // No menu opens between zones.
    if (position == 0)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Zoom &Whole Run"), this, [this] { OnTimeCommand(ECommand::ZoomWholeRun); });
    menu.addAction(QStringLiteral("Zoom &In"), this, [this] { OnTimeCommand(ECommand::ZoomIn); });
    menu.addAction(QStringLiteral("Zoom &Out"), this, [this] { OnTimeCommand(ECommand::ZoomOut); });
    // The scale entries appear only when the graph allows more than two zones.
    if (m_graph.MaxZones() > 2) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("&Set Scale"), this, [this, position] { OpenScaleDialog(position); });
        menu.addAction(QStringLiteral("&Automatic Scale"), this, [this, position] {
            if (m_graph.AutomaticScale(position))
                m_host.UpdateAllViews(EUpdateHint::FullRedraw);
        });
    }
    menu.exec(globalPoint);
}

void CLgvVTime::OpenScaleDialog(int zonePosition)
{
    const std::optional<SScaleChoice> current = m_graph.ScaleChoiceOf(zonePosition);
    // ScaleChoiceOf has already said why when the zone offers no scale.
    if (!current)
        return;
    const SValueSpan automatic = m_graph.TimeZone(zonePosition).AutomaticSpan();
    CSetScale dialog(*current, automatic.min, automatic.max, m_host.Environment().prompter, this);
    // A cancelled dialog changes nothing and causes no redraw.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_graph.ApplyScaleChoice(zonePosition, dialog.Choice());
    m_host.UpdateAllViews(EUpdateHint::FullRedraw);
}

} // namespace rlx::ui
