/*
 * Tests the Qt prompter and the Open Run window it drives. Covered are reading the percentage at
 * the end of a status text, questions and messages sent from a worker thread and answered by
 * message boxes on the GUI thread, defaults when no user is present, and the window's progress,
 * status bar, wait cursor and cancel button. CMessageBoxClicker polls for the active modal message
 * box and presses a chosen button. RunOnLoaderThread keeps the GUI thread pumping events while the
 * work runs elsewhere, so a call that blocks the worker until the user answers can finish.
 * Parameterised cases fix which status texts give a percentage and which steps can be cancelled.
 */
#include "ui/qt_prompter.h"

#include "ui/open_run_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace rlx::ui {
namespace {

// One parse case: the status text and the percentage expected, or nullopt when none should be
// read.
struct SProgressCase {
    const char* text;
    std::optional<int> expected;
};

class ProgressPercentTest : public ::testing::TestWithParam<SProgressCase> {};

TEST_P(ProgressPercentTest, ReadsThePercentageAtTheEnd)
{
    // Streaming the text names the failing case in the output.
    EXPECT_EQ(ProgressPercent(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Values above 100 come back as 100; a percentage that is not at the end, or that is not a number,
// gives nullopt.
INSTANTIATE_TEST_SUITE_P(Texts, ProgressPercentTest,
                         ::testing::Values(SProgressCase{"Loading Logfile (0%)", 0},
                                           SProgressCase{"Loading Logfile (40%)", 40},
                                           SProgressCase{"Processing Calculated Channels (100%)", 100},
                                           SProgressCase{"Processing Filters (250%)", 100},
                                           SProgressCase{"Logfile Loaded", std::nullopt},
                                           SProgressCase{"(50%) of nothing", std::nullopt},
                                           SProgressCase{"Loading Logfile (x%)", std::nullopt}));

// Clicks a button of whatever message box is shown, remembering what it showed.
class CMessageBoxClicker {
public:
    // Polls every 5 ms on the GUI thread, which keeps firing inside the message box's own modal
    // loop.
    explicit CMessageBoxClicker(QMessageBox::StandardButton button)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            // Ticks before a box appears, or while a widget of another type is modal, do nothing.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            caption = box->windowTitle();
            text = box->text();
            // The default button is turned into its standard-button value, so the test can compare
            // it with QMessageBox::Yes.
            defaultButton = box->standardButton(box->defaultButton());
            // Clicking closes the box with that button's answer, which the prompter then returns.
            box->button(button)->click();
        });
        m_timer.start(5);
    }

    QString caption;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

private:
    // Owned by the clicker, so polling stops when the clicker goes out of scope.
    QTimer m_timer;
};

// Runs work on a thread of its own while the GUI thread handles its events, as a loading run does.
void RunOnLoaderThread(const std::function<void()>& work)
{
    // Atomic because the worker writes it while the GUI thread reads it in the loop.
    std::atomic<bool> done = false;
    // The lambda captures by reference; join below keeps work and done alive until the thread
    // ends.
    std::thread loader([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    loader.join();
}

TEST(QtPrompterTest, AQuestionFromTheLoaderIsAnsweredOnTheGuiThread)
{
    CQtPrompter prompter;
    CMessageBoxClicker clicker(QMessageBox::No);
    EAnswer answer = EAnswer::None;

    // Ask blocks the worker until the clicker presses No on the GUI thread.
    RunOnLoaderThread(
        [&] { answer = prompter.Ask("Are you sure?", "Delete Run", EButtons::YesNo, EAnswer::Yes, EIcon::Question); });

    EXPECT_EQ(answer, EAnswer::No);
    EXPECT_EQ(clicker.caption, QStringLiteral("Delete Run"));
    EXPECT_EQ(clicker.text, QStringLiteral("Are you sure?"));
    // The EAnswer::Yes default passed to Ask becomes the box's default button.
    EXPECT_EQ(clicker.defaultButton, QMessageBox::Yes);
}

TEST(QtPrompterTest, AMessageFromTheLoaderWaitsForTheUser)
{
    CQtPrompter prompter;
    CMessageBoxClicker clicker(QMessageBox::Ok);
    bool returnedAfterTheClick = false;

    RunOnLoaderThread([&] {
        prompter.Message("No sessions exist in this logfile.", "Last Run", EIcon::Error);
        // clicker.text is filled only when the clicker saw the box, so a non-empty text proves
        // that Message returned after the click.
        returnedAfterTheClick = !clicker.text.isEmpty();
    });

    EXPECT_TRUE(returnedAfterTheClick);
    EXPECT_EQ(clicker.caption, QStringLiteral("Last Run"));
}

TEST(QtPrompterTest, WithoutAUserQuestionsTakeTheirDefault)
{
    CQtPrompter prompter;
    // When not interactive, Ask returns its given default without showing any box.
    prompter.SetInteractive(false);

    EXPECT_EQ(prompter.Ask("Are you sure?", "Delete Run", EButtons::YesNo, EAnswer::No, EIcon::Question), EAnswer::No);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Finds the cancel button by its exact text; returns nullptr when there is no such child.
QPushButton* CancelButton(const COpenRunWindow& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Click Here or Press ENTER to CANCEL Filter Calculation"))
            return button;
    }
    return nullptr;
}

TEST(QtPrompterTest, TheOpenRunWindowFollowsTheLoader)
{
    CQtPrompter prompter;
    QStatusBar statusBar;
    // Status texts are expected on this status bar.
    prompter.SetParent(nullptr, &statusBar);
    bool cancelled = false;

    // Everything is requested from the worker; the processEvents call after it delivers what is
    // still queued for the GUI thread.
    RunOnLoaderThread([&] {
        prompter.ShowOpenRunWindow([&cancelled] { cancelled = true; });
        prompter.Status("Loading Logfile (40%)");
        prompter.BeginWaitCursor();
    });
    QCoreApplication::processEvents();

    COpenRunWindow* window = prompter.OpenRunWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Open Run"));
    // 40 is read from the "(40%)" at the end of the status text.
    EXPECT_EQ(window->Progress(), 40);
    EXPECT_EQ(statusBar.currentMessage(), QStringLiteral("Loading Logfile (40%)"));
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QPushButton* cancel = CancelButton(*window);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isDefault());
    // The cancel button is the default button but stays hidden while loading the logfile, which is
    // not a cancellable step.
    EXPECT_FALSE(window->CancelShown());

    // A filter step is cancellable, so the button appears, and clicking it calls the callback
    // given to ShowOpenRunWindow.
    RunOnLoaderThread([&] { prompter.Status("Processing Filters (10%)"); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->CancelShown());
    cancel->click();
    EXPECT_TRUE(cancelled);

    // Closing from the worker clears OpenRunWindow and removes the override cursor set by
    // BeginWaitCursor.
    RunOnLoaderThread([&] {
        prompter.EndWaitCursor();
        prompter.CloseOpenRunWindow();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.OpenRunWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

void PressKey(QWidget& widget, Qt::Key key)
{
    // sendEvent delivers the key press at once, so cancels can be checked straight after.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// ENTER cancels before the button shows; a window with nothing to cancel never shows it.
TEST(QtPrompterTest, EnterCancelsTheRunBeingOpened)
{
    COpenRunWindow window;
    int cancels = 0;
    window.Start([&cancels] { ++cancels; });
    window.show();

    // Return and Enter both cancel even while the button is hidden: two presses give two cancels.
    PressKey(window, Qt::Key_Return);
    PressKey(window, Qt::Key_Enter);
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(window.CancelShown());

    // With an empty callback there is nothing to cancel, so even a cancellable step keeps the
    // button hidden and Return leaves cancels at 2.
    window.Start({});
    window.ShowStatus(QStringLiteral("Processing Filters (50%)"));
    EXPECT_FALSE(window.CancelShown());
    PressKey(window, Qt::Key_Return);
    EXPECT_EQ(cancels, 2);
}

struct SCancellableCase {
    const char* text;
    bool cancellable;
};

class CancellableStepTest : public ::testing::TestWithParam<SCancellableCase> {};

TEST_P(CancellableStepTest, OnlyTheFiltersAndUserChannelsStopOnCancel)
{
    EXPECT_EQ(IsCancellableStep(QString::fromUtf8(GetParam().text)), GetParam().cancellable) << GetParam().text;
}

// Calculated channels and logfile loading cannot be cancelled, unlike filters and user calculated
// channels.
INSTANTIATE_TEST_SUITE_P(Texts, CancellableStepTest,
                         ::testing::Values(SCancellableCase{"Processing Filters (10%)", true},
                                           SCancellableCase{"Processing User Calculated Channels (0%)", true},
                                           SCancellableCase{"Processing Calculated Channels (50%)", false},
                                           SCancellableCase{"Loading Logfile (90%)", false},
                                           SCancellableCase{"Logfile Loaded", false}));

} // namespace
} // namespace rlx::ui
