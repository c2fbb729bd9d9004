#pragma once

#include "ui/doc_view.h"
#include "ui/graph/time_graph.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QScrollBar;

namespace rlx::ui {

class CViewHost;

// The time pane: the time graph of every logfile the frame shows, with its scroll bar. The picture
// is kept in two images of the pane's device pixels: the graph without the cursor, and the same with
// the cursor inverted on top, which is what the pane shows. A cursor move recomposes only the columns
// the cursor left and reached; a scroll with unchanged width moves the pixels and draws the strip
// that became visible.
class CLgvVTime final : public QWidget, public CTimePane {
    Q_OBJECT

public:
    CLgvVTime(CViewHost& host, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& logfile) override;
    void RemoveLogfile(CLgvLogfile& logfile) override;
    void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) override;
    void AdoptPyramids(const CLgvLogfile& logfile, const CTracePyramidSet& pyramids) override;
    void OnUpdate(EUpdateHint hint) override;
    bool OnKeyRelease(const QKeyEvent& event) override;

    STimeView GetView() const override { return m_graph.View(); }
    void ApplyView(const STimeView& view) override;
    void ShiftZeroToTime(std::int64_t ticks) override;
    bool OnTimeCommand(ECommand command) override;
    int ZoneOfChannel(const CLgvChannel& channel) const override;
    void ChannelChanged(CLgvChannel& channel) override;
    void HighlightChannel(const CLgvChannel& channel, bool pressed) override;
    void ShowChannelScale(const CLgvChannel& channel) override;
    void SetScaleToChannel(const CLgvChannel& channel) override;
    std::vector<CLgvChannel*> ZoneChannels() const override { return m_graph.ZoneChannels(); }
    CLgvLogfile* FrontLogfile() const override { return m_graph.FrontLogfile(); }
    std::optional<std::int64_t> ReferenceTime() const override { return m_graph.Reference(); }
    void SetReferenceTime(std::optional<std::int64_t> ticks) override;

    CLgvTimeGraph& Graph() { return m_graph; }
    // What the pane shows now, in device pixels (the picture is brought up to date first).
    const QImage& Frame();
    QScrollBar& ScrollBar() const { return *m_scrollBar; }
    // The mouse tip as the 500 ms timer shows it for a mouse resting at a point of the pane; empty
    // when no trace passes there (the tip is hidden then).
    QString ShowTipAt(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The graph's area: the pane without the scroll bar, in logical and in device pixels.
    QRect GraphArea() const;
    QSize DeviceSize() const;
    QPoint ToDevice(QPointF point) const;
    QRect ToLogical(const QRect& deviceRect) const;

    void Broadcast(std::optional<EUpdateHint> hint);
    void MoveCursorTo(std::int64_t ticks);
    void EnsurePicture();
    // Copies the graph image into the shown one inside rect and inverts the cursor there.
    void Compose(const QRect& rect);
    void ComposeAndShow(const QRect& rect);
    void RecomposeOverlay();
    void UpdateScrollBar();
    void OnScrollBarAction(int action);
    void ShowZoneMenu(QPoint devicePoint, QPoint globalPoint);
    void OpenScaleDialog(int zonePosition);
    void SetStatus(const char* text);
    // The status bar's note of how far the cursor stands from the reference marker.
    void ShowReferenceNote();

    CViewHost& m_host;
    CLgvTimeGraph m_graph;
    QScrollBar* m_scrollBar;
    QLabel* m_tip;
    QTimer m_tipTimer;
    QPoint m_tipPoint;
    QTimer m_menuTimer;
    QPoint m_menuPoint;

    QImage m_picture; // the graph without the cursor
    QImage m_shown;   // the picture with the cursor, as painted
    bool m_pictureValid = false;
    STimeView m_pictureView;
    QRect m_overlayBounds;

    // A zone boundary being dragged: where it was pressed and where the inverted line is now.
    std::optional<QPoint> m_boundaryPress;
    std::optional<int> m_boundaryLine;

    bool m_highlightRunning = false;
    std::string m_status;
};

} // namespace rlx::ui
