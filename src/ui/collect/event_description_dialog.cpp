/*
 * Asks for an event description and a starting run number. An OK whose description
 * EventNameProblem finds fault with is refused: the problem is shown and the dialog stays open.
 * The time-stamp check box is built, set from the caller's flag and then hidden, so UseTimeStamp
 * returns that flag unchanged.
 */
#include "ui/collect/event_description_dialog.h"

#include "collect/event_choice.h"
#include "platform/prompter.h"
#include "ui/form_buttons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace rlx::ui {

namespace {

// Upper end of the starting-run spin box; the lower end is 1, and the box starts at 1.
constexpr int kHighestStartingRun = 9999;

} // namespace

CEventDescriptionDialog::CEventDescriptionDialog(CPrompter& prompter, const QString& description, bool useTimeStamp,
                                                 QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_description(new QLineEdit(description, this)),
      m_startingRun(new QSpinBox(this)),
      m_useTimeStamp(new QCheckBox(tr("Include Data/Time stamp in logfile name?"), this))
{
    setWindowTitle(tr("Event Description"));
    m_description->setMinimumWidth(320);
    m_startingRun->setRange(1, kHighestStartingRun);
    m_startingRun->setValue(1);
    m_useTimeStamp->setChecked(useTimeStamp);
    // Every name carries its time stamp; the choice is kept in the settings all the same.
    m_useTimeStamp->hide();
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Event Description:"), m_description);
    layout->addRow(tr("Starting Run No.:"), m_startingRun);
    layout->addRow(m_useTimeStamp);
    AddOkCancel(*this, *layout);
}

QString CEventDescriptionDialog::Description() const
{
    return m_description->text();
}

int CEventDescriptionDialog::StartingRun() const
{
    return m_startingRun->value();
}

bool CEventDescriptionDialog::UseTimeStamp() const
{
    return m_useTimeStamp->isChecked();
}

void CEventDescriptionDialog::accept()
{
    // Checks the text exactly as typed. When there is a problem, accept returns without closing
    // the dialog.
    if (const std::optional<std::string> problem = EventNameProblem(Description().toStdString())) {
        m_prompter.Message(*problem, "Event Description", EIcon::Warning);
        return;
    }
    QDialog::accept();
}

} // namespace rlx::ui
