/*
 * Builds the window for copying a configuration around a CCopyCal that does the copying, and a
 * CDialogHardwareLink it uses to reach the hardware. Each arrow button and Factory Reset runs one
 * CCopyCal member through Do, then Refresh redraws the thinking-area picture from IsFilled and
 * reprints the status log. The library arrows first open a CLibraryDialog in Store or Retrieve
 * mode. Clicking the thinking area opens the calibration pages on CCopyCal's editable area.
 */
#include "ui/comm/copy_cal_dialog.h"

#include "core/environment.h"
#include "platform/prompter.h"
#include "ui/comm/calibration_pages.h"
#include "ui/comm/copy_cal_pictures.h"
#include "ui/comm/library_dialogs.h"
#include "ui/qt_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

constexpr int kPictureSize = 64;
// The status log is fixed at this many line spacings high.
constexpr int kLogLines = 8;

// Shown by ShowHelp in an information message box.
constexpr const char* kHelpText =
    "Copy a Veltrix or Chronova configuration with the arrows: from the hardware (over the download port),\n"
    "from the open logfile or from your Library on Disk into the thinking area, and from there to any of them.\n"
    "Click the thinking area to edit the configuration.\n\n"
    "For help, call Kestronix customer support at 555-0100, Monday to Friday, 8 AM to 5 PM.";

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* Picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CCopyCalDialog::CCopyCalDialog(CLgvEnvironment& env, CLgvLogfile* logfile, std::string logfilePath, QWidget* parent)
    : QDialog(parent), m_env(env), m_link(env, this), m_copy(env, m_link, logfile, std::move(logfilePath))
{
    setWindowTitle(ToQString(CCopyCal::kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Use the mouse or tab key to copy a configuration from place to "
                                                "place."),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("Then select the thinking area to edit or make changes to the "
                                                "configuration"),
                                 this));
    layout->addWidget(MakePlaces());

    layout->addWidget(new QLabel(QStringLiteral("Status Log (reverse order)"), this));
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    // Sized from the font's line spacing, so kLogLines lines fit whatever the font.
    m_log->setFixedHeight(m_log->fontMetrics().lineSpacing() * kLogLines);
    layout->addWidget(m_log);

    auto* buttons = new QHBoxLayout;
    auto* exitButton = new QPushButton(QStringLiteral("E&xit"), this);
    auto* resetButton = new QPushButton(QStringLiteral("&Factory Reset"), this);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    // Exit closes with accept; afterwards the caller can ask LogfileRewritten whether the open
    // logfile changed.
    connect(exitButton, &QPushButton::clicked, this, &CCopyCalDialog::accept);
    // Factory Reset goes through Do like the arrows, so its outcome reaches the log and the
    // picture.
    connect(resetButton, &QPushButton::clicked, this, [this] { Do(&CCopyCal::FactoryReset); });
    connect(helpButton, &QPushButton::clicked, this, &CCopyCalDialog::ShowHelp);
    buttons->addStretch();
    for (QPushButton* button : {exitButton, resetButton, helpButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // Needs m_brain and m_log, so it must run after MakePlaces and the log box are created.
    Refresh();
}

QWidget* CCopyCalDialog::MakePlaces()
{
    auto* places = new QWidget(this);
    // Row 0 holds, from column 0 to 4: the hardware, its arrows, the thinking area, the logfile
    // arrows and the logfile. The library arrows and the library sit below the thinking area in
    // column 2.
    auto* grid = new QGridLayout(places);

    auto* hardware = new QGroupBox(QStringLiteral("Hardware"), places);
    auto* units = new QHBoxLayout(hardware);
    units->addWidget(Picture(LoggerPicture(QStringLiteral("VELTRIX")), hardware));
    units->addWidget(Picture(LoggerPicture(QStringLiteral("CHRONOVA")), hardware));
    grid->addWidget(hardware, 0, 0, Qt::AlignCenter);

    auto* hardwareArrows = new QVBoxLayout;
    hardwareArrows->addWidget(MakeArrow(Qt::RightArrow, QStringLiteral("Copy from the hardware to the thinking area"),
                                        [this] { Do(&CCopyCal::HardwareToThinkingArea); }));
    hardwareArrows->addWidget(MakeArrow(Qt::LeftArrow, QStringLiteral("Copy from the thinking area to the hardware"),
                                        [this] { Do(&CCopyCal::ThinkingAreaToHardware); }));
    grid->addLayout(hardwareArrows, 0, 1);

    m_brain = new QToolButton(places);
    // The icon size comes from the filled picture; BrainPicture draws both states at the same
    // size.
    m_brain->setIconSize(BrainPicture(true).size());
    m_brain->setAutoRaise(true);
    m_brain->setToolTip(QStringLiteral("The thinking area: click to edit the configuration"));
    connect(m_brain, &QToolButton::clicked, this, &CCopyCalDialog::EditThinkingArea);
    grid->addWidget(m_brain, 0, 2, Qt::AlignCenter);

    auto* logfileArrows = new QVBoxLayout;
    logfileArrows->addWidget(MakeArrow(Qt::RightArrow, QStringLiteral("Copy from the thinking area to the logfile"),
                                       [this] { Do(&CCopyCal::ThinkingAreaToLogfile); }));
    logfileArrows->addWidget(MakeArrow(Qt::LeftArrow, QStringLiteral("Copy from the logfile to the thinking area"),
                                       [this] { Do(&CCopyCal::LogfileToThinkingArea); }));
    grid->addLayout(logfileArrows, 0, 3);

    auto* logfile = new QVBoxLayout;
    // The logfile uses the style's standard file icon at kPictureSize pixels.
    logfile->addWidget(Picture(style()->standardIcon(QStyle::SP_FileIcon).pixmap(kPictureSize), places));
    logfile->addWidget(Caption(QStringLiteral("Logfile"), places));
    grid->addLayout(logfile, 0, 4);

    auto* libraryArrows = new QHBoxLayout;
    libraryArrows->addStretch();
    libraryArrows->addWidget(MakeArrow(Qt::DownArrow, QStringLiteral("Store the thinking area in the library"),
                                       [this] { StoreToLibrary(); }));
    libraryArrows->addWidget(MakeArrow(Qt::UpArrow, QStringLiteral("Copy from the library to the thinking area"),
                                       [this] { RetrieveFromLibrary(); }));
    libraryArrows->addStretch();
    grid->addLayout(libraryArrows, 1, 2);

    auto* library = new QVBoxLayout;
    library->addWidget(Picture(DiskettePicture(), places));
    library->addWidget(Caption(QStringLiteral("Library on Disk"), places));
    grid->addLayout(library, 2, 2);
    return places;
}

QToolButton* CCopyCalDialog::MakeArrow(Qt::ArrowType direction, const QString& tip, std::function<void()> copy)
{
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(direction);
    arrow->setToolTip(tip);
    // Connected with this as the context, so the copy callback is dropped along with the dialog.
    connect(arrow, &QToolButton::clicked, this, std::move(copy));
    return arrow;
}

// Calls the member on m_copy through the pointer, then Refresh shows whatever the copy changed in
// the area and the log.
void CCopyCalDialog::Do(void (CCopyCal::*copy)())
{
    (m_copy.*copy)();
    Refresh();
}

void CCopyCalDialog::RetrieveFromLibrary()
{
    // Refresh runs after the modal dialog closes, however it was closed.
    CLibraryDialog dialog(m_copy, CLibraryDialog::EDirection::Retrieve, this);
    dialog.exec();
    Refresh();
}

void CCopyCalDialog::StoreToLibrary()
{
    // When CCopyCal says there is nothing to store, no dialog opens and nothing is refreshed.
    if (!m_copy.CanStore())
        return;
    CLibraryDialog dialog(m_copy, CLibraryDialog::EDirection::Store, this);
    dialog.exec();
    Refresh();
}

void CCopyCalDialog::EditThinkingArea()
{
    // Opens the calibration pages on CCopyCal's area only when CanEdit allows it; no Refresh
    // follows.
    if (m_copy.CanEdit())
        EditCalibration(m_copy.EditableThinkingArea(), m_env, this);
}

void CCopyCalDialog::ShowHelp()
{
    m_env.prompter.Message(kHelpText, "Help", EIcon::Information);
}

void CCopyCalDialog::Refresh()
{
    m_brain->setIcon(BrainPicture(m_copy.IsFilled()));
    QString log = ToQString(m_copy.StatusLog());
    // Each CRLF becomes a single LF, so every line break reaches QPlainTextEdit as one newline.
    log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_log->setPlainText(log);
}

} // namespace rlx::ui
