#include "ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QtDebug>

namespace rlx::ui {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon ToQtIcon(EIcon icon)
{
    switch (icon) {
    case EIcon::Error:
        return QMessageBox::Critical;
    case EIcon::Warning:
        return QMessageBox::Warning;
    case EIcon::Information:
        return QMessageBox::Information;
    case EIcon::Question:
        return QMessageBox::Question;
    case EIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(EButtons buttons)
{
    switch (buttons) {
    case EButtons::Ok:
        return QMessageBox::Ok;
    case EButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case EButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case EButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case EButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQtButton(EAnswer answer)
{
    switch (answer) {
    case EAnswer::Ok:
        return QMessageBox::Ok;
    case EAnswer::Cancel:
        return QMessageBox::Cancel;
    case EAnswer::Yes:
        return QMessageBox::Yes;
    case EAnswer::No:
        return QMessageBox::No;
    case EAnswer::Retry:
        return QMessageBox::Retry;
    case EAnswer::None:
        break;
    }
    return QMessageBox::NoButton;
}

EAnswer FromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return EAnswer::Ok;
    case QMessageBox::Cancel:
        return EAnswer::Cancel;
    case QMessageBox::Yes:
        return EAnswer::Yes;
    case QMessageBox::No:
        return EAnswer::No;
    case QMessageBox::Retry:
        return EAnswer::Retry;
    default:
        return EAnswer::None;
    }
}

} // namespace

CQtPrompter::CQtPrompter(QWidget* parent) : m_parent(parent) {}

void CQtPrompter::SetParent(QWidget* parent, QStatusBar* statusBar)
{
    m_parent = parent;
    m_statusBar = statusBar;
}

void CQtPrompter::Message(std::string_view text, std::string_view caption, EIcon icon)
{
    QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok, m_parent);
    box.exec();
}

EAnswer CQtPrompter::Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                         EIcon icon)
{
    QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), ToQtButtons(buttons), m_parent);
    box.setDefaultButton(ToQtButton(defaultAnswer));
    return FromQtButton(box.exec());
}

void CQtPrompter::Status(std::string_view text)
{
    if (m_statusBar)
        m_statusBar->showMessage(ToQString(text));
}

void CQtPrompter::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtPrompter::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void CQtPrompter::ShowOpenRunWindow(std::function<void()> /*onCancel*/)
{
    // Runs load in one step for now; the window with its cancel button comes with background loading.
}

void CQtPrompter::CloseOpenRunWindow() {}

void CQtPrompter::Debug(std::string_view line)
{
    qDebug().noquote() << ToQString(line);
}

} // namespace rlx::ui
