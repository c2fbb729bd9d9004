/*
 * Drives the document window from the command line with no one in front of it. The logfiles are
 * opened one after another, and the program waits on a local event loop until each opening reports
 * its end. The window is then laid out off-screen at the requested size and painted into a PNG.
 * Every failure prints a line to stderr and turns into a process exit code.
 */
#include "ui/render_command.h"

#include "ui/doc_template.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageWriter>
#include <QWidget>

#include <cstdio>

namespace rlx::ui {

namespace {

// Exit codes: 0 for success, 1 when a file or the picture failed, 2 for wrong arguments.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Fail(int code, const QString& text)
{
    // The text is converted to the local 8-bit encoding so that stderr shows it as the terminal
    // expects.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return code;
}

// Opens one logfile and runs the event loop until its opening has ended; false when it did not open.
bool OpenAndWait(CLgvDocTemplate& documents, const QString& path, bool overlay)
{
    QEventLoop loop;
    // The flag covers an opening that finishes within OpenPath itself, before the loop runs:
    // without it, exec would wait for a signal that has already gone by.
    bool finished = false;
    CLgvDoc* opened = nullptr;
    const QMetaObject::Connection connection =
        QObject::connect(&documents, &CLgvDocTemplate::OpeningFinished, &loop, [&](CLgvDoc* document) {
            finished = true;
            opened = document;
            loop.quit();
        });
    if (overlay)
        documents.OpenPathAsOverlay(path);
    else
        documents.OpenPath(path);
    if (!finished)
        loop.exec();
    // The connection captures locals by reference, so it must be dropped before they go out of
    // scope.
    QObject::disconnect(connection);
    return opened != nullptr;
}

} // namespace

std::variant<CLgvFrame*, int> OpenForScript(CLgvDocTemplate& documents, const QStringList& logfiles, QSize size,
                                            const QString& option)
{
    if (logfiles.isEmpty())
        return Fail(kExitUsage, QStringLiteral("%1 needs at least one logfile").arg(option));
    if (size.isEmpty())
        return Fail(kExitUsage, QStringLiteral("%1 needs a picture size of at least 1x1").arg(option));
    for (qsizetype index = 0; index < logfiles.size(); ++index) {
        // Only the first file opens as the document. With logfiles a, b and c, b and c are
        // overlaid on a.
        if (!OpenAndWait(documents, logfiles.at(index), index > 0))
            return Fail(kExitFailed, QStringLiteral("Could not open the logfile %1").arg(logfiles.at(index)));
    }
    CLgvFrame* frame = documents.Frame();
    if (frame == nullptr)
        return Fail(kExitFailed, QStringLiteral("No document window to render"));

    // The commands the opening posted (the automatic zoom among them) run before the window is laid out.
    QCoreApplication::sendPostedEvents();
    QWidget* window = frame->window();
    window->resize(size);
    if (!window->isVisible()) {
        // With this attribute the window gets a real size and layout without ever appearing on the
        // screen.
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
        window->show();
    }
    // This lets the resize and the layout events run, so that the frame is painted at its final
    // geometry.
    QCoreApplication::processEvents();
    return frame;
}

int RunRenderCommand(CLgvDocTemplate& documents, const QStringList& logfiles, const QString& outputPng, QSize size)
{
    const std::variant<CLgvFrame*, int> opened = OpenForScript(documents, logfiles, size, QStringLiteral("--render"));
    if (const int* exitCode = std::get_if<int>(&opened))
        return *exitCode;
    QWidget* window = std::get<CLgvFrame*>(opened)->window();
    // The picture has exactly the requested size. Black stays wherever the window does not paint.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    window->render(&picture);
    QImageWriter writer(outputPng, "png");
    if (!writer.write(picture))
        return Fail(kExitFailed, QStringLiteral("Could not write %1: %2").arg(outputPng, writer.errorString()));
    return kExitOk;
}

} // namespace rlx::ui
