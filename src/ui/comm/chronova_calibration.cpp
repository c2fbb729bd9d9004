/*
 * Builds the calibration dialog that the three logger editions share, over an SThinkingArea held
 * by reference. The constructor lays out three group boxes, whose Make functions create only the
 * widgets the edition uses, then calls Load to fill them from the area. Load and Save both branch
 * on m_edition in the same way, so each touches only the widget pointers that edition set.
 * Recording flags are bits in shared bytes, found through InputBits for the engine and speed
 * inputs and through AnalogRecordBit for the analog inputs. OK runs Save on a copy of the area and
 * assigns it back, so Cancel leaves the area untouched.
 */
#include "ui/comm/chronova_calibration.h"

#include "core/cid.h"
#include "core/environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace rlx::ui {

namespace {

// Given to every CSensorRow as its name box width, matching the four-character analog names.
constexpr int kNameWidth = 4;
// The engine and speed inputs' recording bits.
constexpr int kRpmBit = 1;
// Standard's speed input and the other editions' driveshaft use the same bit, so Load and Save
// reuse this one constant for both.
constexpr int kDriveshaftBit = 0; // the Standard's speed
constexpr int kInputShaftBit = 2;
// The switch bits: switch 1 (the Standard's brake) and switch 2.
constexpr int kSwitchBits[] = {7, 6};
constexpr const char* kSenseSet = "ON < 0 volts";
constexpr const char* kSenseClear = "ON = 0 volts";
// The largest value two bytes hold, so the spin box cannot exceed what Save's std::uint16_t cast
// keeps.
constexpr int kLargestSpeedFactor = 65535;

} // namespace

CChronovaCalibration::CChronovaCalibration(SThinkingArea& area, CLgvEnvironment& env, ELogfileType edition,
                                           const QString& title, QWidget* parent)
    : QDialog(parent), m_area(area), m_edition(edition), m_sensors(LoadLegacySensors(env.settings, edition))
{
    setWindowTitle(title);
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeEngine(), 0, 0);
    layout->addWidget(MakeSpeedAndSwitches(), 1, 0);
    // The analog box spans rows 0 to 2 of column 1, and row 2 gets the stretch below, so the
    // engine and speed boxes stay packed at the top.
    layout->addWidget(MakeAnalogInputs(), 0, 1, 3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChronovaCalibration::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChronovaCalibration::reject);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
    // Must follow the Make calls, because Load writes through the widget pointers they set.
    Load();
}

QWidget* CChronovaCalibration::MakeEngine()
{
    auto* group = new QGroupBox(QStringLiteral("RPM"), this);
    auto* grid = new QGridLayout(group);
    m_recordRpm = RecordBox(group);
    grid->addWidget(m_recordRpm, 0, 0);
    m_engine = std::make_unique<CEngineFields>(*grid, 1, QStringLiteral("Cylinders"), group);
    return group;
}

QWidget* CChronovaCalibration::MakeSpeedAndSwitches()
{
    // Standard gets a speed factor box and a single sense list for the brake; the others get two
    // shafts with magnet counts and two switches. m_senses is filled in kSwitchBits order, so the
    // brake or switch 1 takes bit 7.
    const bool standard = m_edition == ELogfileType::Standard;
    auto* group =
        new QGroupBox(standard ? QStringLiteral("MPH and Brake") : QStringLiteral("Shafts and Switches"), this);
    auto* grid = new QGridLayout(group);
    int row = 0;
    if (standard) {
        m_recordSpeed = RecordBox(group);
        // Starts at zero; Load replaces it with the stored factor.
        m_speedFactor = NumberBox(0, 0, kLargestSpeedFactor, group);
        grid->addWidget(new QLabel(QStringLiteral("MPH"), group), row, 0);
        grid->addWidget(m_recordSpeed, row, 1);
        grid->addWidget(m_speedFactor, row++, 2);
        m_senses.push_back(SenseList(kSenseSet, kSenseClear, true, group));
        grid->addWidget(new QLabel(QStringLiteral("Brake"), group), row, 0);
        grid->addWidget(m_senses.back(), row, 2);
        return group;
    }
    m_recordDriveshaft = RecordBox(group);
    // One magnet is only the starting choice; Load selects the stored count.
    m_driveshaftMagnets = MagnetsList(1, group);
    m_recordInputShaft = RecordBox(group);
    m_inputShaftMagnets = MagnetsList(1, group);
    grid->addWidget(new QLabel(QStringLiteral("Driveshaft"), group), row, 0);
    grid->addWidget(m_recordDriveshaft, row, 1);
    grid->addWidget(m_driveshaftMagnets, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Inputshaft"), group), row, 0);
    grid->addWidget(m_recordInputShaft, row, 1);
    grid->addWidget(m_inputShaftMagnets, row++, 2);
    for (int i = 0; i < 2; ++i) {
        m_senses.push_back(SenseList(kSenseSet, kSenseClear, true, group));
        grid->addWidget(new QLabel(QStringLiteral("Switch %1").arg(i + 1), group), row, 0);
        grid->addWidget(m_senses.back(), row++, 2);
    }
    return group;
}

QWidget* CChronovaCalibration::MakeAnalogInputs()
{
    auto* group = new QGroupBox(QStringLiteral("Analog Inputs"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Channel Name"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Type of Sensor"), group), 0, 4);
    for (std::size_t i = 0; i < AnalogInputCount(m_edition); ++i) {
        // Each row gets the decimals AnalogDecimals gives for an empty record on its channel,
        // counted up from CID_A1; the row starts a custom calibration with them when the record is
        // no polynomial.
        const int decimals = AnalogDecimals(SLegacyCalibration{}, CID_A1 + static_cast<std::int32_t>(i));
        m_analogs.push_back(new CSensorRow(*grid, static_cast<int>(i) + 1, QStringLiteral("Analog %1").arg(i + 1),
                                           kNameWidth, m_sensors, decimals, group));
    }
    // The rows stay together at the top when the engine side is the taller.
    grid->setRowStretch(static_cast<int>(m_analogs.size()) + 1, 1);
    // Inputs that share a recording bit are recorded together.
    for (std::size_t i = 0; i < m_analogs.size(); ++i)
        for (std::size_t j = 0; j < m_analogs.size(); ++j)
            if (i != j && AnalogRecordBit(i) == AnalogRecordBit(j))
                connect(m_analogs[i]->RecordCheck(), &QCheckBox::toggled, m_analogs[j]->RecordCheck(),
                        &QCheckBox::setChecked);
    // Each pair that shares a bit is connected both ways, and this does not loop because
    // setChecked emits toggled only when the state changes; with ELogfileType::DragPro, checking
    // input 0 also checks inputs 1 to 3.
    return group;
}

// Other editions use bit i for input i. ELogfileType::DragPro maps inputs 0 to 3 to bit 7 and
// inputs 4 to 7 to bit 6, then counts down from bit 4: input 8 gets bit 4 and input 9 gets bit 3.
int CChronovaCalibration::AnalogRecordBit(std::size_t input) const
{
    constexpr std::size_t kGroupSize = 4;
    constexpr int kFirstGroupBit = 7;
    constexpr std::size_t kGroupedInputs = 8;
    constexpr int kFirstSingleBit = 4;
    if (m_edition != ELogfileType::DragPro)
        return static_cast<int>(input);
    if (input < kGroupedInputs)
        return kFirstGroupBit - static_cast<int>(input / kGroupSize);
    return kFirstSingleBit - static_cast<int>(input - kGroupedInputs);
}

std::uint8_t& CChronovaCalibration::InputBits(SThinkingArea& area) const
{
    // Returns a reference into the area passed in, not into m_area, so Save writes the bits into
    // the copy it is saving.
    return m_edition == ELogfileType::Standard ? area.standardInputConfig : area.inputConfig;
}

void CChronovaCalibration::Load()
{
    SThinkingArea& area = m_area;
    const std::uint8_t inputs = InputBits(area);
    m_recordRpm->setChecked(IsRecorded(inputs, kRpmBit));
    m_engine->Load(area);
    if (m_edition == ELogfileType::Standard) {
        m_recordSpeed->setChecked(IsRecorded(inputs, kDriveshaftBit));
        // Joins the two bytes with the first one high: {3, 232} shows as 3 × 256 + 232 = 1000.
        m_speedFactor->setValue(area.speedFactor[0] << 8 | area.speedFactor[1]);
    } else {
        m_recordDriveshaft->setChecked(IsRecorded(inputs, kDriveshaftBit));
        m_recordInputShaft->setChecked(IsRecorded(inputs, kInputShaftBit));
        m_driveshaftMagnets->setCurrentIndex(
            std::clamp(area.driveshaftPulses - 1, 0, m_driveshaftMagnets->count() - 1));
        m_inputShaftMagnets->setCurrentIndex(
            std::clamp(area.inputShaftPulses - 1, 0, m_inputShaftMagnets->count() - 1));
    }
    for (std::size_t i = 0; i < m_senses.size(); ++i)
        m_senses[i]->setCurrentIndex(((area.switchBits >> kSwitchBits[i]) & 1) != 0 ? 0 : 1);
    for (std::size_t i = 0; i < m_analogs.size(); ++i)
        m_analogs[i]->Load(IsRecorded(area.analogConfig, AnalogRecordBit(i)), area.analogNames[i],
                           area.analogCalibrations[i]);
}

void CChronovaCalibration::Save(SThinkingArea& area) const
{
    std::uint8_t& inputs = InputBits(area);
    SetRecorded(inputs, kRpmBit, m_recordRpm->isChecked());
    m_engine->Save(area);
    if (m_edition == ELogfileType::Standard) {
        SetRecorded(inputs, kDriveshaftBit, m_recordSpeed->isChecked());
        // The factor shows as the hardware reads it, most significant byte first.
        const auto factor = static_cast<std::uint16_t>(m_speedFactor->value());
        // Splits the value high byte first, the reverse of Load: 1000 becomes {3, 232}.
        area.speedFactor = {static_cast<std::uint8_t>(factor >> 8), static_cast<std::uint8_t>(factor)};
    } else {
        SetRecorded(inputs, kDriveshaftBit, m_recordDriveshaft->isChecked());
        SetRecorded(inputs, kInputShaftBit, m_recordInputShaft->isChecked());
        // Magnets turns the list index back into a count, index + 1, matching the n − 1 that Load
        // used.
        area.driveshaftPulses = Magnets(m_driveshaftMagnets);
        area.inputShaftPulses = Magnets(m_inputShaftMagnets);
    }
    for (std::size_t i = 0; i < m_senses.size(); ++i)
        SetBit(area.switchBits, kSwitchBits[i], SenseSet(m_senses[i]));
    for (std::size_t i = 0; i < m_analogs.size(); ++i) {
        SetRecorded(area.analogConfig, AnalogRecordBit(i), m_analogs[i]->Recorded());
        area.analogNames[i] = m_analogs[i]->Name();
        area.analogCalibrations[i] = m_analogs[i]->Record();
    }
}

void CChronovaCalibration::accept()
{
    // Save writes into a local copy, and the whole area is then replaced in one assignment; this
    // is the only place m_area changes.
    SThinkingArea edited = m_area;
    Save(edited);
    m_area = edited;
    // The dialog closes as accepted only after the area has been written.
    QDialog::accept();
}

} // namespace rlx::ui
