/*
 * Carries out the screenshot button. Take asks the replaceable dialog and then either switches the
 * graphs to a white background and stops, or saves a picture and reveals the saved file. Save is a
 * chain of steps: capture the client area, load the logo, make the folder, compose and stretch the
 * picture, write the bitmap. Each step runs only if the one before produced something. A flag
 * remembers the white switch, so the next Take that does not switch again puts black back.
 */
#include "ui/print/screenshot_command.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "export/bitmap_file.h"
#include "export/screenshot_file.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "ui/doc.h"
#include "ui/main_window_link.h"
#include "ui/print/capture.h"
#include "ui/print/file_manager.h"
#include "ui/print/screenshot_picture.h"
#include "ui/qt_text.h"

#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include <span>

namespace rlx::ui {

namespace {

// Screens whose depth nobody reports are taken as true colour.
constexpr int kUsualScreenDepth = 32;

SBitmapPixels PixelsOf(const QImage& picture)
{
    // The count is taken in size_t so width times height does not overflow int. The span reads the
    // stretched picture's Format_RGB32 pixels as 32-bit words.
    const auto count = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    return {picture.width(), picture.height(),
            std::span(reinterpret_cast<const std::uint32_t*>(picture.constBits()), count)};
}

// The composition around the window, stretched as it is saved; nothing after the failure was told.
std::optional<QImage> StretchedComposition(const SScreenshotParts& parts, CPrompter& prompter)
{
    const QImage composition = ComposeScreenshot(parts);
    // A null composition skips the stretch, so both failures end in the one message below.
    QImage picture = composition.isNull() ? QImage() : StretchScreenshot(composition);
    if (picture.isNull()) {
        prompter.Message("Unable to create compatible bitmap", "Print", EIcon::Error);
        return std::nullopt;
    }
    return picture;
}

int BitmapDepthFor(const QWidget& shown)
{
    const QScreen* screen = shown.screen();
    return BitmapDepth(screen != nullptr ? screen->depth() : kUsualScreenDepth);
}

} // namespace

CScreenshotCommand::CScreenshotCommand(CLgvEnvironment& env, CMainWindowLink& window)
    : m_env(env), m_window(window), m_dialog(AskForScreenshot), m_reveal(ShowFileInFileManager)
{
}

void CScreenshotCommand::Take(QWidget& clientArea, const QString& logfileFileName)
{
    // White is offered only while the graphs are drawn on black.
    const std::optional<SScreenshotRequest> request =
        m_dialog(m_env.switches.blackBackground != 0, m_window.DialogParent());
    if (request && request->action == SScreenshotRequest::EAction::WhiteBackground) {
        SwitchToWhiteBackground();
        return;
    }
    // A cancelled dialog saves nothing but still reaches the restore below.
    const std::optional<QString> saved = request ? Save(clientArea, *request, logfileFileName) : std::nullopt;
    RestoreBlackBackground();
    if (saved)
        m_reveal(*saved);
}

std::optional<QString> CScreenshotCommand::Save(QWidget& clientArea, const SScreenshotRequest& request,
                                                const QString& logfileFileName)
{
    CPrompter& prompter = m_env.prompter;
    const std::optional<QImage> window = CaptureClientArea(clientArea, prompter);
    // The logo is loaded at the captured window's pixel ratio so both are drawn at one scale in
    // the composition.
    const std::optional<QImage> logo = window ? LoadLogo(window->devicePixelRatio(), prompter) : std::nullopt;
    const std::optional<std::string> folder = logo ? MakeScreenshotFolder(DataFolder(), prompter) : std::nullopt;
    if (!folder)
        return std::nullopt;
    const std::string path =
        FreeScreenshotPath(*folder, ScreenshotName(ToStdPath(request.name), ToStdPath(logfileFileName)));
    const std::optional<QImage> picture =
        StretchedComposition({*window, *logo, QFileInfo(ToQPath(path)).completeBaseName(), request.notes,
                              QSizeF(clientArea.logicalDpiX(), clientArea.logicalDpiY())},
                             prompter);
    if (!picture || !WriteScreenshotFile(path, PixelsOf(*picture), BitmapDepthFor(clientArea), prompter))
        return std::nullopt;
    return ToQPath(path);
}

void CScreenshotCommand::SwitchToWhiteBackground()
{
    m_env.switches.blackBackground = 0;
    // The reopen redraws the logfiles on white before the user takes the screenshot again.
    m_restoreBlackBackground = true;
    m_window.PostCommand(ECommand::ReopenAllLogfiles);
}

void CScreenshotCommand::RestoreBlackBackground()
{
    // Reading the flag clears it, so black is restored once, and only after this class switched it
    // off.
    if (!std::exchange(m_restoreBlackBackground, false))
        return;
    m_env.switches.blackBackground = 1;
    m_window.PostCommand(ECommand::ReopenAllLogfiles);
}

} // namespace rlx::ui
