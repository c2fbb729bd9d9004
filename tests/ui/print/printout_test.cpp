/*
 * Tests printing and print preview of an open run into PDF files. PrintInto replaces the command's
 * dialogs with lambdas that point a printer at a PDF file and return a fixed answer, while
 * counters record which dialogs ran; the results are read back with the fixture's poppler tools.
 * Numeric tests hide all channels but the named ones through the ini, set the time pane's view in
 * ticks, and check page counts, headings and row times. Others cover page ranges, preview,
 * cancelling, printouts with no drawn channel, unwritable files, logfiles closed mid-print,
 * command enabling and the print-PDF command.
 */
#include "print_fixture.h"

#include "ui/print/print_pdf_command.h"

#include <QPrinter>
#include <QSet>

#include <filesystem>

namespace rlx::ui::test {
namespace {

constexpr std::int64_t kUnit = 12'000; // ticks of a Runlogix logfile unit (1 ms)

class PrintoutTest : public PrintTest {
protected:
    // The print dialog prints into a PDF file; the printout type is the one given.
    void PrintInto(const QString& pdf, std::optional<EPrintout> type, bool printDialogAccepted = true,
                   const QString& pages = {})
    {
        // Each call replaces the dialogs set before, so a test can change answers between
        // commands.
        CPrintCommand::SDialogs dialogs;
        dialogs.setUpPrinter = [this, pdf, printDialogAccepted, pages](QPrinter& printer, QWidget* /*parent*/) {
            ++printDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            // An empty string gives no ranges; the tests that pass none expect every page in the
            // file.
            printer.setPageRanges(QPageRanges::fromString(pages));
            // Returning false acts as the user cancelling the print dialog.
            return printDialogAccepted;
        };
        dialogs.choosePrintout = [this, type](QWidget* /*parent*/) {
            ++typeDialogs;
            return type;
        };
        // The preview shows what the printout paints; here it goes into the file.
        dialogs.preview = [pdf](QPrinter& printer, QWidget* /*parent*/, const std::function<void(QPrinter&)>& print) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            print(printer);
        };
        m_documents.PrintCommands().Printing().SetDialogs(dialogs);
    }

    // The times of the sample rows, one in each row's time column.
    static QStringList RowTimes(const QString& text)
    {
        // Matches m:ss.mmm times with an optional minus, such as 0:00.150; headings and page
        // banners contain none.
        static const QRegularExpression time(QStringLiteral("-?\\d+:\\d\\d\\.\\d\\d\\d"));
        QStringList times;
        for (QRegularExpressionMatchIterator it = time.globalMatch(text); it.hasNext();)
            times.append(it.next().captured());
        return times;
    }

    // Only the channels named are drawn.
    void DrawOnly(const std::vector<std::string>& names)
    {
        for (CLgvChannel* channel : TimePane().ZoneChannels()) {
            // Every channel not in names gets drawenable=0 under the time graph's section; an
            // ASSERT failure here returns only from this helper.
            if (std::find(names.begin(), names.end(), channel->GetName()) == names.end()) {
                ASSERT_TRUE(m_ini.WriteString("graphs,timegraph,runlogix", channel->GetName(), "zone=1,drawenable=0"));
            }
        }
    }
    void DrawOnlyTimeAndEngine() { DrawOnly({"TIME", "Engine RPM"}); }

    int printDialogs = 0;
    int typeDialogs = 0;
};

TEST_F(PrintoutTest, TheGraphicsPrintoutIsTheNotesPageAndThenThePicture)
{
    OpenRun();
    PrintInto(Pdf(), EPrintout::Graphics);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));

    EXPECT_EQ(PdfPageCount(Pdf()), 2);
    const QString notes = PdfText(Pdf(), 1, 1);
    for (const char* line : {"Run 1 - pass.log:1", "Page 1", "RUN NOTES", "Description: Synthesised test pass",
                             "Track: Test Track", "Transbrake launch, three gears."})
        EXPECT_TRUE(notes.contains(QString::fromUtf8(line))) << line << " is not in\n" << notes.toStdString();
    EXPECT_TRUE(PdfText(Pdf(), 2, 2).contains(QStringLiteral("Page 2")));
    // The picture of the window, at its own size, alone on the second page.
    const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf()});
    const QRegularExpression picture(QStringLiteral("^\\s*2\\s+0\\s+image\\s+%1\\s+%2\\s")
                                         .arg(m_documents.Frame()->width())
                                         .arg(m_documents.Frame()->height()),
                                     QRegularExpression::MultilineOption);
    EXPECT_TRUE(picture.match(images).hasMatch()) << images.toStdString();
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(PrintoutTest, NumericRowsGoFromTheViewStartToItsEndWithoutLosingARowAtPageBreaks)
{
    OpenRun();
    DrawOnlyTimeAndEngine();
    // A view from 0 over 150 units, 1,800,000 ticks; both ends print, so rows run from 0:00.000 to
    // 0:00.150, 151 in all.
    TimePane().ApplyView({0, 150 * kUnit, 0});
    PrintInto(Pdf(), EPrintout::Numeric);

    ASSERT_TRUE(m_documents.HandleCommand(ECommand::Print));

    const int pages = PdfPageCount(Pdf());
    EXPECT_GE(pages, 3); // the notes page and more than one page of rows
    EXPECT_TRUE(PdfText(Pdf(), 1, 1).contains(QStringLiteral("RUN NOTES")));
    const QString rowPages = PdfText(Pdf(), 2, pages);
    // The Engine heading appears once on each page of rows, so its count equals the pages after
    // the notes page.
    EXPECT_EQ(rowPages.count(QStringLiteral("Engine")), pages - 1); // the heading on every page
    const QStringList times = RowTimes(rowPages);
    ASSERT_EQ(times.size(), 151) << rowPages.toStdString();
    // The set drops duplicates, so 151 distinct times mean no row was printed twice across a page
    // break.
    EXPECT_EQ(QSet<QString>(times.begin(), times.end()).size(), 151); // none twice
    EXPECT_EQ(times.front(), QStringLiteral("0:00.000"));
    EXPECT_EQ(times.back(), QStringLiteral("0:00.150"));
}

TEST_F(PrintoutTest, AViewNarrowerThanOneUnitPrintsOneRow)
{
    OpenRun();
    DrawOnlyTimeAndEngine();
    // The view runs from tick 120,001 to 126,001, inside the eleventh unit; one row is still
    // printed, shown as 0:00.011.
    TimePane().ApplyView({10 * kUnit + 1, kUnit / 2, 10 * kUnit + 1});
    ASSERT_LT(TimePane().GetView().width, kUnit); // the narrowest view the graph allows
    PrintInto(Pdf(), EPrintout::Numeric);

    ASSERT_TRUE(m_documents.HandleCommand(ECommand::Print));

    EXPECT_EQ(PdfPageCount(Pdf()), 2);
    EXPECT_EQ(RowTimes(PdfText(Pdf(), 2, 2)), QStringList{QStringLiteral("0:00.011")});
}

TEST_F(PrintoutTest, HeadingsAreSplitIntoTwoLines)
{
    struct SCase {
        const char* name;
        const char* first;
        const char* second;
    };
    // Examples of the expected split: two-word names break at the space, "Pressure 1" into "Press"
    // and "ure 1", "Battery" into "Batt" and "ery", and TIME stays whole with an empty second
    // line.
    const SCase cases[] = {
        {"Engine RPM", "Engine", "RPM"},  {"Gear Ratio", "Gear", "Ratio"}, {"Clutch Slip", "Clutch", "Slip"},
        {"Pressure 1", "Press", "ure 1"}, {"Battery", "Batt", "ery"},      {"TIME", "TIME", ""},
    };
    OpenRun();
    std::vector<std::string> names;
    for (const SCase& c : cases)
        names.push_back(c.name);
    DrawOnly(names);
    TimePane().ApplyView({0, kUnit, 0});
    PrintInto(Pdf(), EPrintout::Numeric);

    ASSERT_TRUE(m_documents.HandleCommand(ECommand::Print));

    // The heading's lines follow the banner line and the free line below it.
    const QStringList lines = PdfText(Pdf(), 2, 2).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    // simplified collapses the layout spaces so the first line splits into words; the second is
    // searched as a string because "ure 1" contains a space.
    const QStringList first = lines[2].simplified().split(QLatin1Char(' '));
    const QString second = lines[3];
    for (const SCase& c : cases) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(c.first))) << c.name << " in " << lines[2].toStdString();
        EXPECT_TRUE(second.contains(QString::fromUtf8(c.second))) << c.name << " in " << second.toStdString();
    }
}

TEST_F(PrintoutTest, OnlyThePagesChosenArePrinted)
{
    OpenRun();
    DrawOnlyTimeAndEngine();
    TimePane().ApplyView({0, 150 * kUnit, 0});
    // Only printout pages 1 and 3 are asked for, so the file has two pages and its second is
    // printout page 3.
    PrintInto(Pdf(), EPrintout::Numeric, true, QStringLiteral("1,3"));

    ASSERT_TRUE(m_documents.HandleCommand(ECommand::Print));

    ASSERT_EQ(PdfPageCount(Pdf()), 2);
    EXPECT_TRUE(PdfText(Pdf(), 1, 1).contains(QStringLiteral("RUN NOTES")));
    const QString third = PdfText(Pdf(), 2, 2);
    EXPECT_TRUE(third.contains(QStringLiteral("Page 3")));
    EXPECT_FALSE(third.contains(QStringLiteral("Page 2")));
    // Page 3 carries later rows only, as the first rows went onto page 2.
    EXPECT_FALSE(RowTimes(third).contains(QStringLiteral("0:00.000"))); // the first rows were on page 2
}

TEST_F(PrintoutTest, ThePreviewShowsThePrintoutChosenBeforeIt)
{
    OpenRun();
    PrintInto(Pdf(), EPrintout::Graphics);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::PrintPreview));

    // Preview asks for the printout type but never opens the printer dialog.
    EXPECT_EQ(typeDialogs, 1);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(PdfPageCount(Pdf()), 2);
}

TEST_F(PrintoutTest, CancellingEitherDialogPrintsNothing)
{
    OpenRun();
    // A cancelled printer dialog stops before the type dialog is shown, so the printer is chosen
    // first.
    PrintInto(Pdf(), EPrintout::Graphics, false);
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));
    EXPECT_EQ(typeDialogs, 0);

    // No printout type cancels both printing and preview; the file must never appear.
    PrintInto(Pdf(), std::nullopt);
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::PrintPreview));

    EXPECT_FALSE(std::filesystem::exists(Pdf().toStdString()));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(PrintoutTest, APrintoutWithoutDrawnChannelsSaysSoAndPrintsNothing)
{
    OpenRun();
    // Hiding every channel leaves nothing to print; one message with the Print caption says so.
    for (CLgvChannel* channel : TimePane().ZoneChannels())
        ASSERT_TRUE(m_ini.WriteString("graphs,timegraph,runlogix", channel->GetName(), "zone=1,drawenable=0"));
    PrintInto(Pdf(), EPrintout::Numeric);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));

    EXPECT_FALSE(std::filesystem::exists(Pdf().toStdString()));
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Print");
}

TEST_F(PrintoutTest, AFileThatCannotBeWrittenIsTold)
{
    OpenRun();
    // The folder does not exist, so the PDF cannot be created and one Print message tells the
    // user.
    PrintInto(Pdf("no such folder/printout.pdf"), EPrintout::Graphics);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Print");
}

TEST_F(PrintoutTest, LogfilesClosedWhilePrintingCloseOnceThePrintoutIsDone)
{
    OpenRun();
    CPrintCommand::SDialogs dialogs;
    dialogs.setUpPrinter = [this](QPrinter& printer, QWidget* /*parent*/) {
        // What another start of the program or a queued command may ask while the dialog is open.
        EXPECT_TRUE(m_documents.HandleCommand(ECommand::CloseLogfiles));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf());
        return true;
    };
    dialogs.choosePrintout = [](QWidget* /*parent*/) { return EPrintout::Numeric; };
    m_documents.PrintCommands().Printing().SetDialogs(dialogs);
    TimePane().ApplyView({0, 10 * kUnit, 0});

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Print));

    // A view of 10 units prints 11 rows, so the printout finished from the logfile despite the
    // close.
    EXPECT_EQ(RowTimes(PdfText(Pdf(), 2, 2)).size(), 11);
    // The deferred close runs once events are processed, leaving no document open.
    Settle();
    EXPECT_TRUE(m_documents.Documents().empty());
}

TEST_F(PrintoutTest, PrintingWaitsForAnOpenRun)
{
    // value_or(true) makes an unanswered command fail the check rather than pass it.
    EXPECT_FALSE(m_documents.IsCommandEnabled(ECommand::Print).value_or(true));
    EXPECT_FALSE(m_documents.IsCommandEnabled(ECommand::Screenshot).value_or(true));
    OpenRun();
    EXPECT_TRUE(m_documents.IsCommandEnabled(ECommand::Print).value_or(false));
    EXPECT_TRUE(m_documents.IsCommandEnabled(ECommand::PrintPreview).value_or(false));
    EXPECT_TRUE(m_documents.IsCommandEnabled(ECommand::Screenshot).value_or(false));
}

TEST_F(PrintoutTest, ThePrintPdfOptionPrintsWithoutADisplay)
{
    const QString run = QString::fromStdString(WriteRun("Run 1 - pass.log"));

    // Prints a run straight into the PDF at the given window size and returns 0; with no run given
    // it returns non-zero.
    EXPECT_EQ(RunPrintPdfCommand(m_documents, {run}, Pdf(), QSize(1000, 600), EPrintout::Graphics, m_prompter), 0);

    EXPECT_EQ(PdfPageCount(Pdf()), 2);
    EXPECT_TRUE(PdfText(Pdf(), 1, 1).contains(QStringLiteral("RUN NOTES")));
    EXPECT_NE(RunPrintPdfCommand(m_documents, {}, Pdf("none.pdf"), QSize(1000, 600), EPrintout::Graphics, m_prompter),
              0);
}

} // namespace
} // namespace rlx::ui::test
