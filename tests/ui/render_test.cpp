/*
 * Tests RunRenderCommand, which opens the listed logfiles into the document set and writes a
 * picture of the asked size. It returns 0 on success and nonzero otherwise, and the tests check
 * the written file, the document count and the failure paths.
 */
#include "doc_test_support.h"

#include "ui/render_command.h"

#include <QImage>

namespace rlx::ui::test {
namespace {

class RenderTest : public DocumentTest {
protected:
    // Documents opened here get the standard panes, so there is something to draw.
    RenderTest() { m_documents.SetPaneFactory(MakeStandardPane); }

    // The picture goes into the temp folder, where the tests read it back or check that it is
    // absent.
    QString Output() const { return QString::fromStdString(m_folder.File("picture.png")); }
};

TEST_F(RenderTest, WritesAPictureOfTheAskedSize)
{
    const QString run = QString::fromStdString(WriteRun("Run 1 - a.log"));

    EXPECT_EQ(RunRenderCommand(m_documents, {run}, Output(), QSize(640, 480)), 0);

    const QImage picture(Output());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(m_documents.Documents().size(), 1u);
}

TEST_F(RenderTest, SeveralLogfilesAreOverlaid)
{
    const QString first = QString::fromStdString(WriteRun("Run 1 - a.log"));
    const QString second = QString::fromStdString(WriteRun("Run 2 - b.log"));

    EXPECT_EQ(RunRenderCommand(m_documents, {first, second}, Output(), QSize(800, 600)), 0);

    EXPECT_EQ(m_documents.Documents().size(), 2u);
    EXPECT_EQ(QImage(Output()).size(), QSize(800, 600));
}

// A single logfile that fails to open fails the whole command, and no picture is left behind.
TEST_F(RenderTest, ALogfileThatDoesNotOpenWritesNothing)
{
    const QString run = QString::fromStdString(WriteRun("Run 1 - a.log"));
    const QString missing = QString::fromStdString(m_folder.File("Run 2 - gone.log"));

    EXPECT_NE(RunRenderCommand(m_documents, {run, missing}, Output(), QSize(640, 480)), 0);

    EXPECT_FALSE(std::filesystem::exists(Output().toStdString()));
}

TEST_F(RenderTest, APictureThatCanNotBeWrittenFails)
{
    const QString run = QString::fromStdString(WriteRun("Run 1 - a.log"));
    const QString unwritable = QString::fromStdString(m_folder.File("no such folder/picture.png"));

    EXPECT_NE(RunRenderCommand(m_documents, {run}, unwritable, QSize(640, 480)), 0);
}

// Both an empty list and a zero width are rejected before any logfile opens, so the document set
// stays empty.
TEST_F(RenderTest, NothingToRenderIsAUsageError)
{
    EXPECT_NE(RunRenderCommand(m_documents, {}, Output(), QSize(640, 480)), 0);
    EXPECT_NE(RunRenderCommand(m_documents, {QStringLiteral("x.log")}, Output(), QSize(0, 480)), 0);
    EXPECT_TRUE(m_documents.Documents().empty());
}

} // namespace
} // namespace rlx::ui::test
