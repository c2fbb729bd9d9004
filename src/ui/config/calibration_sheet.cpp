/*
 * Builds the custom calibration dialog for one sensor: a tab widget with a Calibration Builder
 * page, an MPH page added only when the sensor's config has a redline, and an Advanced page. Each
 * page is a CCustomCalibrationPage that reads the sensor once when it is built and turns its own
 * fields into an SCalibrationChoice. The sheet ties the pages' use boxes together so that checking
 * one clears the others. It starts on the MPH page if that page can show the current table, else
 * the builder page if it can, else the Advanced page. On OK, each checked page builds its choice;
 * the first page that refuses gets its tab shown and keeps the dialog open, and otherwise
 * ApplyCalibrationChoice writes the choice into the sensor.
 */
#include "ui/config/calibration_sheet.h"

#include "config/calibration_table_text.h"
#include "config/sensor_generic.h"
#include "core/misc_settings.h"
#include "platform/prompter.h"
#include "ui/config/number_edit.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {
namespace {

// Caption of every prompter message on these pages, and the sheet's window title.
constexpr const char* kCaption = "Runlogix Custom Calibration";
// Magnet counts that CheckWhole and WholeIn accept. The magnets field is checked only when the
// input is not a shaft speed.
constexpr SWholeNumberRange kMagnetsRange{1, 1000};
// Indexed by builder row, so the second row is the one that may be left blank.
constexpr const char* kRowNames[kBuilderRows] = {"Low", "(optional) Mid", "High"};

// Limited to 0..kMaxDecimals; QSpinBox clamps a stored decimals value that falls outside that
// range.
QSpinBox* MakeDecimalsBox(int decimals)
{
    auto* box = new QSpinBox;
    box->setRange(0, kMaxDecimals);
    box->setValue(decimals);
    return box;
}

// The kind a calibration has now, for a page that changes only its table.
SCalibrationChoice CurrentKind(const CSensorGeneric& sensor)
{
    // The entries are left empty for the caller to fill. Flags, analog type, decimals and units
    // are kept as the sensor has them, so the MPH page changes only the table.
    const CS_CALIB& calib = sensor.m_calib;
    return {calib.m_flags, sensor.m_config.m_analogType, calib.m_decimals, calib.m_units, {}};
}

// An absent value gives empty text, so an unused builder row shows blank fields.
QString OptionalNumberText(const std::optional<double>& value)
{
    return value ? NumberText(*value) : QString();
}

} // namespace

// The form goes below the use box, and the stretch keeps both at the top of the page.
CCustomCalibrationPage::CCustomCalibrationPage(const QString& useText, CPrompter& prompter)
    : m_prompter(prompter), m_use(new QCheckBox(useText)), m_form(new QFormLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_use);
    layout->addLayout(m_form);
    layout->addStretch();
}

CDxCalibBuilder::CDxCalibBuilder(const CSensorGeneric& sensor, CPrompter& prompter)
    : CCustomCalibrationPage(QStringLiteral("Use Calibration Builder for this sensor"), prompter),
      m_connectivity(new QComboBox), m_inputHeading(new QLabel), m_adjustment(new QLineEdit(QStringLiteral("0"))),
      m_addAdjustment(new QPushButton(QStringLiteral("ADD Adjustment to All Readings"))),
      m_decimals(MakeDecimalsBox(sensor.m_calib.m_decimals)), m_units(new QLineEdit(ToQString(sensor.m_calib.m_units)))
{
    // Whether the sensor has an analog type picks the connectivity list and the heading (volts or
    // hertz) of the input column.
    const bool analog = sensor.m_config.m_hasAnalogType;
    const std::span<const EConnectivity> choices = ConnectivityChoices(analog);
    // This copy lets Connectivity() map the combo's index back to an EConnectivity.
    m_choices.assign(choices.begin(), choices.end());
    for (const EConnectivity choice : m_choices)
        m_connectivity->addItem(QString::fromUtf8(ConnectivityName(choice)));
    // A connectivity that is not in the list falls back to the first entry.
    const auto current = std::find(m_choices.begin(), m_choices.end(), ConnectivityOf(sensor));
    m_connectivity->setCurrentIndex(current == m_choices.end() ? 0 : static_cast<int>(current - m_choices.begin()));
    m_inputHeading->setText(analog ? QStringLiteral("Voltage (V)") : QStringLiteral("Frequency (Hz)"));

    auto* rows = new QGridLayout;
    rows->addWidget(m_inputHeading, 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Reading")), 0, 2);
    // Grid row 0 holds the headings, so builder row r sits in grid row r+1: its name in column 0,
    // input in 1, reading in 2.
    for (std::size_t row = 0; row < kBuilderRows; ++row) {
        m_rows[row] = {new QLineEdit, new QLineEdit};
        const int gridRow = static_cast<int>(row) + 1;
        rows->addWidget(new QLabel(QString::fromUtf8(kRowNames[row])), gridRow, 0);
        rows->addWidget(m_rows[row].input, gridRow, 1);
        rows->addWidget(m_rows[row].reading, gridRow, 2);
    }
    // A result equal to an empty BuilderRows means the sensor's table does not fit the builder. In
    // that case the sheet does not start on this page.
    const BuilderRows shown = BuilderRowsOf(sensor.m_calib, ConnectivityOf(sensor));
    m_showsTable = shown != BuilderRows{};
    ShowRows(shown);

    auto* adjustment = new QHBoxLayout;
    adjustment->addWidget(m_adjustment);
    adjustment->addWidget(m_addAdjustment);
    connect(m_addAdjustment, &QPushButton::clicked, this, &CDxCalibBuilder::AddAdjustment);

    Form().addRow(QStringLiteral("Connectivity:"), m_connectivity);
    Form().addRow(rows);
    Form().addRow(QStringLiteral("Adjustment:"), adjustment);
    Form().addRow(QStringLiteral("Decimal Points:"), m_decimals);
    Form().addRow(QStringLiteral("Units:"), m_units);
}

// An empty combo reports index -1, which is clamped to 0.
EConnectivity CDxCalibBuilder::Connectivity() const
{
    return m_choices[static_cast<std::size_t>(std::max(m_connectivity->currentIndex(), 0))];
}

// A reading is shown only when its row has an input, so a row with no input shows both fields
// blank.
void CDxCalibBuilder::ShowRows(const BuilderRows& rows)
{
    for (std::size_t row = 0; row < kBuilderRows; ++row) {
        m_rows[row].input->setText(OptionalNumberText(rows[row].input));
        m_rows[row].reading->setText(rows[row].input ? NumberText(rows[row].reading) : QString());
    }
}

// A row whose input is blank counts as unused and is reset, even if a reading was typed. Otherwise
// both fields must hold numbers. The first bad field stops the loop with false after CheckReal's
// message, with earlier rows already written.
bool CDxCalibBuilder::ReadRows(BuilderRows& rows)
{
    for (std::size_t row = 0; row < kBuilderRows; ++row) {
        QLineEdit& input = *m_rows[row].input;
        if (input.text().trimmed().isEmpty()) {
            rows[row] = {};
            continue;
        }
        if (!CheckReal(input, m_prompter, kCaption) || !CheckReal(*m_rows[row].reading, m_prompter, kCaption))
            return false;
        // The reading is dereferenced without a check because CheckReal has just accepted it.
        rows[row] = {RealIn(input), *RealIn(*m_rows[row].reading)};
    }
    return true;
}

// The adjustment is checked before the rows. The fields are rewritten only when every check
// passes, so a failure leaves them as typed.
void CDxCalibBuilder::AddAdjustment()
{
    BuilderRows rows;
    if (!CheckReal(*m_adjustment, m_prompter, kCaption) || !ReadRows(rows))
        return;
    rlx::AddAdjustment(rows, *RealIn(*m_adjustment));
    ShowRows(rows);
}

bool CDxCalibBuilder::Build(SCalibrationChoice& choice)
{
    // Connectivity, decimals and units come from the widgets as they are now, and the rows are
    // filled next.
    SBuilderInput input{Connectivity(), {}, m_decimals->value(), m_units->text().toStdString()};
    if (!ReadRows(input.rows))
        return false;
    // Whatever BuildCalibration refuses is reported against the first row's input field, which
    // gets the focus.
    if (const std::optional<std::string> refusal = BuildCalibration(input, choice))
        return RefuseField(*m_rows.front().input, *refusal, m_prompter, kCaption);
    return true;
}

// m_shaftSpeedInput is true when the calibration has SCCF_TRACE. The magnets field is then
// disabled and its value is taken as 0.
CDxCalibMPH::CDxCalibMPH(const CSensorGeneric& sensor, CPrompter& prompter)
    : CCustomCalibrationPage(QStringLiteral("Use MPH Calibration for this sensor"), prompter), m_sensor(sensor),
      m_shaftSpeedInput((sensor.m_calib.m_flags & SCCF_TRACE) != 0), m_tire(new QLineEdit), m_ratio(new QLineEdit),
      m_mph(new QRadioButton(QStringLiteral("Miles per hour"))),
      m_kph(new QRadioButton(QStringLiteral("Kilometers per hour"))), m_magnets(new QLineEdit(QStringLiteral("1")))
{
    // Settings exist only for a speed table. Without them the fields stay blank, magnets stay at
    // 1, and miles per hour is chosen.
    const std::optional<SMphSettings> settings = MphSettingsOf(sensor.m_calib);
    m_showsTable = settings.has_value();
    // Miles per hour is checked first so that one unit is always chosen; stored settings may
    // switch it to kilometres.
    m_mph->setChecked(true);
    if (settings) {
        m_tire->setText(NumberText(settings->tireCircumference));
        m_ratio->setText(NumberText(settings->rearEndRatio));
        m_magnets->setText(QString::number(settings->magnets));
        m_kph->setChecked(settings->kph);
    }
    m_magnets->setEnabled(!m_shaftSpeedInput);
    auto* units = new QHBoxLayout;
    units->addWidget(m_mph);
    units->addWidget(m_kph);
    Form().addRow(QStringLiteral("Tire Circumference (inches):"), m_tire);
    Form().addRow(QStringLiteral("Rear End Ratio:"), m_ratio);
    Form().addRow(units);
    Form().addRow(QStringLiteral("No. of Magnets:"), m_magnets);
}

bool CDxCalibMPH::Build(SCalibrationChoice& choice)
{
    // Tire, then ratio, then magnets (only without shaft speed) are checked in turn, and the first
    // failure shows its message.
    if (!CheckReal(*m_tire, m_prompter, kCaption) || !CheckReal(*m_ratio, m_prompter, kCaption) ||
        (!m_shaftSpeedInput && !CheckWhole(*m_magnets, kMagnetsRange, m_prompter, kCaption)))
        return false;
    const SMphSettings settings{*RealIn(*m_tire), *RealIn(*m_ratio),
                                m_shaftSpeedInput ? 0 : *WholeIn(*m_magnets, kMagnetsRange), m_kph->isChecked()};
    // MphRefusal runs only after every number has parsed, and its text is shown against the tire
    // field whatever it concerns.
    if (const std::optional<std::string> refusal = MphRefusal(settings, m_shaftSpeedInput))
        return RefuseField(*m_tire, *refusal, m_prompter, kCaption);
    choice = CurrentKind(m_sensor);
    choice.entries = MphTable(settings, m_shaftSpeedInput);
    return true;
}

CDxCalibAdvanced::CDxCalibAdvanced(const CSensorGeneric& sensor, CPrompter& prompter)
    : CCustomCalibrationPage(
          QStringLiteral("Use Advanced settings for this sensor (Consider using Calibration Builder above)"), prompter),
      m_decimals(MakeDecimalsBox(sensor.m_calib.m_decimals)), m_units(new QLineEdit(ToQString(sensor.m_calib.m_units))),
      m_type(new QComboBox), m_analogInput(new QComboBox),
      m_table(new QPlainTextEdit(ToQString(FormatCalibrationTable(sensor.m_calib.m_entries))))
{
    // The digital kinds are offered when the sensor has a redline or lacks an analog type, and
    // Analog when it has an analog type or lacks a redline. So both flags, or neither, give all
    // three kinds; an analog type alone gives only Analog.
    const bool analog = sensor.m_config.m_hasAnalogType;
    const bool digital = sensor.m_config.m_hasRedline;
    if (digital || !analog)
        m_types = {ESensorType::DigitalFrequency, ESensorType::DigitalSwitch};
    if (analog || !digital)
        m_types.push_back(ESensorType::Analog);
    for (const ESensorType type : m_types) {
        m_type->addItem(type == ESensorType::DigitalFrequency ? QStringLiteral("Digital Frequency Sensor")
                        : type == ESensorType::DigitalSwitch  ? QStringLiteral("Digital Switch Sensor")
                                                              : QStringLiteral("Analog Sensor"));
    }
    const std::uint8_t flags = sensor.m_calib.m_flags;
    // Frequency takes precedence over level, and neither flag means Analog. A kind missing from
    // the list selects index 0.
    const ESensorType current = (flags & SCCF_FREQUENCY) != 0 ? ESensorType::DigitalFrequency
                                : (flags & SCCF_LEVEL) != 0   ? ESensorType::DigitalSwitch
                                                              : ESensorType::Analog;
    const auto found = std::find(m_types.begin(), m_types.end(), current);
    m_type->setCurrentIndex(found == m_types.end() ? 0 : static_cast<int>(found - m_types.begin()));

    // The analog list is always filled. It is disabled for a sensor without an analog type, but
    // Build still reads it.
    for (const EConnectivity choice : ConnectivityChoices(true))
        m_analogInput->addItem(QString::fromUtf8(ConnectivityName(choice)));
    const std::span<const EConnectivity> analogChoices = ConnectivityChoices(true);
    const auto analogFound = std::find(analogChoices.begin(), analogChoices.end(), ConnectivityOf(sensor));
    m_analogInput->setCurrentIndex(
        analogFound == analogChoices.end() ? 0 : static_cast<int>(analogFound - analogChoices.begin()));
    m_analogInput->setEnabled(analog);

    Form().addRow(QStringLiteral("Decimal Points:"), m_decimals);
    Form().addRow(QStringLiteral("Units:"), m_units);
    Form().addRow(QStringLiteral("Type of Sensor:"), m_type);
    Form().addRow(QStringLiteral("Analog Input Selector:"), m_analogInput);
    Form().addRow(QStringLiteral("Calibration Table:"), m_table);
}

bool CDxCalibAdvanced::Build(SCalibrationChoice& choice)
{
    std::vector<CS_CALIB_ENTRY> entries;
    // The table text is parsed first. A parse refusal is shown, focus moves to the text, and no
    // other field is looked at.
    if (const std::optional<std::string> refusal = ParseTableText(m_table->toPlainText().toStdString(), entries)) {
        m_prompter.Message(*refusal, kCaption, EIcon::Warning);
        m_table->setFocus();
        return false;
    }
    const ESensorType type = m_types[static_cast<std::size_t>(std::max(m_type->currentIndex(), 0))];
    const EConnectivity analogInput =
        ConnectivityChoices(true)[static_cast<std::size_t>(std::max(m_analogInput->currentIndex(), 0))];
    // The analog input counts only when the chosen type is Analog; the digital types map straight
    // to their connectivity.
    const SCalibrationKind kind = KindOf(type == ESensorType::DigitalFrequency ? EConnectivity::DigitalFrequency
                                         : type == ESensorType::DigitalSwitch  ? EConnectivity::DigitalSwitch
                                                                               : analogInput);
    choice = {kind.flags, kind.analogType, m_decimals->value(), m_units->text().toStdString(), std::move(entries)};
    return true;
}

CDxCalibPropertySheet::CDxCalibPropertySheet(CSensorGeneric& sensor, CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_sensor(sensor), m_pages(new QTabWidget), m_builder(new CDxCalibBuilder(sensor, prompter)),
      m_advanced(new CDxCalibAdvanced(sensor, prompter))
{
    setWindowTitle(QString::fromUtf8(kCaption));
    m_pages->addTab(m_builder, QStringLiteral("Calibration Builder"));
    // The tabs go Builder, MPH, Advanced, and AllPages keeps the same order.
    if (sensor.m_config.m_hasRedline) {
        m_mph = new CDxCalibMPH(sensor, prompter);
        m_pages->addTab(m_mph, QStringLiteral("MPH"));
    }
    m_pages->addTab(m_advanced, QStringLiteral("Advanced"));
    for (CCustomCalibrationPage* page : AllPages()) {
        // Only checking reacts. Unchecking the page in use leaves no page in use, and OK then
        // changes nothing.
        connect(&page->UseBox(), &QCheckBox::toggled, this, [this, page](bool checked) {
            if (checked)
                Use(*page);
        });
    }
    // The page that can show the sensor's calibration starts in use.
    CCustomCalibrationPage* start = m_advanced;
    // MPH takes precedence over the builder when both can show the table.
    if (m_mph != nullptr && m_mph->ShowsTheTable())
        start = m_mph;
    else if (m_builder->ShowsTheTable())
        start = m_builder;
    // Checking fires toggled, which runs Use and clears the other boxes.
    start->UseBox().setChecked(true);
    m_pages->setCurrentWidget(start);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDxCalibPropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

CDxCalibPropertySheet::~CDxCalibPropertySheet() = default;

std::vector<CCustomCalibrationPage*> CDxCalibPropertySheet::AllPages() const
{
    // The MPH page is inserted between the builder and Advanced pages to match the tab order.
    std::vector<CCustomCalibrationPage*> pages{m_builder, m_advanced};
    if (m_mph != nullptr)
        pages.insert(pages.begin() + 1, m_mph);
    return pages;
}

void CDxCalibPropertySheet::Use(CCustomCalibrationPage& used)
{
    for (CCustomCalibrationPage* page : AllPages()) {
        if (page != &used)
            page->UseBox().setChecked(false);
    }
}

void CDxCalibPropertySheet::accept()
{
    // Use keeps at most one box checked through the UI. A page that refuses has its tab shown and
    // the dialog stays open. With no page checked, the dialog closes and the sensor is left as it
    // was.
    for (CCustomCalibrationPage* page : AllPages()) {
        if (!page->UseBox().isChecked())
            continue;
        SCalibrationChoice choice;
        if (!page->Build(choice)) {
            m_pages->setCurrentWidget(page);
            return;
        }
        ApplyCalibrationChoice(m_sensor, choice);
    }
    QDialog::accept();
}

} // namespace rlx::ui
