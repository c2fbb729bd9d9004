#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// What a screenshot shows around the captured window.
struct SScreenshotParts {
    QImage window;
    QImage logo;
    // The name it is saved under, centred beside the logo.
    QString caption;
    QString notes;
    // The screen's dots per inch across and down: the margins grow with them.
    QSizeF dotsPerInch{96, 96};
};

// The maker's logo drawn for a screen of that device pixel ratio; nothing after "Error loading buitmap".
[[nodiscard]] std::optional<QImage> LoadLogo(qreal devicePixelRatio, CPrompter& prompter);

// The composition in the window picture's pixels: a white band with the logo and the caption, the
// window, and a white band with the notes word-wrapped, which grows with them.
[[nodiscard]] QImage ComposeScreenshot(const SScreenshotParts& parts);

// The composition stretched to 2400 pixels wide at the saved height, on white; a null image when there
// is no memory for it.
[[nodiscard]] QImage StretchScreenshot(const QImage& composition);

} // namespace rlx::ui
