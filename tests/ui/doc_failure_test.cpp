// What escapes a document's work (the memory ran out, a library gave up) is told and closes that
// document only; the program and the other runs shown go on.
#include "doc_test_support.h"

namespace rlx::ui::test {
namespace {

class DocumentFailureTest : public DocumentTest {
protected:
    DocumentFailureTest()
    {
        m_first = WriteRun("Run 1 - a.log");
        OpenAndSettle(m_first);
        m_prompter.Clear();
    }

    void ExpectOnlyTheFirstRunLeft(const std::string& failed)
    {
        ASSERT_EQ(m_prompter.Messages().size(), 1u);
        EXPECT_EQ(m_prompter.Messages()[0].caption, "Out of Memory");
        EXPECT_EQ(m_prompter.Messages()[0].text, "There is not enough memory to go on with\n" + failed +
                                                     "\nClose other logfiles or programs and try again.");
        ASSERT_EQ(m_documents.Documents().size(), 1u);
        EXPECT_EQ(ActivePath(), m_first);
        ASSERT_NE(Pane({1, 1}), nullptr);
        EXPECT_EQ(Pane({1, 1})->logfiles, std::vector<CLgvLogfile*>{m_documents.Documents()[0]->GetLogfile()});
    }

    std::string m_first;
};

TEST_F(DocumentFailureTest, AnOverlayTheViewsCanNotTakeClosesAlone)
{
    const std::string second = WriteRun("Run 2 - b.log");
    Pane({1, 2})->failNext = true;
    m_documents.OpenPathAsOverlay(QString::fromStdString(second));
    Settle();

    ExpectOnlyTheFirstRunLeft(second);
}

TEST_F(DocumentFailureTest, ATimeCommandThatFailsClosesTheRunInFront)
{
    const std::string second = WriteRun("Run 2 - b.log");
    m_documents.OpenPathAsOverlay(QString::fromStdString(second));
    Settle();
    m_prompter.Clear();
    Pane({1, 1})->failNext = true;

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::AutoZoom));
    Settle();

    ExpectOnlyTheFirstRunLeft(second);
    // The program goes on: the next command is carried out.
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::AutoZoom));
    EXPECT_EQ(Pane({1, 1})->timeCommands.back(), ECommand::AutoZoom);
}

} // namespace
} // namespace rlx::ui::test
