/*
 * Shows the SD card setup wizard one page at a time. CSdCardWizard holds the steps and their
 * state; this dialog only shows the current page's text and sets which buttons and check box are
 * visible and enabled. Next, Back and the card-found command each run one wizard step through Act.
 * Act then accepts the dialog when the wizard reports it is finished, or else shows the page the
 * step led to. Every toggle of the check box goes straight to the wizard.
 */
#include "ui/collect/sd_card_setup.h"

#include "ui/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

CSDCardSetup::CSDCardSetup(CFileSystem& files, CIniFile& settings, CPrompter& prompter, CCardSearch& search,
                           CSdCardWizard::RemovableRoots removableRoots, QWidget* parent)
    : QDialog(parent), m_wizard(files, settings, prompter, search, std::move(removableRoots)),
      m_text(new QPlainTextEdit(this)),
      m_notUsed(new QCheckBox(tr("I don't use the SD Card on this computer, so don't show this wizard again."), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)), m_back(new QPushButton(tr("<< Back"), this)),
      m_next(new QPushButton(tr("Next >>"), this))
{
    setWindowTitle(tr("SD Card Setup Wizard"));
    m_text->setReadOnly(true);
    m_text->setMinimumSize(640, 380);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_notUsed);
    layout->addLayout(buttons);
    m_next->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_back, &QPushButton::clicked, this, &CSDCardSetup::PressBack);
    connect(m_next, &QPushButton::clicked, this, &CSDCardSetup::PressNext);
    connect(m_notUsed, &QCheckBox::toggled, this, [this](bool checked) { m_wizard.SetNotUsedChecked(checked); });
    // The wizard is started before the first ShowPage, which reads its current page.
    m_wizard.Start();
    ShowPage();
}

void CSDCardSetup::OnCardFound()
{
    Act([this] { m_wizard.CardFound(); });
}

QString CSDCardSetup::PageText() const
{
    return m_text->toPlainText();
}

void CSDCardSetup::PressNext()
{
    Act([this] { m_wizard.Next(); });
}

void CSDCardSetup::PressBack()
{
    Act([this] { m_wizard.Back(); });
}

void CSDCardSetup::Act(const std::function<void()>& step)
{
    step();
    // Finished is checked after every step, so a step that completes the wizard closes the dialog
    // through accept, not reject.
    if (m_wizard.Finished())
        accept();
    else
        ShowPage();
}

void CSDCardSetup::ShowPage()
{
    const SWizardPage& page = m_wizard.Page();
    m_text->setPlainText(ToQString(page.text));
    m_notUsed->setVisible(page.showCheckBox);
    m_back->setEnabled(page.backEnabled);
    m_next->setEnabled(page.nextEnabled);
    m_cancel->setEnabled(page.cancelEnabled);
    // On the last page the same button reads Finish; pressing it still calls the wizard's Next.
    m_next->setText(page.nextIsFinish ? tr("Finish") : tr("Next >>"));
}

} // namespace rlx::ui
