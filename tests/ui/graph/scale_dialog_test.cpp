#include "ui/graph/scale_dialog.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

TEST(ScaleDialogTest, ShowsValuesInUnitsAndReadsThemBackTruncated)
{
    CSetScale dialog({false, 5000, 123'456}, -20'000, 90'000);
    EXPECT_EQ(dialog.MinimumEdit().text(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog.MaximumEdit().text(), QStringLiteral("12.3456"));
    EXPECT_FALSE(dialog.MinimumEdit().isReadOnly());
    dialog.MinimumEdit().setText(QStringLiteral("-1.234567"));
    dialog.MaximumEdit().setText(QStringLiteral("not a number"));
    EXPECT_EQ(dialog.Choice(), (SScaleChoice{false, -12'345, 123'456}));
}

TEST(ScaleDialogTest, TheManualValuesCanOnlyBeEditedWithManualScaling)
{
    CSetScale dialog({true, 0, 10'000}, 0, 10'000);
    EXPECT_TRUE(dialog.AutomaticButton().isChecked());
    EXPECT_TRUE(dialog.MaximumEdit().isReadOnly());
    dialog.ManualButton().setChecked(true);
    EXPECT_FALSE(dialog.MaximumEdit().isReadOnly());
    EXPECT_FALSE(dialog.Choice().automatic);
}

} // namespace
} // namespace rlx::ui
