/*
 * Builds the document frame's grid of panes and relays between the panes and the main window. The
 * constructor reads the grid from the settings, and MakePanes fills a horizontal splitter with one
 * vertical splitter per column. The pane factory makes each cell. m_panes keeps each pane with its
 * position, and m_views keeps the same panes in creation order for UpdateAllViews. Every pane
 * widget has the frame as its event filter, so key releases are offered to all panes. PostCommand,
 * ShowChannelProperties and ShowStatusNote pass straight to the main window link.
 */
#include "ui/frame.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "ui/graph/cursor_view.h"
#include "ui/graph/time_view.h"
#include "ui/main_window_link.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>

#include <algorithm>
#include <numeric>

namespace rlx::ui {

CDocView* MakeStandardPane(EPaneKind kind, CViewHost& host, QWidget* parent)
{
    // The time kind gives CLgvVTime; every other kind gives CLgvVCur.
    if (kind == EPaneKind::Time)
        return new CLgvVTime(host, parent);
    return new CLgvVCur(host, parent);
}

CLgvFrame::CLgvFrame(CLgvEnvironment& env, const CLgvSettings& settings, CMainWindowLink& window,
                     const PaneFactory& makePane, QWidget* parent)
    : QWidget(parent), m_env(env), m_window(window), m_columns(new QSplitter(Qt::Horizontal, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_columns);
    MakePanes(ReadPaneGrid(env.settings, settings.graphName, settings.paneRows, settings.paneColumns, env.prompter),
              makePane);
}

void CLgvFrame::MakePanes(const CPaneGrid& grid, const PaneFactory& makePane)
{
    QList<int> columnWidths;
    int tallestColumn = 0;
    // Rows and columns count from 1, and panes are made column by column; a missing cell counts as
    // height 0 and width 0.
    for (int column = 1; column <= grid.Columns(); ++column) {
        auto* rows = new QSplitter(Qt::Vertical, m_columns);
        m_columnSplitters.push_back(rows);
        QList<int> rowHeights;
        int columnWidth = 0;
        for (int row = 1; row <= grid.Rows(); ++row) {
            rows->addWidget(MakeCell(grid, {row, column}, makePane, rows));
            const std::optional<SPaneCell> cell = grid.Cell({row, column});
            rowHeights.append(cell ? cell->height : 0);
            // A column is as wide as its widest cell.
            columnWidth = std::max(columnWidth, cell ? cell->width : 0);
        }
        rows->setSizes(rowHeights);
        columnWidths.append(columnWidth);
        // The summed column widths and the tallest column's summed heights become the frame's
        // initial size.
        tallestColumn = std::max(tallestColumn, std::accumulate(rowHeights.begin(), rowHeights.end(), 0));
        // A window grown wider widens the time graph; the readout keeps its width.
        const bool holdsTimePane = grid.TimePane() && grid.TimePane()->column == column;
        // With no time pane in the grid, every column stretches alike.
        m_columns->setStretchFactor(column - 1, holdsTimePane || !grid.TimePane() ? 1 : 0);
    }
    m_columns->setSizes(columnWidths);
    m_initialSize = QSize(std::accumulate(columnWidths.begin(), columnWidths.end(), 0), tallestColumn);
    if (grid.TimePane())
        m_timePane = dynamic_cast<CTimePane*>(PaneAt(*grid.TimePane()));
}

QWidget* CLgvFrame::MakeCell(const CPaneGrid& grid, SPanePosition position, const PaneFactory& makePane,
                             QWidget* parent)
{
    const std::optional<SPaneCell> cell = grid.Cell(position);
    // The factory may return null; the placeholder widget is then kept out of m_panes, so PaneAt
    // gives null for that position.
    CDocView* view = cell ? makePane(cell->kind, *this, parent) : nullptr;
    if (view == nullptr)
        return new QWidget(parent); // a cell the settings got wrong stays empty
    m_panes.push_back({position, view});
    m_views.push_back(view);
    // The frame filters the pane's events so that eventFilter can offer its key releases to all
    // panes.
    view->Widget()->installEventFilter(this);
    return view->Widget();
}

CDocView* CLgvFrame::PaneAt(SPanePosition position) const
{
    const auto found =
        std::find_if(m_panes.begin(), m_panes.end(), [&](const SPane& pane) { return pane.position == position; });
    return found == m_panes.end() ? nullptr : found->view;
}

void CLgvFrame::UpdateAllViews(EUpdateHint hint)
{
    for (CDocView* view : m_views)
        view->OnUpdate(hint);
}

void CLgvFrame::PostCommand(ECommand command)
{
    m_window.PostCommand(command);
}

void CLgvFrame::ShowChannelProperties(const CLgvRun& run)
{
    m_window.ShowChannelProperties(run);
}

void CLgvFrame::ShowStatusNote(const QString& note)
{
    m_window.ShowStatusNote(note);
}

int CLgvFrame::ColumnOf(const CDocView& view) const
{
    const auto found =
        std::find_if(m_panes.begin(), m_panes.end(), [&](const SPane& pane) { return pane.view == &view; });
    // 0 means the view is not a pane of this frame, since columns count from 1.
    return found == m_panes.end() ? 0 : found->position.column;
}

void CLgvFrame::SetPaneColumnWidth(CDocView& view, int idealWidth, int minimumWidth)
{
    const int column = ColumnOf(view);
    if (column == 0)
        return;
    const int index = column - 1;
    // Example: sizes [300,500,200], view in column 1, ideal 400, minimum 350. Width is 400, total
    // 1000, othersBefore 700, othersAfter 600. The others become 500·600/700 = 428 and 171, giving
    // [400,428,171]; integer division can drop a pixel or two.
    const int width = std::max(idealWidth, minimumWidth);
    // A negative minimum is applied as 0 to that column's splitter.
    m_columnSplitters[static_cast<std::size_t>(index)]->setMinimumWidth(std::max(minimumWidth, 0));
    QList<int> sizes = m_columns->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    const int othersBefore = total - sizes[index];
    const int othersAfter = std::max(total - width, 0);
    // The other columns share what is left in the proportions they had.
    for (int other = 0; other < sizes.size(); ++other) {
        if (other != index && othersBefore > 0)
            sizes[other] = static_cast<int>(static_cast<long long>(sizes[other]) * othersAfter / othersBefore);
    }
    sizes[index] = width;
    m_columns->setSizes(sizes);
}

QList<int> CLgvFrame::ColumnWidths() const
{
    return m_columns->sizes();
}

bool CLgvFrame::OfferKeyRelease(const QKeyEvent& event)
{
    // any_of stops at the first pane that takes the key, so panes earlier in m_panes, column by
    // column, get it first.
    return std::any_of(m_panes.begin(), m_panes.end(),
                       [&](const SPane& pane) { return pane.view->OnKeyRelease(event); });
}

bool CLgvFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A key release that a pane took is consumed; everything else gets the usual processing.
    if (event->type() == QEvent::KeyRelease && OfferKeyRelease(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

QSize CLgvFrame::sizeHint() const
{
    // An empty initial size, as from a grid of zero widths or heights, falls back to the default
    // size hint.
    return m_initialSize.isEmpty() ? QWidget::sizeHint() : m_initialSize;
}

} // namespace rlx::ui
