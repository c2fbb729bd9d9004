/*
 * Tests the export dialog for a run of 119 rows, and the progress bar it shows. The fixture opens
 * the run and replaces the save-file chooser with a lambda that records what it was offered and
 * returns `chosen`. It also records the percentage and the status text at each StepShown. Each
 * test may change `chosen` or add its own slot, then calls Run and checks the end state, the
 * steps, the lines in the file and the prompter's messages.
 */
#include "ui/export/export_dialog.h"

#include "formats/runlogix/runlogix_files.h"
#include "ui/export/export_progress_bar.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rlx::ui::test {
namespace {

class ExportDialogTest : public ::testing::Test {
protected:
    // The chooser and the recorder are connected here, before any test calls Run, so every step of
    // every run is captured.
    void SetUp() override
    {
        ASSERT_TRUE(m_opened);
        // A test can reset `chosen` to give no file, or point it elsewhere, before calling Run.
        m_dialog.SetSaveChooser([this](const QString& caption, const QString& fileType, const QString& suggested) {
            offered = {caption, fileType, suggested};
            return chosen;
        });
        // The label is read inside the slot, so each recorded text is the one showing at that
        // step.
        QObject::connect(&m_dialog, &CExportDialog::StepShown, [this](int percent) {
            percents.push_back(percent);
            statusTexts.push_back(m_dialog.StatusLabel().text());
        });
    }

    std::vector<CRecordingPrompter::SMessage> Messages() const { return m_run.Messages(); }
    // `chosen` points at run.csv in the same folder by default, so this reads what the dialog
    // wrote.
    std::string Exported() const { return m_run.environment.folder.Read("run.csv"); }
    // Only newline characters are counted, so a last line without one does not count.
    static std::ptrdiff_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    rlx::test::CRunlogixRun m_run;
    // Opened before the dialog is made for it.
    const bool m_opened = m_run.Open(rlx::test::RunOf119()) == 1;
    // The dialog dereferences m_run.logfile, so it depends on m_run and m_opened being declared
    // above it.
    CRunlogixExport m_dialog{*m_run.logfile, m_run.path, m_run.environment.prompter, nullptr};
    // This differs from the suggested RUNLGX01.csv, so the test shows the dialog writes to the
    // chosen path, not the suggested one.
    std::optional<QString> chosen = QString::fromStdString(m_run.environment.folder.File("run.csv"));
    std::vector<QString> offered;
    std::vector<int> percents;
    std::vector<QString> statusTexts;
};

TEST_F(ExportDialogTest, ARunOf119IsWrittenInThreeStepsOf42_84And126Percent)
{
    EXPECT_EQ(m_dialog.Run(), CExportDialog::EEnd::Complete);

    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("Export Runlogix Logfile"),
                                             QStringLiteral("Runlogix Export File (*.csv)"),
                                             QString::fromStdString(m_run.environment.folder.File("RUNLGX01.csv"))}));
    // The first step writes the channel names, the next three the rows.
    EXPECT_EQ(percents, (std::vector<int>{0, 42, 84, 126}));
    // Three steps of 42 take the last status past 100, to 126, and the label shows that value
    // unchanged.
    EXPECT_EQ(statusTexts.back(), QStringLiteral("Exporting to: %1 (126%)").arg(*chosen));
    EXPECT_EQ(Lines(Exported()), 2 + 121);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].caption, "Export Complete");
    // A completed run leaves the dialog hidden.
    EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(ExportDialogTest, CancelBetweenStepsKeepsTheRowsWrittenAndSaysSo)
{
    // Qt calls slots in connection order, so SetUp's recorder logs 42 before this slot clicks
    // Cancel.
    QObject::connect(&m_dialog, &CExportDialog::StepShown, [this](int percent) {
        if (percent == 42)
            m_dialog.CancelButton().click();
    });

    EXPECT_EQ(m_dialog.Run(), CExportDialog::EEnd::Stopped);

    // The cancel is seen before the next step, so 84 is never shown.
    EXPECT_EQ(percents, (std::vector<int>{0, 42}));
    // The file keeps the header and what the first row step wrote.
    EXPECT_EQ(Lines(Exported()), 2 + 50);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].text,
              "Export has been Cancelled!\n\nThe rows exported so far are kept in\n" + chosen->toStdString());
    EXPECT_EQ(Messages()[0].caption, "Export Cancelled");
}

TEST_F(ExportDialogTest, NoFileChosenIsACancelledExport)
{
    chosen.reset();

    EXPECT_EQ(m_dialog.Run(), CExportDialog::EEnd::NoFileChosen);

    // With no file chosen, no step is ever shown.
    EXPECT_TRUE(percents.empty());
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].text, "Export has been Cancelled!");
    EXPECT_EQ(Messages()[0].caption, "Export Cancelled");
}

TEST_F(ExportDialogTest, AFullDiskIsNeverReportedComplete)
{
    // On Linux, writes to /dev/full fail with "no space left on device", so the export must end
    // Failed.
    chosen = QStringLiteral("/dev/full");

    EXPECT_EQ(m_dialog.Run(), CExportDialog::EEnd::Failed);

    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].caption, "Export Error");
}

// ---- The progress bar ----------------------------------------------------------------------------------

struct SBarCase {
    int percent;
    int greenColumns; // columns of the interior that are filled
};

class ExportProgressBarTest : public ::testing::TestWithParam<SBarCase> {};

TEST_P(ExportProgressBarTest, FillsGreenOverLightGreyWithinTheFrame)
{
    CExportProgressBar bar;
    // The interior runs from column 2 to column 201, leaving columns 0, 1, 202 and 203 for the
    // frame.
    bar.resize(204, 24); // an interior of 200 columns within a frame of 2
    bar.SetPercent(GetParam().percent);
    const QImage image = bar.grab().toImage();

    // Three rows above the bottom, the sampled row stays clear of the percentage text.
    const int belowText = image.height() - 3; // below the percentage text
    int green = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, belowText);
        // Green is counted anywhere on the row. Other pixels are checked only inside the interior,
        // because the frame columns have their own colour.
        if (pixel == QColor(0, 128, 0)) {
            ++green;
        } else if (x >= 2 && x < image.width() - 2) {
            EXPECT_EQ(pixel, QColor(192, 192, 192)) << x;
        }
    }
    EXPECT_EQ(green, GetParam().greenColumns);
    // The frame's right edge is never painted over.
    EXPECT_NE(image.pixelColor(image.width() - 1, belowText), QColor(0, 128, 0));
}

// 42% of 200 columns gives 84. Both 100% and 126% fill exactly 200, so the fill stops at the
// interior.
INSTANTIATE_TEST_SUITE_P(Percents, ExportProgressBarTest,
                         ::testing::Values(SBarCase{0, 0}, SBarCase{42, 84}, SBarCase{100, 200}, SBarCase{126, 200}));

} // namespace
} // namespace rlx::ui::test
