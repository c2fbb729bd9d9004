/*
 * Tests CSetScale: it shows a raw scale choice in units, reads edited text back into raw values
 * truncated, allows the manual fields to be edited only under manual scaling, and refuses text
 * that is not a number.
 */
#include "ui/graph/scale_dialog.h"

#include "platform/recording_prompter.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

TEST(ScaleDialogTest, ShowsValuesInUnitsAndReadsThemBackTruncated)
{
    CRecordingPrompter prompter;
    // With 10000 raw per unit, 5000 shows as 0.5 and 123456 as 12.3456.
    CSetScale dialog({false, 5000, 123'456}, -20'000, 90'000, prompter);
    EXPECT_EQ(dialog.MinimumEdit().text(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog.MaximumEdit().text(), QStringLiteral("12.3456"));
    EXPECT_FALSE(dialog.MinimumEdit().isReadOnly());
    // -1.234567 units is -12345.67 raw and is truncated to -12345; 7 becomes 70000.
    dialog.MinimumEdit().setText(QStringLiteral("-1.234567"));
    dialog.MaximumEdit().setText(QStringLiteral("7"));
    dialog.show();

    // Accept reads both edits and, on success, hides the dialog without a message.
    dialog.accept();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choice(), (SScaleChoice{false, -12'345, 70'000}));
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST(ScaleDialogTest, TheManualValuesCanOnlyBeEditedWithManualScaling)
{
    CRecordingPrompter prompter;
    // Automatic scaling starts checked, so the manual edits are read-only until Manual is checked.
    CSetScale dialog({true, 0, 10'000}, 0, 10'000, prompter);
    EXPECT_TRUE(dialog.AutomaticButton().isChecked());
    EXPECT_TRUE(dialog.MaximumEdit().isReadOnly());
    dialog.ManualButton().setChecked(true);
    EXPECT_FALSE(dialog.MaximumEdit().isReadOnly());
    EXPECT_FALSE(dialog.Choice().automatic);
}

TEST(ScaleDialogTest, AManualValueThatIsNoNumberIsRefused)
{
    CRecordingPrompter prompter;
    CSetScale dialog({false, 5000, 123'456}, -20'000, 90'000, prompter);
    dialog.MaximumEdit().setText(QStringLiteral("twelve"));
    dialog.show();

    dialog.accept();

    // A refused value keeps the dialog open and gives one message.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].text, "Please enter a number.");
    EXPECT_EQ(prompter.Messages()[0].caption, "Set Scale");

    // Automatic scaling does not read the manual values.
    dialog.AutomaticButton().setChecked(true);
    // With automatic scaling checked, the same bad text no longer stops accept.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace rlx::ui
