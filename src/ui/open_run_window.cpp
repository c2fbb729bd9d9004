#include "ui/open_run_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

const QString kOpeningText = QStringLiteral("Opening Run...  Please Wait.");

} // namespace

std::optional<int> ProgressPercent(const QString& statusText)
{
    static const QRegularExpression kPercentAtEnd(QStringLiteral("\\((\\d{1,3})%\\)\\s*$"));
    const QRegularExpressionMatch match = kPercentAtEnd.match(statusText);
    if (!match.hasMatch())
        return std::nullopt;
    return std::min(match.captured(1).toInt(), 100);
}

COpenRunWindow::COpenRunWindow(QWidget* parent)
    : QDialog(parent), m_step(new QLabel(this)), m_progress(new QProgressBar(this))
{
    setWindowTitle(kOpeningText);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kOpeningText, this));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    layout->addWidget(m_step);
    auto* cancel = new QPushButton(QStringLiteral("Click Here or Press ENTER to CANCEL Filter Calculation"), this);
    cancel->setDefault(true);
    cancel->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, &COpenRunWindow::Cancel);
    layout->addWidget(cancel);
}

void COpenRunWindow::Start(std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
    m_progress->setValue(0);
    m_step->clear();
}

void COpenRunWindow::ShowStatus(const QString& text)
{
    m_step->setText(text);
    if (const std::optional<int> percent = ProgressPercent(text))
        m_progress->setValue(*percent);
}

int COpenRunWindow::Progress() const
{
    return m_progress->value();
}

void COpenRunWindow::reject()
{
    Cancel();
}

void COpenRunWindow::Cancel()
{
    if (m_onCancel)
        m_onCancel();
}

} // namespace rlx::ui
