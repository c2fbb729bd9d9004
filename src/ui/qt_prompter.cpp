/*
 * Shows the program's messages, questions, status lines, wait cursor and open-run window with Qt,
 * and may be called from any thread. Every GUI action goes through RunOnGuiThread. It runs the
 * work at once on the thread that owns m_guiContext and otherwise queues it to that thread.
 * Messages and questions block their caller until the box is closed, while status, cursor and
 * window calls return at once. When not interactive, messages go to standard error and questions
 * return their default answer.
 */
#include "ui/qt_prompter.h"

#include "ui/open_run_window.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>
#include <QtDebug>

#include <cstdio>

namespace rlx::ui {

namespace {

// EIcon::None and any value not listed give a box without an icon.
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

// exec returns the standard button that closed the box; any value not listed maps to
// EAnswer::None.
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

// m_guiContext belongs to the thread that constructs the prompter, and OnGuiThread treats that
// thread as the GUI thread.
CQtPrompter::CQtPrompter(QWidget* parent) : m_guiContext(std::make_unique<QObject>()), m_parent(parent) {}

CQtPrompter::~CQtPrompter()
{
    delete m_openRunWindow;
}

void CQtPrompter::SetParent(QWidget* parent, QStatusBar* statusBar)
{
    m_parent = parent;
    m_statusBar = statusBar;
}

void CQtPrompter::SetInteractive(bool interactive)
{
    m_interactive = interactive;
}

bool CQtPrompter::OnGuiThread() const
{
    return QThread::currentThread() == m_guiContext->thread();
}

void CQtPrompter::RunOnGuiThread(const std::function<void()>& work, bool wait)
{
    // On the GUI thread the work runs before this returns, even when wait is false.
    if (OnGuiThread())
        work();
    else
        QMetaObject::invokeMethod(m_guiContext.get(), work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void CQtPrompter::Message(std::string_view text, std::string_view caption, EIcon icon)
{
    // The %.*s form prints string_views, which need not end in a null character.
    if (!m_interactive) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return;
    }
    RunOnGuiThread(
        [&] {
            QMessageBox box(ToQtIcon(icon), ToQString(caption), FromSystemText(text), QMessageBox::Ok, m_parent);
            box.exec();
        },
        true);
}

EAnswer CQtPrompter::Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                         EIcon icon)
{
    if (!m_interactive) {
        // Without a user, the question is printed like a message and the default answer is
        // returned without asking.
        Message(text, caption, icon);
        return defaultAnswer;
    }
    EAnswer answer = EAnswer::None;
    RunOnGuiThread(
        [&] {
            QMessageBox box(ToQtIcon(icon), ToQString(caption), FromSystemText(text), ToQtButtons(buttons), m_parent);
            box.setDefaultButton(ToQtButton(defaultAnswer));
            answer = FromQtButton(box.exec());
        },
        true);
    return answer;
}

void CQtPrompter::Status(std::string_view text)
{
    RunOnGuiThread(
        [this, shown = FromSystemText(text)] {
            if (m_statusBar)
                m_statusBar->showMessage(shown);
            if (m_openRunWindow)
                m_openRunWindow->ShowStatus(shown);
        },
        false);
}

void CQtPrompter::BeginWaitCursor()
{
    RunOnGuiThread([] { QApplication::setOverrideCursor(Qt::WaitCursor); }, false);
}

void CQtPrompter::EndWaitCursor()
{
    RunOnGuiThread([] { QApplication::restoreOverrideCursor(); }, false);
}

void CQtPrompter::ShowOpenRunWindow(std::function<void()> onCancel)
{
    RunOnGuiThread(
        [this, onCancel = std::move(onCancel)] {
            // The window is created on first use with m_parent as its parent and is reused by
            // later calls.
            if (!m_openRunWindow)
                m_openRunWindow = new COpenRunWindow(m_parent);
            m_openRunWindow->Start(onCancel);
            m_openRunWindow->show();
        },
        false);
}

void CQtPrompter::CloseOpenRunWindow()
{
    RunOnGuiThread(
        [this] {
            if (m_openRunWindow) {
                m_openRunWindow->hide();
                // Starting it with an empty function clears the cancel callback, so a hidden
                // window keeps none.
                m_openRunWindow->Start({});
            }
        },
        false);
}

COpenRunWindow* CQtPrompter::OpenRunWindow() const
{
    // Null when the window was never made, has been deleted or is hidden.
    return m_openRunWindow && m_openRunWindow->isVisible() ? m_openRunWindow.data() : nullptr;
}

void CQtPrompter::Debug(std::string_view line)
{
    // noquote writes the line without the quotes qDebug otherwise puts around a QString.
    qDebug().noquote() << FromSystemText(line);
}

} // namespace rlx::ui
