/*
 * Builds the Set Scale dialog, which shows the automatic extremes read-only beside two radio
 * buttons and editable minimum and maximum fields, and converts between raw integer scale values
 * and their text through ScaleText and ParseScaleText. The fields are editable only while Manual
 * Scaling is checked, accept refuses manual fields that do not parse, and Choice reads the result
 * back, falling back to the opening values for unparsable text.
 */
#include "ui/graph/scale_dialog.h"

#include "core/sample.h"
#include "platform/prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace rlx::ui {

namespace {

QLineEdit* ReadOnlyEdit(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

QString ScaleText(std::int64_t raw)
{
    // Up to 12 significant digits in the shortest of fixed or exponent form, so whole values show
    // without trailing zeros.
    return QString::number(static_cast<double>(raw) / kSampIntScale, 'g', 12);
}

bool ParseScaleText(const QString& text, std::int64_t& raw)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    // The value is bounded to ±1e12 before scaling, and trunc rounds toward zero: with a scale of
    // 10000, 1.23456 gives 12345 and -1.23456 gives -12345.
    raw = static_cast<std::int64_t>(std::trunc(std::clamp(value, -1e12, 1e12) * kSampIntScale));
    return true;
}

CSetScale::CSetScale(const SScaleChoice& current, std::int64_t automaticMin, std::int64_t automaticMax,
                     CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_opened(current),
      m_automatic(new QRadioButton(QStringLiteral("&Automatic Scaling"), this)),
      m_manual(new QRadioButton(QStringLiteral("&Manual Scaling"), this)),
      m_minimum(new QLineEdit(ScaleText(current.minscale), this)),
      m_maximum(new QLineEdit(ScaleText(current.maxscale), this))
{
    setWindowTitle(QStringLiteral("Set Scale"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Automatic minimum:"), ReadOnlyEdit(ScaleText(automaticMin), this));
    form->addRow(QStringLiteral("Automatic maximum:"), ReadOnlyEdit(ScaleText(automaticMax), this));
    form->addRow(m_automatic);
    form->addRow(m_manual);
    form->addRow(QStringLiteral("Minimum:"), m_minimum);
    form->addRow(QStringLiteral("Maximum:"), m_maximum);
    auto* note =
        new QLabel(QStringLiteral("To enter manual scale values, select the \"Manual Scaling\" button first!"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetScale::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    (current.automatic ? m_automatic : m_manual)->setChecked(true);
    // The two buttons share a parent and exclude each other, so the automatic button's toggled
    // signal fires on every switch in either direction.
    connect(m_automatic, &QRadioButton::toggled, this, &CSetScale::FollowScaling);
    FollowScaling();
}

void CSetScale::FollowScaling()
{
    const bool manual = m_manual->isChecked();
    m_minimum->setReadOnly(!manual);
    m_maximum->setReadOnly(!manual);
}

SScaleChoice CSetScale::Choice() const
{
    // Starting from the opened choice carries over whatever fields the dialog does not edit.
    SScaleChoice choice = m_opened;
    choice.automatic = m_automatic->isChecked();
    if (!ParseScaleText(m_minimum->text(), choice.minscale))
        choice.minscale = m_opened.minscale;
    if (!ParseScaleText(m_maximum->text(), choice.maxscale))
        choice.maxscale = m_opened.maxscale;
    return choice;
}

void CSetScale::accept()
{
    if (m_manual->isChecked()) {
        // The minimum is checked before the maximum, so only the first unparsable field gets the
        // focus; with automatic scaling any text is accepted.
        for (QLineEdit* edit : {m_minimum, m_maximum}) {
            std::int64_t raw = 0;
            if (ParseScaleText(edit->text(), raw))
                continue;
            m_prompter.Message("Please enter a number.", "Set Scale", EIcon::Warning);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    QDialog::accept();
}

} // namespace rlx::ui
