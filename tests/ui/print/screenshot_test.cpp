/*
 * Drives the screenshot command of the print fixture's documents through scripted dialog answers
 * and checks the bitmap files it writes under the data folder. The fixture swaps the command's
 * dialog and revealer for lambdas: each Screenshot command pops one queued answer and records
 * whether a white background was offered, and each saved file's path is recorded as revealed.
 * ReadBitmapHeader and LE read the size fields straight from the file bytes, while QImage loads
 * the picture so pixel colours can be sampled in the bands above and below the window and inside
 * it.
 */
#include "print_fixture.h"

#include "export/screenshot_file.h"

#include <QFile>
#include <QImage>

#include <deque>
#include <filesystem>

namespace rlx::ui::test {
namespace {

// The logo is 110 pixels high and the margins are 20 at the offscreen screen's 96 dots per inch: the
// band above the window is 120 high, the band below it 40 without notes.
constexpr int kLogoBand = 110 + 20;
constexpr int kEmptyNotesBand = 20 + 20;

// What the information header of a bitmap file says.
struct SBitmapHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // Number of bytes actually read, to compare with the size the header claims.
    qint64 fileSize = 0;
    // The size the file's own header gives at byte offset 2.
    qint64 sizeField = 0;
};

// Assembles count bytes from offset at, least significant first: the loop starts at the last byte
// and shifts each earlier one in below it, so bytes 60 09 00 00 give 0x0960, which is 2400. It
// checks no bounds; ReadBitmapHeader calls it only after seeing at least 54 bytes.
std::uint32_t LE(const QByteArray& bytes, int at, int count)
{
    std::uint32_t value = 0;
    for (int n = count - 1; n >= 0; --n)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + n]);
    return value;
}

// A failed open is reported as a test failure and leaves nothing to read. Fewer bytes than the
// 14-byte file header plus the 40-byte information header, or no leading "BM", give the all-zero
// header, so the callers' size checks fail. Otherwise width comes from offset 18, height from 22
// and bits per pixel from the two bytes at 28.
SBitmapHeader ReadBitmapHeader(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        return {};
    return {static_cast<int>(LE(bytes, 18, 4)), static_cast<int>(LE(bytes, 22, 4)), static_cast<int>(LE(bytes, 28, 2)),
            bytes.size(), LE(bytes, 2, 4)};
}

// Each Screenshot command shows the dialog once and consumes one queued answer, so one must be
// queued with Answer before each.
class ScreenshotTest : public PrintTest {
protected:
    ScreenshotTest()
    {
        CScreenshotCommand& screenshots = m_documents.PrintCommands().Screenshots();
        screenshots.SetDialog([this](bool offerWhiteBackground, QWidget* /*parent*/) {
            offers.push_back(offerWhiteBackground);
            std::optional<SScreenshotRequest> request = m_requests.front();
            m_requests.pop_front();
            return request;
        });
        screenshots.SetRevealer([this](const QString& path) { revealed.append(path); });
    }

    // Queues the dialog's next answer; std::nullopt is the cancelled dialog.
    void Answer(std::optional<SScreenshotRequest> request) { m_requests.push_back(std::move(request)); }
    // The screenshot button, answered with a name and notes.
    void TakeScreenshot(const QString& name, const QString& notes = {})
    {
        Answer(SScreenshotRequest{SScreenshotRequest::EAction::Save, name, notes});
        EXPECT_TRUE(m_documents.HandleCommand(ECommand::Screenshot));
    }

    QString Screenshot(const std::string& fileName) const
    {
        // The screenshot folder inside the data folder at m_home.
        return QString::fromStdString(m_home + "/" + kScreenshotFolderName + "/" + fileName);
    }
    int FrameWidth() const { return m_documents.Frame()->width(); }
    int FrameHeight() const { return m_documents.Frame()->height(); }

    // Declared before m_dataFolder so that it is already built when m_dataFolder is constructed
    // from it.
    const std::string m_home = m_folder.File("home");
    CScopedDataFolder m_dataFolder{m_home};
    // One entry per dialog shown: whether it offered a white background.
    std::vector<bool> offers;
    // Paths handed to the revealer, one per saved file, in order.
    QStringList revealed;

private:
    std::deque<std::optional<SScreenshotRequest>> m_requests;
};

TEST_F(ScreenshotTest, SavesTheCaptionedWindowAsABitmap2400PixelsWide)
{
    OpenRun();

    TakeScreenshot(QStringLiteral("Pass"));

    const QString path = Screenshot("Pass.bmp");
    EXPECT_EQ(revealed, QStringList{path});
    const SBitmapHeader header = ReadBitmapHeader(path);
    EXPECT_EQ(header.width, 2400);
    // ScreenshotHeight is given the frame's width and the composed height of logo band, frame and
    // empty notes band.
    EXPECT_EQ(header.height, ScreenshotHeight(FrameWidth(), kLogoBand + FrameHeight() + kEmptyNotesBand));
    EXPECT_TRUE(header.bitsPerPixel == 24 || header.bitsPerPixel == 32) << header.bitsPerPixel;
    // Rows are padded to a multiple of four bytes: at 24 bits, (57600 + 31) / 32 * 4 = 7200 bytes;
    // at 32 bits, 9600.
    const qint64 rowBytes = (header.bitsPerPixel * 2400 + 31) / 32 * 4;
    // Only the 54 header bytes and the rows, so no colour table and nothing after them.
    EXPECT_EQ(header.fileSize, 54 + rowBytes * header.height);
    EXPECT_EQ(header.sizeField, header.fileSize);

    // White bands above and below the window, whose graphs are drawn on black.
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(2390, 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(1200, picture.height() - 5), QColor(Qt::white));
    // Scales the frame's middle row to picture rows; with a frame 600 high that is row 430 of 770
    // composed rows, times the picture height over 770.
    const int windowMiddle =
        (kLogoBand + FrameHeight() / 2) * picture.height() / (kLogoBand + FrameHeight() + kEmptyNotesBand);
    // A lightness below 64 of 255 counts as the black background.
    EXPECT_EQ(picture.pixelColor(1000, windowMiddle).lightness() < 64, true);
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(ScreenshotTest, AScreenshotNeverReplacesAnother)
{
    OpenRun();

    // The same name three times; each later file takes the next numeric suffix instead of
    // overwriting.
    for (int shot = 0; shot < 3; ++shot)
        TakeScreenshot(QStringLiteral("Pass"));

    EXPECT_EQ(revealed, (QStringList{Screenshot("Pass.bmp"), Screenshot("Pass_1.bmp"), Screenshot("Pass_2.bmp")}));
}

TEST_F(ScreenshotTest, TheNameComesFromTheLogfileOrIsMadeSafe)
{
    OpenRun();

    // An empty name falls back to the name taken from the run's logfile.
    TakeScreenshot(QString());
    // From the screenshot folder, ../../ leads to m_folder, which the last check searches for
    // outside.bmp.
    TakeScreenshot(QStringLiteral("../../outside"));

    EXPECT_EQ(revealed, (QStringList{Screenshot("Run 1 - pass.bmp"), Screenshot("_._.._outside.bmp")}));
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("outside.bmp")));
}

TEST_F(ScreenshotTest, NotesWrapInABandThatGrowsWithThem)
{
    OpenRun();
    QString longNotes;
    // 400 words of "launch " and then a 500-character word that has no space to break at.
    for (int word = 0; word < 400; ++word)
        longNotes += QStringLiteral("launch ");

    TakeScreenshot(QStringLiteral("none"));
    TakeScreenshot(QStringLiteral("one line"), QStringLiteral("Good launch."));
    TakeScreenshot(QStringLiteral("long"), longNotes + QString(500, QLatin1Char('x')));

    const int none = ReadBitmapHeader(Screenshot("none.bmp")).height;
    const int oneLine = ReadBitmapHeader(Screenshot("one line.bmp")).height;
    const int many = ReadBitmapHeader(Screenshot("long.bmp")).height;
    EXPECT_LT(none, oneLine);
    // The long notes must add more than ten times the height that one line adds.
    EXPECT_LT(10 * (oneLine - none), many - none); // far more than ten lines
    EXPECT_EQ(ReadBitmapHeader(Screenshot("long.bmp")).width, 2400);
}

TEST_F(ScreenshotTest, AWhiteBackgroundServesTheNextScreenshotOnly)
{
    // Black background in force, so the dialog offers the white one.
    m_switches.blackBackground = 1;
    OpenRun();

    // This answer saves nothing: it clears the switch and posts a reopen of the logfiles so that
    // the window is drawn on white.
    Answer(SScreenshotRequest{SScreenshotRequest::EAction::WhiteBackground, {}, {}});
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Screenshot));

    EXPECT_EQ(m_switches.blackBackground, 0);
    EXPECT_EQ(m_window.posted.back(), ECommand::ReopenAllLogfiles);
    EXPECT_TRUE(revealed.isEmpty());
    Settle();
    m_documents.Frame()->resize(1200, 700);

    TakeScreenshot(QStringLiteral("white"));

    // Only the first dialog offered white; the second, with white already in force, did not.
    EXPECT_EQ(offers, (std::vector<bool>{true, false}));
    // Saving restored the black background and posted another reopen.
    EXPECT_EQ(m_switches.blackBackground, 1);
    EXPECT_EQ(m_window.posted.back(), ECommand::ReopenAllLogfiles);
    const QImage picture(Screenshot("white.bmp"));
    ASSERT_FALSE(picture.isNull());
    const int windowMiddle =
        (kLogoBand + FrameHeight() / 2) * picture.height() / (kLogoBand + FrameHeight() + kEmptyNotesBand);
    EXPECT_GT(picture.pixelColor(1000, windowMiddle).lightness(), 192);
}

TEST_F(ScreenshotTest, CancellingAfterWhiteBackgroundBringsTheBlackBack)
{
    m_switches.blackBackground = 1;
    OpenRun();
    Answer(SScreenshotRequest{SScreenshotRequest::EAction::WhiteBackground, {}, {}});
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Screenshot));
    Settle();

    // The second dialog is cancelled.
    Answer(std::nullopt);
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::Screenshot));

    EXPECT_EQ(m_switches.blackBackground, 1);
    EXPECT_EQ(m_window.posted.back(), ECommand::ReopenAllLogfiles);
    // Nothing was saved, so no screenshot folder was made.
    EXPECT_FALSE(std::filesystem::exists(m_home + "/" + kScreenshotFolderName));
}

TEST_F(ScreenshotTest, ADataFolderThatCannotTakeScreenshotsIsTold)
{
    OpenRun();
    // A plain file where the data folder's directory must go makes creating the screenshot folder
    // fail.
    m_folder.Write("home", "a file where the data folder should be");

    TakeScreenshot(QStringLiteral("Pass"));

    EXPECT_TRUE(revealed.isEmpty());
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Screenshot");
    // The message names the failed CreateDirectory step.
    EXPECT_NE(m_prompter.Messages()[0].text.find("CreateDirectory"), std::string::npos);
    // The file that is in the way is left as it was.
    EXPECT_EQ(m_folder.Read("home"), "a file where the data folder should be");
}

} // namespace
} // namespace rlx::ui::test
