/*
 * Checks the run description dialog through AskRunDescription and directly. A timer finds the
 * modal dialog once it is visible, types text into its single line edit and accepts or rejects it,
 * while AskRunDescription blocks in the dialog's loop. OK returns the text, even when empty;
 * Cancel returns nothing. A description containing parent-folder steps is refused with one message
 * and the dialog stays open.
 */
#include "ui/collect/run_description_dialog.h"

#include "platform/recording_prompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace rlx::ui {
namespace {

// Types text into the next run description dialog and leaves it with answer (OK or Cancel).
std::optional<std::string> AnswerRunDescription(CPrompter& prompter, const QString& text,
                                                const std::function<void(CRunDescriptionDialog&)>& answer)
{
    // Local timer: it lives for the whole blocking AskRunDescription call below and dies with this
    // function.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CRunDescriptionDialog*>(QApplication::activeModalWidget());
        // Waits for visibility too, so the text is typed only once the dialog is actually shown.
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // Stopped before answering, so each call answers exactly one dialog.
        answerer.stop();
        dialog->findChild<QLineEdit*>()->setText(text);
        answer(*dialog);
    });
    answerer.start(5);
    return AskRunDescription(prompter, nullptr);
}

TEST(RunDescriptionDialog, OkGivesTheTextAndCancelNothing)
{
    CRecordingPrompter prompter;

    EXPECT_EQ(AnswerRunDescription(prompter, QStringLiteral("2nd round, 1.15 boost"),
                                   [](CRunDescriptionDialog& dialog) { dialog.accept(); }),
              "2nd round, 1.15 boost");
    // Accepting with empty text gives an empty string, not std::nullopt.
    EXPECT_EQ(AnswerRunDescription(prompter, QString(), [](CRunDescriptionDialog& dialog) { dialog.accept(); }), "");
    EXPECT_EQ(
        AnswerRunDescription(prompter, QStringLiteral("typed"), [](CRunDescriptionDialog& dialog) { dialog.reject(); }),
        std::nullopt);
    // None of the three answers should produce a message.
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST(RunDescriptionDialog, ADescriptionThatWouldLeaveTheFolderIsRefused)
{
    CRecordingPrompter prompter;
    CRunDescriptionDialog dialog(prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Run Description"));
    auto* text = dialog.findChild<QLineEdit*>();

    text->setText(QStringLiteral("../../home"));
    // Accept on a refused description keeps the dialog open and reports through the prompter
    // instead.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].caption, "Run Description");

    text->setText(QStringLiteral("home"));
    // The same dialog accepts once the text no longer climbs out of the folder.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace rlx::ui
