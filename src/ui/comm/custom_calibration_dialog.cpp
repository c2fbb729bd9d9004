/*
 * Edits a custom sensor calibration as five coefficients and a number of decimal places. The
 * constructor fills spin boxes from the record it is given, and Record reads them back into a new
 * record built with MakePolynomial. The result is therefore always polynomial, whatever kind of
 * record came in.
 */
#include "ui/comm/custom_calibration_dialog.h"

#include "comm/legacy_sensors.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace rlx::ui {

namespace {

constexpr int kMostDecimals = 4;

// TNumber is deduced from the field passed in, so each box's range is the range of that field's
// type, and Record can cast a, d and e back to std::int16_t.
template <class TNumber> QSpinBox* NumberBox(TNumber value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(std::numeric_limits<TNumber>::min(), std::numeric_limits<TNumber>::max());
    box->setValue(value);
    return box;
}

} // namespace

CCusCal::CCusCal(const SLegacyCalibration& record, int defaultDecimals, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Custom Sensor Calibration"));
    auto* coefficients = new QGroupBox(QStringLiteral("Coefficients"), this);
    auto* form = new QFormLayout(coefficients);
    m_a = NumberBox(record.a, coefficients);
    m_b = NumberBox(record.b, coefficients);
    m_c = NumberBox(record.c, coefficients);
    m_d = NumberBox(record.d, coefficients);
    m_e = NumberBox(record.e, coefficients);
    form->addRow(QStringLiteral("A:"), m_a);
    form->addRow(QStringLiteral("B:"), m_b);
    form->addRow(QStringLiteral("C:"), m_c);
    form->addRow(QStringLiteral("D:"), m_d);
    form->addRow(QStringLiteral("E:"), m_e);

    m_decimals = new QSpinBox(this);
    // The allowed decimal places run from 0 to kMostDecimals, that is 0 to 4.
    m_decimals->setRange(0, kMostDecimals);
    // A polynomial record keeps its own decimals; any other record starts with defaultDecimals.
    m_decimals->setValue(record.IsPolynomial() ? record.PolynomialDecimals() : defaultDecimals);
    auto* decimals = new QFormLayout;
    decimals->addRow(QStringLiteral("Decimal Points"), m_decimals);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCusCal::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCusCal::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(coefficients);
    layout->addLayout(decimals);
    layout->addWidget(buttons);
}

SLegacyCalibration CCusCal::Record() const
{
    // Built from the boxes as they stand, so OK with no edits still turns a library record into a
    // polynomial one.
    return SLegacyCalibration::MakePolynomial(static_cast<std::int16_t>(m_a->value()), m_b->value(), m_c->value(),
                                              static_cast<std::int16_t>(m_d->value()),
                                              static_cast<std::int16_t>(m_e->value()), m_decimals->value());
}

} // namespace rlx::ui
