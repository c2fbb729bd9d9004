#pragma once

#include "core/pane_grid.h"
#include "ui/view_host.h"

#include <QWidget>

#include <functional>
#include <vector>

class QSplitter;

namespace rlx {
class CLgvSettings;
}

namespace rlx::ui {

class CMainWindowLink;

// Makes the pane of a kind in a cell of the frame; the widget gets parent.
using PaneFactory = std::function<CDocView*(EPaneKind kind, CViewHost& host, QWidget* parent)>;

// The time graph for "timepane", the cursor readout for "cursorpane".
[[nodiscard]] CDocView* MakeStandardPane(EPaneKind kind, CViewHost& host, QWidget* parent);

// The document frame: the grid of panes the settings describe, shared by every document shown in it (a
// second document overlays its run on the first). It routes released keys and the time graph's commands
// to the panes and offers the panes its services.
class CLgvFrame final : public QWidget, public CViewHost {
    Q_OBJECT

public:
    // The grid comes from the default graph's rows and columns and its "graphs,<graph>,panes" section.
    CLgvFrame(CLgvEnvironment& env, const CLgvSettings& settings, CMainWindowLink& window,
              const PaneFactory& makePane = MakeStandardPane, QWidget* parent = nullptr);

    CLgvEnvironment& Environment() override { return m_env; }
    void UpdateAllViews(EUpdateHint hint) override;
    CTimePane* TimePane() override { return m_timePane; }
    void SetPaneColumnWidth(CDocView& view, int idealWidth, int minimumWidth) override;
    void PostCommand(ECommand command) override;
    void ShowChannelProperties(const CLgvRun& run) override;
    void ShowStatusNote(const QString& note) override;

    // The panes, column by column and top to bottom within a column.
    const std::vector<CDocView*>& Views() const { return m_views; }
    // The pane of a cell; null for an empty cell.
    CDocView* PaneAt(SPanePosition position) const;
    // Offers a released key to the panes in their order until one takes it; true when one did.
    bool OfferKeyRelease(const QKeyEvent& event);
    // Pixel widths of the pane columns, left to right.
    QList<int> ColumnWidths() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SPane {
        SPanePosition position;
        CDocView* view;
    };

    void MakePanes(const CPaneGrid& grid, const PaneFactory& makePane);
    QWidget* MakeCell(const CPaneGrid& grid, SPanePosition position, const PaneFactory& makePane, QWidget* parent);
    int ColumnOf(const CDocView& view) const;

    CLgvEnvironment& m_env;
    CMainWindowLink& m_window;
    QSplitter* m_columns;
    std::vector<QSplitter*> m_columnSplitters;
    std::vector<SPane> m_panes;
    std::vector<CDocView*> m_views;
    CTimePane* m_timePane = nullptr;
    QSize m_initialSize;
};

} // namespace rlx::ui
