/*
 * Builds the Veltrix calibration pages for the shaft speed and flow inputs, the four switches and
 * the analog inputs, and moves their settings between an SThinkingArea and the widgets. Each
 * constructor lays its rows out in a QGridLayout. Load fills the widgets from the area's fields
 * and record bits, and Save writes them back into the same area, leaving the fields its page does
 * not show as they were. The shafts, flows and switches keep their record flags in recordBits[0],
 * while each analog input's byte and bit come from VeltrixAnalogRecordByte and
 * VeltrixAnalogRecordBit.
 */
#include "ui/comm/veltrix_input_pages.h"

#include "core/cid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace rlx::ui {

namespace {

constexpr int kNameWidth = static_cast<int>(kThinkingNameWidth);
// Each analog page builds this many rows. The first page, starting at 0, covers inputs 0 to 15,
// and the second, starting at 16, covers 16 to 31.
constexpr std::size_t kInputsPerPage = 16;
// This is the upper limit of the pulses-per-revolution spin box. Save narrows that value to
// uint8_t, and this limit keeps it within range.
constexpr int kMostFlowPulses = 127;
constexpr int kFlowDecimals = 2;
// The input shaft's and the driveshaft's recording bits.
constexpr int kShaftBits[] = {kVeltrixInputShaftBit, kVeltrixDriveshaftBit};
} // namespace

CSelCalVeltrix2::CSelCalVeltrix2(std::span<const SLegacySensor> sensors, QWidget* parent) : CCalibrationPage(parent)
{
    auto* grid = new QGridLayout(this);
    const char* shafts[] = {"Inputshaft RPM", "Driveshaft RPM"};
    for (std::size_t i = 0; i < m_shafts.size(); ++i) {
        const int row = static_cast<int>(i);
        m_shafts[i] = new CSensorRow(*grid, row, QString::fromLatin1(shafts[i]), kNameWidth, {},
                                     CSensorRow::kNoCalibration, this);
        m_magnets[i] = MagnetsList(1, this);
        grid->addWidget(m_magnets[i], row, CSensorRow::kFreeColumn);
    }
    for (std::size_t i = 0; i < m_flows.size(); ++i) {
        const int row = static_cast<int>(m_shafts.size() + i);
        m_flows[i] =
            new CSensorRow(*grid, row, QStringLiteral("Flow %1").arg(i + 1), kNameWidth, sensors, kFlowDecimals, this);
        m_pulses[i] = NumberBox(1, 1, kMostFlowPulses, this);
        m_pulses[i]->setPrefix(QStringLiteral("Pulses/Rev "));
        grid->addWidget(m_pulses[i], row, CSensorRow::kFreeColumn);
    }
    // The empty row after the last input takes the spare height, so the input rows stay packed at
    // the top.
    grid->setRowStretch(static_cast<int>(m_shafts.size() + m_flows.size()), 1);
}

void CSelCalVeltrix2::Load(const SThinkingArea& area)
{
    const std::uint8_t inputs = area.recordBits[0];
    m_shafts[0]->Load(IsRecorded(inputs, kShaftBits[0]), area.inputShaftName, {});
    m_shafts[1]->Load(IsRecorded(inputs, kShaftBits[1]), area.driveshaftName, {});
    // The combo's index is the pulse count minus one, clamped so that a zero, negative or
    // too-large stored count still selects a valid entry. For example, 3 pulses selects index 2,
    // and 0 pulses selects index 0.
    m_magnets[0]->setCurrentIndex(std::clamp(area.inputShaftPulses - 1, 0, m_magnets[0]->count() - 1));
    m_magnets[1]->setCurrentIndex(std::clamp(area.driveshaftPulses - 1, 0, m_magnets[1]->count() - 1));
    for (std::size_t i = 0; i < m_flows.size(); ++i) {
        m_flows[i]->Load(IsRecorded(inputs, kVeltrixFlowBits[i]), area.flowNames[i], area.flowCalibrations[i]);
        // A stored count of 0 is shown as 1, the spin box's least value.
        m_pulses[i]->setValue(std::max<int>(area.flowPulses[i], 1));
    }
}

void CSelCalVeltrix2::Save(SThinkingArea& area)
{
    SetRecorded(area.recordBits[0], kShaftBits[0], m_shafts[0]->Recorded());
    SetRecorded(area.recordBits[0], kShaftBits[1], m_shafts[1]->Recorded());
    area.inputShaftName = m_shafts[0]->Name();
    area.driveshaftName = m_shafts[1]->Name();
    area.inputShaftPulses = Magnets(m_magnets[0]);
    area.driveshaftPulses = Magnets(m_magnets[1]);
    for (std::size_t i = 0; i < m_flows.size(); ++i) {
        SetRecorded(area.recordBits[0], kVeltrixFlowBits[i], m_flows[i]->Recorded());
        area.flowNames[i] = m_flows[i]->Name();
        area.flowCalibrations[i] = m_flows[i]->Record();
        // The spin box only allows 1 to 127, so this cast cannot lose bits.
        area.flowPulses[i] = static_cast<std::uint8_t>(m_pulses[i]->value());
    }
}

CSelCalVeltrix3::CSelCalVeltrix3(QWidget* parent) : CCalibrationPage(parent)
{
    auto* grid = new QGridLayout(this);
    m_record = new QCheckBox(QStringLiteral("Switch && Brake Info"), this); // "&&": a plain ampersand
    grid->addWidget(m_record, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Channel Name"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Switch Sense"), this), 1, 2);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // Rows 0 and 1 hold the checkbox and the column headings, so switch i sits on row 2 + i.
        const int row = 2 + static_cast<int>(i);
        m_names[i] = NameBox({}, kNameWidth, this);
        m_senses[i] = SenseList("ON > 0 volts", "ON = 0 volts", true, this);
        grid->addWidget(new QLabel(QStringLiteral("S%1").arg(i + 1), this), row, 0);
        grid->addWidget(m_names[i], row, 1);
        grid->addWidget(m_senses[i], row, 2);
    }
    grid->setRowStretch(static_cast<int>(2 + m_names.size()), 1);
}

void CSelCalVeltrix3::Load(const SThinkingArea& area)
{
    m_record->setChecked(IsRecorded(area.recordBits[0], kVeltrixSwitchesBit));
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_names[i]->setText(QString::fromStdString(ShownName(area.switchNames[i])));
        // When bit i of switchPolarity is set, the first entry, "ON > 0 volts", is selected; when
        // it is clear, "ON = 0 volts" is selected. For example, polarity 0b0101 shows S1 and S3 as
        // ON > 0 volts.
        m_senses[i]->setCurrentIndex(((area.switchPolarity >> i) & 1) != 0 ? 0 : 1);
    }
}

void CSelCalVeltrix3::Save(SThinkingArea& area)
{
    SetRecorded(area.recordBits[0], kVeltrixSwitchesBit, m_record->isChecked());
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        area.switchNames[i] = Name(m_names[i]);
        SetBit(area.switchPolarity, static_cast<int>(i), SenseSet(m_senses[i]));
    }
}

CVeltrixAnalogPage::CVeltrixAnalogPage(std::size_t firstInput, std::span<const SLegacySensor> sensors, QWidget* parent)
    : CCalibrationPage(parent), m_first(firstInput)
{
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < kInputsPerPage; ++i) {
        // input is the absolute analog index counted from 0. For example, row 3 of the second page
        // is input 19, labelled T20.
        const std::size_t input = m_first + i;
        // A row's custom calibration starts with the input's usual decimals.
        const int decimals = AnalogDecimals(SLegacyCalibration{}, CID_A1 + static_cast<std::int32_t>(input));
        m_rows.push_back(new CSensorRow(*grid, static_cast<int>(i), QStringLiteral("T%1").arg(input + 1), kNameWidth,
                                        sensors, decimals, this));
    }
}

void CVeltrixAnalogPage::Load(const SThinkingArea& area)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::size_t input = m_first + i;
        // The record flag's byte and bit are looked up for each input, rather than fixed in
        // recordBits[0] like those of the shafts, flows and switches.
        m_rows[i]->Load(IsRecorded(area.recordBits[VeltrixAnalogRecordByte(input)], VeltrixAnalogRecordBit(input)),
                        area.analogNames[input], area.analogCalibrations[input]);
    }
}

void CVeltrixAnalogPage::Save(SThinkingArea& area)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const std::size_t input = m_first + i;
        SetRecorded(area.recordBits[VeltrixAnalogRecordByte(input)], VeltrixAnalogRecordBit(input),
                    m_rows[i]->Recorded());
        area.analogNames[input] = m_rows[i]->Name();
        area.analogCalibrations[input] = m_rows[i]->Record();
    }
}

} // namespace rlx::ui
