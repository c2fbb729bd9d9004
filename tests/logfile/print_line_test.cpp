/*
 * PrintLine is checked here: it draws each line one line height below the last and breaks the page
 * before a line would reach the end of a 100-unit page. CRecordingPrintContext stands in for the
 * printer. It records each page step and each drawn text with its position in events, and its
 * header moves the line position down by a set header height. The fixture sets the printer page
 * before each test. Each test compares the whole event list, so the order of end page, start page
 * and header is checked too.
 */
#include "core/print_context.h"
#include "scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CScriptedLogfile;
using test::SLogfileEnvironment;

// Writes down every page step and every line drawn, in order.
class CRecordingPrintContext final : public CPrintContext {
public:
    // With the default header height of 0 the header moves nothing, so the first line on a new
    // page is drawn at 0.
    explicit CRecordingPrintContext(int lineHeight, int headerHeight = 0)
        : m_lineHeight(lineHeight), m_headerHeight(headerHeight)
    {
    }

    int GetLineHeight() const override { return m_lineHeight; }
    void EndPage() override { events.emplace_back("end page"); }
    void StartPage() override { events.emplace_back("start page"); }
    void PrintPageHeader() override
    {
        events.emplace_back("header");
        // Moves the line position past the header, so the first line of a new page is drawn below
        // it.
        SetLinePosition(GetLinePosition() + m_headerHeight);
    }
    void DrawText(int x, int y, std::string_view text) override
    {
        events.push_back(std::string(text) + " at " + std::to_string(x) + "," + std::to_string(y));
    }

    std::vector<std::string> events;

private:
    int m_lineHeight;
    int m_headerHeight;
};

class PrintLineTest : public ::testing::Test {
protected:
    // All traces below rest on this page: with 30-unit lines, the fourth line would start at 90
    // and end past 100.
    PrintLineTest() { logfile.SetPrinterPage(100, 80); }

    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};
};

TEST_F(PrintLineTest, BreaksThePageWhenTheNextLineWouldReachItsEnd)
{
    CRecordingPrintContext context(30);

    for (const char* text : {"one", "two", "three", "four"})
        logfile.PrintLine(context, text, 1);

    EXPECT_EQ(context.events, (std::vector<std::string>{"one at 0,0", "two at 0,30", "three at 0,60", "end page",
                                                        "start page", "header", "four at 0,0"}));
    // After the break "four" was drawn at 0 and took one line, so the next line would go at 30.
    EXPECT_EQ(context.GetLinePosition(), 30);
}

TEST_F(PrintLineTest, ALineThatExactlyFillsThePageGoesToTheNextPage)
{
    // Here "d" would start at 75 and end exactly at 100, and reaching the end counts as not
    // fitting.
    CRecordingPrintContext context(25);

    for (const char* text : {"a", "b", "c", "d"})
        logfile.PrintLine(context, text, 1);

    EXPECT_EQ(context.events, (std::vector<std::string>{"a at 0,0", "b at 0,25", "c at 0,50", "end page", "start page",
                                                        "header", "d at 0,0"}));
}

TEST_F(PrintLineTest, LineCountAdvancesByWholeLines)
{
    CRecordingPrintContext context(20);

    // Three lines of 20 move the position by 60. "last" would then start at 80 and end at 100, so
    // it needs a new page.
    logfile.PrintLine(context, "notes", 3);
    logfile.PrintLine(context, "next", 1);
    logfile.PrintLine(context, "last", 1);

    EXPECT_EQ(context.events, (std::vector<std::string>{"notes at 0,0", "next at 0,60", "end page", "start page",
                                                        "header", "last at 0,0"}));
}

TEST_F(PrintLineTest, ContinuesBelowTheRepeatedPageHeader)
{
    CRecordingPrintContext context(30, 15);
    // Starting at 80, a 30-unit line would end at 110, so the break comes before the first line
    // and the 15-unit header puts it at 15.
    context.SetLinePosition(80);

    logfile.PrintLine(context, "first on new page", 1);
    logfile.PrintLine(context, "second", 1);

    EXPECT_EQ(context.events, (std::vector<std::string>{"end page", "start page", "header", "first on new page at 0,15",
                                                        "second at 0,45"}));
}

} // namespace
} // namespace rlx
