#pragma once

#include "ui/doc_view.h"
#include "ui/graph/cursor_graph.h"

#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QMenu;
class QAction;

namespace rlx::ui {

class CViewHost;
class CTraceButton;

// The cursor pane: the readout of every shown channel at the data cursor. It is also where channels
// are shown, hidden, highlighted and filtered, through their name buttons.
class CLgvVCur final : public QWidget, public CDocView {
    Q_OBJECT

public:
    // Shows a popup menu at a global position and answers the action chosen (null when none).
    using FMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;

    CLgvVCur(CViewHost& host, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void AddLogfile(CLgvLogfile& logfile) override;
    void RemoveLogfile(CLgvLogfile& logfile) override;
    void RegisterChannel(CLgvLogfile& logfile, CLgvChannel& channel, std::string_view shortTitle) override;
    // Hints 211 to 214 change only the readings; anything else repaints the whole readout.
    void OnUpdate(EUpdateHint hint) override;
    // The readout takes no keys.
    bool OnKeyRelease(const QKeyEvent& event) override;

    CLgvCursorGraph& Graph() { return m_graph; }
    // Menus are shown through this; by default modally at the mouse.
    void SetMenuRunner(FMenuRunner runner) { m_runMenu = std::move(runner); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The readings follow the time pane's data cursor (0 without a time pane) and its reference marker.
    void FollowTimePane();
    // With autofit on the pane follows the table's width; otherwise the frame hears of a new width.
    void ReportTableWidth();
    void ShowStatus(std::string_view text);

    void PressButton(CTraceButton& button, const QPoint& point);
    void ReleaseButton(const QPoint& point);
    void ReleaseOnCell(const QPoint& point);
    void ShowChannelMenu(CLgvChannel& channel, const QPoint& globalPos);
    void ShowZoneMenu(const QPoint& globalPos);
    // Adds "&All Channels Shown" and "&Graphed Channels Shown", the one in force checked.
    void AddAutofitItems(QMenu& menu);
    // Adds the entry that sets the reference marker at the cursor, or takes it away.
    void AddReferenceItem(QMenu& menu);
    void RunMenu(QMenu& menu, const QPoint& globalPos);

    // The commands of the channel menu.
    void SetDrawn(CLgvChannel& channel, bool drawn);
    void SetFilterOn(CLgvChannel& channel, bool on);
    void SetScaleToChannel(const CLgvChannel& channel);
    void SetAutofit(bool on);
    // Every logfile of the readout goes behind the given one, whose traces then draw on top.
    void BringToFront(CLgvLogfile& logfile);
    // The time graph highlights the trace of a held name button until it is let go.
    void StartHighlight(const CLgvChannel& channel);
    void EndHighlight();

    // Stores a changed display record of the channel and lets every view of the document show it.
    void ChangeChannelRecord(CLgvChannel& channel, const std::function<void(CChannelDisplayProps&)>& change);

    void FinishDrag(int y);

    CViewHost& m_host;
    CLgvCursorGraph m_graph;
    std::vector<CLgvLogfile*> m_logfiles;
    FMenuRunner m_runMenu;
    // The name button held down with the left button, and whether its press started a highlight.
    CTraceButton* m_pressedButton = nullptr;
    const CLgvChannel* m_highlighted = nullptr;
    // A zone boundary being dragged: where it was pressed and where the line follows the mouse.
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_dragLineY = 0;
    int m_reportedWidth = -1;
    std::string m_status;
};

} // namespace rlx::ui
