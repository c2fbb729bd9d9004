/*
 * A loader calls Start with its cancel callback and then passes each status text to ShowStatus,
 * which sets the label, moves the bar to a trailing percentage and shows the cancel button once a
 * cancellable step appears. The button, ENTER, Escape and the close button all end in Cancel,
 * which only calls the callback and never closes the window itself.
 */
#include "ui/open_run_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace rlx::ui {

std::optional<int> ProgressPercent(const QString& statusText)
{
    // Matches "(", one to three digits, "%)" and nothing but whitespace after: "Loading Logfile
    // (40%) " gives 40, while "(40%) done" gives none.
    static const QRegularExpression kPercentAtEnd(QStringLiteral("\\((\\d{1,3})%\\)\\s*$"));
    const QRegularExpressionMatch match = kPercentAtEnd.match(statusText);
    if (!match.hasMatch())
        return std::nullopt;
    // At most three digits, so the number is at most 999; "(250%)" gives 100.
    return std::min(match.captured(1).toInt(), 100);
}

bool IsCancellableStep(const QString& statusText)
{
    // The prefixes include the opening parenthesis, so the step's name must be followed directly
    // by " (".
    static const std::array kCancellable{QStringLiteral("Processing Filters ("),
                                         QStringLiteral("Processing User Calculated Channels (")};
    return std::any_of(kCancellable.begin(), kCancellable.end(),
                       [&statusText](const QString& step) { return statusText.startsWith(step); });
}

COpenRunWindow::COpenRunWindow(QWidget* parent)
    : QDialog(parent), m_step(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Click Here or Press ENTER to CANCEL Filter Calculation"), this))
{
    setWindowTitle(QStringLiteral("Open Run"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Opening Run...  Please Wait."), this));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    layout->addWidget(m_step);
    m_cancel->setDefault(true);
    m_cancel->setAutoDefault(true);
    // The button's place is kept while it is hidden, so the window does not jump when it comes.
    QSizePolicy keepPlace = m_cancel->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_cancel->setSizePolicy(keepPlace);
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &COpenRunWindow::Cancel);
    layout->addWidget(m_cancel);
}

void COpenRunWindow::Start(std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
    m_progress->setValue(0);
    m_step->clear();
    // A button shown during an earlier run is hidden again.
    m_cancel->hide();
}

void COpenRunWindow::ShowStatus(const QString& text)
{
    m_step->setText(text);
    if (const std::optional<int> percent = ProgressPercent(text))
        m_progress->setValue(*percent);
    // Without a callback the button never shows, since it could cancel nothing.
    if (m_onCancel && IsCancellableStep(text))
        m_cancel->show();
}

int COpenRunWindow::Progress() const
{
    return m_progress->value();
}

bool COpenRunWindow::CancelShown() const
{
    // isVisibleTo(this) tells whether the button was shown, even while the window itself is
    // hidden.
    return m_cancel->isVisibleTo(this);
}

void COpenRunWindow::reject()
{
    // QDialog::reject is not called, so Escape and the close button leave the window up while the
    // callback stops the loading.
    Cancel();
}

void COpenRunWindow::keyPressEvent(QKeyEvent* event)
{
    // A hidden default button takes no ENTER in Qt; the window takes it in the button's place.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // ENTER reaches Cancel whether or not the button is shown; without a callback it does
        // nothing.
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void COpenRunWindow::Cancel()
{
    if (m_onCancel)
        m_onCancel();
}

} // namespace rlx::ui
