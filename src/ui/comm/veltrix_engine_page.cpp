/*
 * Builds the Veltrix Engine+Misc Info page: engine RPM channel, shift lights, automatic recording
 * stop and sampling control. The area stores shift and stop points as counts and record times as
 * samples. Load converts them to RPM and seconds for display; Save converts them back with the new
 * engine and sampling values. A copy of the loaded area takes the sampling-control edits, so the
 * rate boxes stay current without touching the real area before Save. The automatic-stop box and
 * the stop RPM keep each other consistent.
 */
#include "ui/comm/veltrix_engine_page.h"

#include "comm/sampling_control.h"
#include "comm/veltrix_timing.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

namespace {

// Top of the RPM fields; larger computed RPMs are shown as this value.
constexpr int kHighestRpm = 99990;
constexpr int kMostSeconds = 65535;
constexpr int kDefaultStopRpm = 3000;
// Counts and sample totals are 16-bit, so stored values are capped here.
constexpr std::int64_t kLargestCount = 65535;

constexpr const char* kShiftLabels[] = {"1st Gear RPM", "2nd Gear RPM", "3rd Gear RPM", "4th Gear RPM",
                                        "Fall this RPM below shift point..."};
constexpr const char* kRateLabels[] = {"RPM's", "Swtiches", "normal channels", "slow channels (EGT)",
                                       "fast channels (suspension)"};

int RpmShown(std::int64_t k1, std::uint16_t count)
{
    // A factor of zero or below shows 0 RPM instead of calling the conversion.
    return k1 > 0 ? static_cast<int>(std::min<std::int64_t>(RpmForCount(k1, count), kHighestRpm)) : 0;
}

std::uint16_t CountStored(std::int64_t k1, int rpm)
{
    // Capped before the narrowing cast, so an RPM too low for 16 bits stores 65535 and does not
    // wrap.
    return static_cast<std::uint16_t>(k1 > 0 ? std::min(CountForRpm(k1, rpm), kLargestCount) : 0);
}

int SecondsShown(double perSecond, std::uint16_t samples)
{
    // Truncates; 100 samples at 25 a second show 4 seconds, and a zero rate shows 0.
    return perSecond > 0 ? static_cast<int>(samples / perSecond) : 0;
}

std::uint16_t SamplesStored(double perSecond, int seconds)
{
    // 4 seconds at 25 a second store 100 samples; 3000 seconds would be 75000 and store 65535.
    return static_cast<std::uint16_t>(std::min<double>(seconds * perSecond, static_cast<double>(kLargestCount)));
}

QString Rate(double perSecond)
{
    // Whole rates show without decimals; 25 shows as "25", 12.5 as "12.50".
    return QString::number(perSecond, 'f', perSecond == static_cast<std::int64_t>(perSecond) ? 0 : 2);
}

} // namespace

CSelCalVeltrix01::CSelCalVeltrix01(CPrompter& prompter, QWidget* parent)
    : CCalibrationPage(parent), m_prompter(prompter)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeEngine(), 0, 0);
    layout->addWidget(MakeAutomaticStop(), 1, 0);
    layout->addWidget(MakeSampling(), 0, 1, 2, 1);
}

CSelCalVeltrix01::~CSelCalVeltrix01() = default;

QWidget* CSelCalVeltrix01::MakeEngine()
{
    auto* group = new QGroupBox(QStringLiteral("Engine RPM"), this);
    auto* grid = new QGridLayout(group);
    m_record = RecordBox(group);
    m_name = NameBox({}, static_cast<int>(kThinkingNameWidth), group);
    grid->addWidget(m_record, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Channel Name"), group), 1, 0);
    grid->addWidget(m_name, 1, 1);
    m_engine = std::make_unique<CEngineFields>(*grid, 2, QStringLiteral("Cylinders/Rotors"), group);
    for (std::size_t i = 0; i < m_shifts.size(); ++i) {
        m_shifts[i] = NumberBox(0, 0, kHighestRpm, group);
        grid->addWidget(new QLabel(QString::fromLatin1(kShiftLabels[i]), group), 6 + static_cast<int>(i), 0);
        grid->addWidget(m_shifts[i], 6 + static_cast<int>(i), 1);
    }
    return group;
}

QWidget* CSelCalVeltrix01::MakeAutomaticStop()
{
    auto* group = new QGroupBox(QStringLiteral("Automatic Recording Stop"), this);
    auto* grid = new QGridLayout(group);
    m_automaticStop = new QCheckBox(QStringLiteral("Enable..."), group);
    m_automaticStop->setObjectName(QStringLiteral("automaticStop"));
    m_minRecord = NumberBox(0, 0, kMostSeconds, group);
    m_stopRpm = NumberBox(0, 0, kHighestRpm, group);
    m_stopRpm->setObjectName(QStringLiteral("stopRpm"));
    m_recordHold = NumberBox(0, 0, kMostSeconds, group);
    grid->addWidget(m_automaticStop, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min. Record Time (Secs)"), group), 1, 0);
    grid->addWidget(m_minRecord, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("STOP RPM.  Record REC HOLD secs after RPM falls below this."), group), 2,
                    0, 1, 2);
    grid->addWidget(m_stopRpm, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("REC HOLD.  Record this many secs once below STOP RPM."), group), 4, 0, 1,
                    2);
    grid->addWidget(m_recordHold, 5, 1);
    connect(m_automaticStop, &QCheckBox::toggled, this, &CSelCalVeltrix01::OnAutomaticStopToggled);
    // Setting the stop RPM to 0 unchecks the box, which disables the stop fields through the
    // toggled signal.
    connect(m_stopRpm, &QSpinBox::valueChanged, this, [this](int rpm) { m_automaticStop->setChecked(rpm != 0); });
    return group;
}

QWidget* CSelCalVeltrix01::MakeSampling()
{
    auto* group = new QGroupBox(QStringLiteral("Sampling Control - ADVANCED USERS ONLY!"), this);
    auto* grid = new QGridLayout(group);
    m_tp = NumberBox(1, 1, 65535, group);
    m_tpms = NumberBox(1, 1, 255, group);
    m_msps = NumberBox(1, 1, 255, group);
    m_msps->setObjectName(QStringLiteral("msps"));
    const std::pair<const char*, QSpinBox*> clock[] = {{"TP (E clocks/ Timer Period)", m_tp},
                                                       {"TPMS (TP's/ Mysterysecond)", m_tpms},
                                                       {"MSPS (Mystery- seconds/sample)", m_msps}};
    int row = 0;
    for (const auto& [label, box] : clock) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), group), row, 0);
        grid->addWidget(box, row++, 1);
        // Editing a clock value recomputes the rate boxes against the shown copy.
        connect(box, &QSpinBox::editingFinished, this, [this] { RunSamplingControl(m_shown); });
    }
    grid->addWidget(new QLabel(QStringLiteral("Samples Per Second for..."), group), row++, 0, 1, 2);
    for (std::size_t i = 0; i < m_rates.size(); ++i) {
        m_rates[i] = new QLineEdit(group);
        m_rates[i]->setReadOnly(true);
        m_rates[i]->setObjectName(QStringLiteral("rate%1").arg(i));
        grid->addWidget(new QLabel(QString::fromLatin1(kRateLabels[i]), group), row, 0);
        grid->addWidget(m_rates[i], row++, 1);
    }
    auto* explanation = new QLabel(QStringLiteral("Crystal is 22.1184MHz.  E clock is crystal/4. There are "
                                                  "22118400/4=5529600 E clocks per second.  The basic sample rate "
                                                  "will be 5529600/TP/TPMS/MSPS.  Mystery- seconds are simply an "
                                                  "interim timing value."),
                                   group);
    explanation->setWordWrap(true);
    grid->addWidget(explanation, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    return group;
}

void CSelCalVeltrix01::Load(const SThinkingArea& area)
{
    // Later clock edits change only this copy; Save recomputes them into the real area.
    m_shown = area;
    m_record->setChecked(IsRecorded(area.recordBits[0], kVeltrixEngineBit));
    m_name->setText(QString::fromStdString(ShownName(area.rpmName)));
    m_engine->Load(area);
    // This factor converts between counts and RPM for the shift and stop points.
    const std::int64_t k1 = EngineRpmFactor(area);
    for (std::size_t i = 0; i < m_shifts.size(); ++i)
        m_shifts[i]->setValue(RpmShown(k1, area.shiftCounts[i]));
    // A stored 0 shows as 1.
    m_tp->setValue(std::max<int>(area.timerPeriod, 1));
    m_tpms->setValue(std::max<int>(area.timerPerMs, 1));
    m_msps->setValue(std::max<int>(area.msps, 1));
    const double perSecond = static_cast<double>(SamplesPerSecond(area));
    m_minRecord->setValue(SecondsShown(perSecond, area.minRecordSamples));
    m_recordHold->setValue(SecondsShown(perSecond, area.recordHoldSamples));
    m_stopRpm->setValue(RpmShown(k1, area.autoStopCount));
    // Called directly as well, so the fields' enabled state matches the area even if the checkbox
    // already had that value.
    OnAutomaticStopToggled(area.autoStopCount != 0);
    RunSamplingControl(m_shown);
}

void CSelCalVeltrix01::Save(SThinkingArea& area)
{
    SetRecorded(area.recordBits[0], kVeltrixEngineBit, m_record->isChecked());
    area.rpmName = Name(m_name);
    m_engine->Save(area);
    // Runs before the conversions below, so counts and samples use the new sampling values and the
    // engine fields saved just above.
    RunSamplingControl(area);
    const std::int64_t k1 = EngineRpmFactor(area);
    for (std::size_t i = 0; i < m_shifts.size(); ++i)
        area.shiftCounts[i] = CountStored(k1, m_shifts[i]->value());
    // Record times are converted with the rate from the newly saved sampling values.
    const double perSecond = static_cast<double>(SamplesPerSecond(area));
    area.minRecordSamples = SamplesStored(perSecond, m_minRecord->value());
    area.recordHoldSamples = SamplesStored(perSecond, m_recordHold->value());
    area.autoStopCount = CountStored(k1, m_stopRpm->value());
}

void CSelCalVeltrix01::RunSamplingControl(SThinkingArea& area)
{
    // Writes the three clock values into area and returns the rates they give.
    const SSamplingControl control = ApplySamplingControl(area, static_cast<std::uint16_t>(m_tp->value()),
                                                          static_cast<std::uint8_t>(m_tpms->value()), m_msps->value());
    if (control.mspsNotMultipleOfSix)
        m_prompter.Message("'Mysteryseconds per Sample' is not a multiple of 6\nFast channels won't sample correctly!",
                           "Sampling Control", EIcon::Warning);
    // RPMs, switches and normal channels share the basic rate.
    for (std::size_t i = 0; i < 3; ++i)
        m_rates[i]->setText(Rate(control.perSecond));
    m_rates[3]->setText(Rate(control.slowPerSecond));
    m_rates[4]->setText(Rate(control.fastPerSecond));
}

void CSelCalVeltrix01::OnAutomaticStopToggled(bool enabled)
{
    // Blocks signals so that setting the box and the RPM does not fire the toggled handler or the
    // RPM lambda again.
    const QSignalBlocker blockBox(m_automaticStop);
    m_automaticStop->setChecked(enabled);
    const QSignalBlocker blockRpm(m_stopRpm);
    if (!enabled)
        m_stopRpm->setValue(0);
    else if (m_stopRpm->value() == 0)
        m_stopRpm->setValue(kDefaultStopRpm);
    // The three stop fields are editable only while automatic stop is on.
    for (QSpinBox* field : {m_minRecord, m_stopRpm, m_recordHold})
        field->setEnabled(enabled);
}

} // namespace rlx::ui
