/*
 * Tests the printout type dialog and the screenshot dialog without running them modally: buttons
 * are clicked directly and the dialogs' result, Chosen and Request are read afterwards.
 */
#include "ui/print/printout_type_dialog.h"
#include "ui/print/screenshot_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

// Matches the button text exactly, including any & mnemonic; nullptr when no button has that text.
QPushButton* ButtonNamed(const QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

TEST(PrintoutTypeDialog, EachButtonChoosesItsPrintout)
{
    // A fresh dialog per pair, since each click closes the dialog with its answer.
    for (const auto& [label, printout] : {std::pair{"Print &Graphics Screen", EPrintout::Graphics},
                                          std::pair{"Print &Numeric Samples", EPrintout::Numeric}}) {
        CPrintoutTypeDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Printout Type"));
        QPushButton* button = ButtonNamed(dialog, QString::fromUtf8(label));
        ASSERT_NE(button, nullptr) << label;
        button->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Chosen(), printout);
    }
    CPrintoutTypeDialog dialog;
    // Cancel leaves no printout chosen and the result Rejected.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Chosen(), std::nullopt);
}

TEST(ScreenshotDialog, WhiteBackgroundIsOfferedOnlyOnBlack)
{
    // Built with false, the dialog has no White Background button at all.
    EXPECT_EQ(ButtonNamed(CScreenshotDialog(false), QStringLiteral("White Background")), nullptr);

    CScreenshotDialog dialog(true);
    dialog.NameField().setText(QStringLiteral("Pass"));
    dialog.NotesField().setPlainText(QStringLiteral("Good 60-foot."));
    QPushButton* white = ButtonNamed(dialog, QStringLiteral("White Background"));
    ASSERT_NE(white, nullptr);
    white->click();

    // Clicking White Background sets a request whose action is WhiteBackground rather than Save.
    ASSERT_TRUE(dialog.Request());
    EXPECT_EQ(dialog.Request()->action, SScreenshotRequest::EAction::WhiteBackground);
}

TEST(ScreenshotDialog, OkHandsOverTheNameAndTheNotes)
{
    CScreenshotDialog dialog(false);
    dialog.NameField().setText(QStringLiteral("Pass"));
    dialog.NotesField().setPlainText(QStringLiteral("Good 60-foot.\nSlow 1/8."));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    ASSERT_TRUE(dialog.Request());
    EXPECT_EQ(dialog.Request()->action, SScreenshotRequest::EAction::Save);
    EXPECT_EQ(dialog.Request()->name, QStringLiteral("Pass"));
    EXPECT_EQ(dialog.Request()->notes, QStringLiteral("Good 60-foot.\nSlow 1/8."));
}

} // namespace
} // namespace rlx::ui
