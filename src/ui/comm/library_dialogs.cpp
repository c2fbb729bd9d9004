/*
 * Builds the two Library on Disk dialogs, which move a calibration profile between disk and the
 * thinking area through a CCopyCal. Store makes the profile list editable so a new name can be
 * typed. Retrieve only allows choosing a listed profile. OK passes the name to CCopyCal; a failed
 * retrieval keeps the dialog open. Cancel tells CCopyCal which transfer was abandoned.
 */
#include "ui/comm/library_dialogs.h"

#include "comm/copy_cal.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace rlx::ui {

namespace {

// The dialogs open this far below the middle of the screen.
constexpr int kBelowMiddle = 50;
// Minimum width of the profile list.
constexpr int kListWidth = 280;

} // namespace

CLibraryDialog::CLibraryDialog(CCopyCal& copy, EDirection direction, QWidget* parent)
    : QDialog(parent), m_copy(copy), m_direction(direction)
{
    const bool store = direction == EDirection::Store;
    setWindowTitle(ToQString(store ? CCopyCal::kStoreDialogCaption : CCopyCal::kRetrieveDialogCaption));
    m_profiles = new QComboBox(this);
    m_profiles->setEditable(store);
    m_profiles->setMinimumWidth(kListWidth);
    for (const std::string& name : copy.ProfileNames())
        m_profiles->addItem(ToQString(name));
    // Nothing is selected at first, so a retrieval with no pick sends no name.
    m_profiles->setCurrentIndex(-1);
    if (store)
        m_profiles->lineEdit()->setPlaceholderText(QStringLiteral("profile name"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLibraryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLibraryDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Configuration"), m_profiles);
    layout->addRow(buttons);
}

void CLibraryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        const int x = area.center().x() - width() / 2;
        // The shift below the middle is limited by the screen's bottom edge. On a 1080-high area
        // centred at 540, a 300-high dialog goes to 440, well above 779, its lowest fitting
        // position.
        const int y = std::min(area.center().y() - height() / 2 + kBelowMiddle, area.bottom() - height());
        move(x, y);
    }
    // Deferred to the event loop, so the list drops down after the dialog has been shown and
    // moved.
    QTimer::singleShot(0, m_profiles, &QComboBox::showPopup);
}

void CLibraryDialog::accept()
{
    if (m_direction == EDirection::Store) {
        // Whatever text is in the box is stored, a listed name or a new one, and the dialog always
        // closes.
        m_copy.StoreToLibrary(m_profiles->currentText().toStdString());
        QDialog::accept();
        return;
    }
    // Index -1 means no profile was picked; CCopyCal then gets none.
    const std::optional<std::string> chosen =
        m_profiles->currentIndex() >= 0 ? std::optional(m_profiles->currentText().toStdString()) : std::nullopt;
    // A false result keeps the dialog open for another choice.
    if (m_copy.RetrieveFromLibrary(chosen))
        QDialog::accept();
}

void CLibraryDialog::reject()
{
    // Each cancel reaches CCopyCal, so it knows which of its transfers was abandoned.
    if (m_direction == EDirection::Store)
        m_copy.StorageCancelled();
    else
        m_copy.RetrievalCancelled();
    QDialog::reject();
}

} // namespace rlx::ui
