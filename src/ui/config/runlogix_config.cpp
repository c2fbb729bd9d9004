/*
 * Builds the three pages of a Runlogix channel's property sheet and the tab dialog that runs them.
 * Each page copies the sensor held in SSensorPageContext into its widgets when it is constructed.
 * The sheet calls Check on a page before the user may leave its tab, and on OK it calls Check on
 * every page before calling Apply on any, so nothing is written unless all fields parse. Readings
 * are turned back into raw levels by RawAfterValueEdit, which gets both the value first shown and
 * the typed one. Outcome compares the sensor with copies taken when the sheet opened.
 */
#include "ui/config/runlogix_config.h"

#include "channels/channel.h"
#include "config/calibration_conversion.h"
#include "config/module_generic.h"
#include "config/runlogix_configuration.h"
#include "config/sensor_edits.h"
#include "config/sensor_generic.h"
#include "core/environment.h"
#include "core/misc_settings.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/prompter.h"
#include "ui/config/calibration_sheet.h"
#include "ui/config/number_edit.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {
namespace {

constexpr const char* kCaption = "ConfigDialog";
// Force and Ride 0 are stored as uint16, and this range is that type's full span, so the casts in
// CDxAdvanced::Apply cannot truncate.
constexpr SWholeNumberRange kCountRange{0, 65535};
// Checked only when the sensor has a module.
constexpr SWholeNumberRange kModuleIdRange{1, 99};

// The boxes of "Lights + Record", row by row: what lights up (or records), and the bit of each box as the
// reading means it, at or ABOVE and at or BELOW the warn level.
struct SLightRow {
    const char* what;
    int warnLevel;
    std::uint16_t aboveBit;
    std::uint16_t belowBit;
};
// Six rows of two boxes give the twelve boxes of CDxLightsRecord::kBoxCount. Rows 0 and 1 share
// their label and differ only in warn level.
constexpr std::array<SLightRow, 6> kLightRows{{
    {"Record Automatically if...", 1, kOptionRecordAboveWarn1, kOptionRecordBelowWarn1},
    {"Record Automatically if...", 2, kOptionRecordAboveWarn2, kOptionRecordBelowWarn2},
    {"LCD YELLOW light illuminated if...", 1, kOptionLcdYellowAboveWarn1, kOptionLcdYellowBelowWarn1},
    {"LCD RED light illuminated if...", 2, kOptionLcdRedAboveWarn2, kOptionLcdRedBelowWarn2},
    {"MAIN \"L1\" light illuminated if...", 1, kOptionMainL1AboveWarn1, kOptionMainL1BelowWarn1},
    {"MAIN \"L2\" light illuminated if...", 2, kOptionMainL2AboveWarn2, kOptionMainL2BelowWarn2},
}};

// Maps an option bit to a slot in m_boxes: row*2 for the ABOVE bit and row*2+1 for the BELOW bit.
// For example, kOptionLcdYellowBelowWarn1 in row 2 gives 5. A bit found in no row falls back to
// slot 0.
std::size_t BoxIndex(std::uint16_t boxBit)
{
    for (std::size_t row = 0; row < kLightRows.size(); ++row) {
        if (kLightRows[row].aboveBit == boxBit)
            return row * 2;
        if (kLightRows[row].belowBit == boxBit)
            return row * 2 + 1;
    }
    return 0;
}

// The field starts with NumberText's "%g" text, which CDxAdvanced::Apply compares against to tell
// whether the rate was edited.
QLineEdit* NumberEdit(double value)
{
    return new QLineEdit(NumberText(value));
}

QLineEdit* WholeEdit(int value)
{
    return new QLineEdit(QString::number(value));
}

} // namespace

// ---- Basic Settings ----------------------------------------------------------------------------------

CConfigDialog::CConfigDialog(SSensorPageContext& context)
    : CSensorPage(context), m_editCustom([this](CSensorGeneric& sensor) {
          // This is the default custom-calibration editor. The modal sheet edits the sensor
          // directly and its result code is ignored.
          CDxCalibPropertySheet sheet(sensor, m_context.env.prompter, this);
          (void)sheet.exec();
      }),
      m_name(new QLineEdit(ToQString(context.sensor.DisplayName()))),
      m_position(new QLabel(ToQString(InputPositionName(context.sensor.m_sensorId)))),
      m_enabled(new QCheckBox(QStringLiteral("Enable Channel"))), m_type(new QComboBox),
      m_custom(new QPushButton(QStringLiteral("Custom...")))
{
    // The library is loaded for the sensor's kind before FillTypeList, which fills the combo from
    // it.
    const CSensorGeneric& sensor = context.sensor;
    m_library = LoadSensorLibrary(context.env.settings, sensor.m_config.Kind());
    m_enabled->setChecked((sensor.m_config.m_optionBits & kOptionEnabled) != 0);
    FillTypeList();
    connect(m_custom, &QPushButton::clicked, this, &CConfigDialog::EditCustomCalibration);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Channel Name:"), m_name);
    form->addRow(QStringLiteral("Input Position:"), m_position);
    form->addRow(m_enabled);
    auto* type = new QHBoxLayout;
    type->addWidget(m_type, 1);
    type->addWidget(m_custom);
    form->addRow(QStringLiteral("Type of Sensor:"), type);
    // The redline row exists only for sensors with a redline. m_shownRedline keeps the reading
    // shown, so Apply can pass it to RawAfterValueEdit along with the edited value.
    if (sensor.m_config.m_hasRedline) {
        m_shownRedline = ValueOfLevel(sensor.m_calib, sensor.m_config.m_redlineRaw);
        m_redline = NumberEdit(m_shownRedline);
        form->addRow(QStringLiteral("Redline:"), m_redline);
    }
    // The divide box is built only when CanDivideRpmBy4 accepts the sensor; otherwise m_divide
    // stays null.
    if (CanDivideRpmBy4(sensor)) {
        m_divide = new QCheckBox(QStringLiteral("Divide RPM Input by 4 (for high frequency input)"));
        m_divide->setChecked((sensor.m_config.m_optionBits & kOptionDivideRpmBy4) != 0);
        auto* highSpeed = new QGroupBox(QStringLiteral("High Speed"));
        (new QVBoxLayout(highSpeed))->addWidget(m_divide);
        form->addRow(highSpeed);
    }
}

// Rebuilds the combo, keeping in m_offered the entries it lists, index for index, so a combo index
// maps straight to an entry. If the preselected entry is not offered, the index is -1. An empty
// list disables the combo. m_shownEntry is reset here as well, so after a custom edit the list
// follows the sensor's new calibration.
void CConfigDialog::FillTypeList()
{
    const CSensorGeneric& sensor = m_context.sensor;
    m_offered.clear();
    m_type->clear();
    for (const CSensorLibraryEntry& entry : m_library) {
        if (!IsOffered(entry, sensor))
            continue;
        m_offered.push_back(&entry);
        m_type->addItem(ToQString(entry.m_name));
    }
    m_shownEntry = PreselectedEntry(m_library, sensor);
    const auto shown = std::find(m_offered.begin(), m_offered.end(), m_shownEntry);
    m_type->setCurrentIndex(shown == m_offered.end() ? -1 : static_cast<int>(shown - m_offered.begin()));
    m_type->setEnabled(!m_offered.empty());
}

// Relies on m_offered matching the combo's items. An index of -1, meaning nothing is selected,
// gives null.
const CSensorLibraryEntry* CConfigDialog::ChosenEntry() const
{
    const int index = m_type->currentIndex();
    return index < 0 ? nullptr : m_offered[static_cast<std::size_t>(index)];
}

// Applies an entry only when the user picked a different, non-custom one, so m_placement stays
// unset until a real library choice is made. The entry then becomes the shown one, so a second
// call does nothing.
void CConfigDialog::ApplyChosenEntry()
{
    const CSensorLibraryEntry* chosen = ChosenEntry();
    if (chosen == nullptr || chosen == m_shownEntry || chosen->IsCustom())
        return;
    m_placement = ApplyLibraryEntry(m_context.sensor, *chosen);
    m_shownEntry = chosen;
}

// The current choice is applied first so the custom sheet starts from it. Afterwards the list and
// the redline text are rebuilt from the sensor, whose calibration the sheet may have changed.
// m_shownRedline is refreshed too, so Apply compares against the redline as now shown.
void CConfigDialog::EditCustomCalibration()
{
    ApplyChosenEntry();
    m_editCustom(m_context.sensor);
    FillTypeList();
    if (m_redline != nullptr) {
        const CS_CONFIG& config = m_context.sensor.m_config;
        m_shownRedline = ValueOfLevel(m_context.sensor.m_calib, config.m_redlineRaw);
        m_redline->setText(NumberText(m_shownRedline));
    }
}

// The typed name goes to ChannelNameRefusal together with the logfile's names and the sensor's
// current name. If a redline field exists, it must then hold a real number.
bool CConfigDialog::Check()
{
    const std::optional<std::string> refusal =
        ChannelNameRefusal(m_context.channelNames, m_context.sensor.DisplayName(), m_name->text().toStdString());
    if (refusal)
        return RefuseField(*m_name, *refusal, m_context.env.prompter, kCaption);
    return m_redline == nullptr || CheckReal(*m_redline, m_context.env.prompter, kCaption);
}

// Runs only after every page's Check has passed, so dereferencing RealIn here is valid. The entry
// is applied before the redline, so RawAfterValueEdit sees the calibration the entry set.
void CConfigDialog::Apply()
{
    CSensorGeneric& sensor = m_context.sensor;
    CS_CONFIG& config = sensor.m_config;
    sensor.m_calib.m_name = m_name->text().toStdString();
    config.m_optionBits = WithBox(config.m_optionBits, kOptionEnabled, false, m_enabled->isChecked());
    ApplyChosenEntry();
    // The divide bit is written from its box only in the redline branch. Without a redline field,
    // the redline raw is set to 0 and the divide bit is cleared.
    if (m_redline != nullptr) {
        config.m_redlineRaw = RawAfterValueEdit(sensor.m_calib, config.m_redlineRaw, m_shownRedline,
                                                static_cast<float>(*RealIn(*m_redline)));
        config.m_optionBits =
            WithBox(config.m_optionBits, kOptionDivideRpmBy4, false, m_divide != nullptr && m_divide->isChecked());
    } else {
        config.m_redlineRaw = 0;
        config.m_optionBits = WithBox(config.m_optionBits, kOptionDivideRpmBy4, false, false);
    }
}

// ---- Lights + Record ---------------------------------------------------------------------------------

CDxLightsRecord::CDxLightsRecord(SSensorPageContext& context)
    : CSensorPage(context), m_shownWarn1(ValueOfLevel(context.sensor.m_calib, context.sensor.m_config.m_warnLevel1Raw)),
      m_shownWarn2(ValueOfLevel(context.sensor.m_calib, context.sensor.m_config.m_warnLevel2Raw))
{
    // The shown warn readings, computed in the initializer from the raw levels, are kept so that
    // Apply can hand RawAfterValueEdit both the shown and the typed value.
    m_warn1 = NumberEdit(m_shownWarn1);
    m_warn2 = NumberEdit(m_shownWarn2);
    auto* levels = new QFormLayout;
    levels->addRow(QStringLiteral("Warn Level 1:"), m_warn1);
    levels->addRow(QStringLiteral("Warn Level 2:"), m_warn2);

    const CS_CONFIG& config = context.sensor.m_config;
    // For an inverted sensor, IsBoxChecked and WithBox are given inverted, so each box reflects
    // the bit as the reading means it rather than as stored.
    const bool inverted = context.sensor.IsInverted();
    auto* grid = new QGridLayout;
    for (std::size_t row = 0; row < kLightRows.size(); ++row) {
        const SLightRow& light = kLightRows[row];
        const int gridRow = static_cast<int>(row);
        grid->addWidget(new QLabel(QString::fromUtf8(light.what)), gridRow, 0);
        // Each box is stored at its bit's BoxIndex so that Box(bit) finds it again. A label reads,
        // for example, "reading at or ABOVE Warn Level 2".
        const auto makeBox = [&](std::uint16_t bit, const char* side, int column) {
            auto* box = new QCheckBox(
                QStringLiteral("reading at or %1 Warn Level %2").arg(QString::fromUtf8(side)).arg(light.warnLevel));
            box->setChecked(IsBoxChecked(config.m_optionBits, bit, inverted));
            grid->addWidget(box, gridRow, column);
            m_boxes[BoxIndex(bit)] = box;
        };
        makeBox(light.aboveBit, "ABOVE", 1);
        makeBox(light.belowBit, "BELOW", 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(levels);
    layout->addLayout(grid);
    layout->addStretch();
}

// Any bit outside kLightRows maps to index 0 and returns the first box.
QCheckBox& CDxLightsRecord::Box(std::uint16_t boxBit) const
{
    return *m_boxes[BoxIndex(boxBit)];
}

// Level 2 is checked only after level 1 parsed, so at most one warning appears.
bool CDxLightsRecord::Check()
{
    CPrompter& prompter = m_context.env.prompter;
    return CheckReal(*m_warn1, prompter, kCaption) && CheckReal(*m_warn2, prompter, kCaption);
}

// Both warn levels are rewritten against the readings first shown. Then all twelve bits are
// rewritten from their boxes, using the same inversion as the constructor.
void CDxLightsRecord::Apply()
{
    CSensorGeneric& sensor = m_context.sensor;
    CS_CONFIG& config = sensor.m_config;
    config.m_warnLevel1Raw =
        RawAfterValueEdit(sensor.m_calib, config.m_warnLevel1Raw, m_shownWarn1, static_cast<float>(*RealIn(*m_warn1)));
    config.m_warnLevel2Raw =
        RawAfterValueEdit(sensor.m_calib, config.m_warnLevel2Raw, m_shownWarn2, static_cast<float>(*RealIn(*m_warn2)));
    const bool inverted = sensor.IsInverted();
    for (const SLightRow& light : kLightRows) {
        for (const std::uint16_t bit : {light.aboveBit, light.belowBit})
            config.m_optionBits = WithBox(config.m_optionBits, bit, inverted, Box(bit).isChecked());
    }
}

// ---- Advanced Settings -------------------------------------------------------------------------------

CDxAdvanced::CDxAdvanced(SSensorPageContext& context)
    : CSensorPage(context), m_id(new QLabel(QString::number(context.sensor.m_config.m_channelId))),
      m_rate(NumberEdit(SamplesPerSecondOf(context.sensor.m_config.m_msPerSample))), m_rateNote(new QLabel),
      m_force(WholeEdit(context.sensor.m_config.m_forceFlushCount)),
      m_rideZero(WholeEdit(context.sensor.m_config.m_rideZeroCount)), m_moduleId(new QLineEdit),
      m_moduleType(new QLabel), m_firmware(new QLabel),
      m_inventory(new QPlainTextEdit(ToQString(context.configuration.ModuleInventoryText())))
{
    // Without a module, the module labels stay empty and the ID field is disabled. Check and Apply
    // then skip the module ID.
    const CModuleGeneric* module = context.sensor.m_module;
    if (module != nullptr) {
        m_moduleId->setText(QString::number(module->m_moduleId));
        m_moduleType->setText(QString::fromUtf8(ModuleTypeName(module->m_moduleType)));
        m_firmware->setText(QString::number(module->m_firmwareVersion));
    }
    m_moduleId->setEnabled(module != nullptr);
    m_inventory->setReadOnly(true);
    // The note is filled once here and then each time editing of the rate field finishes.
    ShowRateNote();
    connect(m_rate, &QLineEdit::editingFinished, this, &CDxAdvanced::ShowRateNote);

    auto* warning = new QLabel(QStringLiteral(
        "WARNING: Special care must be taken before changing any of these settings.  Please consult the Runlogix "
        "documentation before making any changes."));
    warning->setWordWrap(true);
    auto* rate = new QHBoxLayout;
    rate->addWidget(m_rate);
    rate->addWidget(m_rateNote);
    auto* form = new QFormLayout(this);
    form->addRow(warning);
    form->addRow(QStringLiteral("ID#:"), m_id);
    form->addRow(QStringLiteral("Samples/Second:"), rate);
    form->addRow(QStringLiteral("Force:"), m_force);
    form->addRow(QStringLiteral("Ride 0:"), m_rideZero);
    form->addRow(QStringLiteral("Module ID:"), m_moduleId);
    form->addRow(QStringLiteral("Module Type:"), m_moduleType);
    form->addRow(QStringLiteral("Firmware:"), m_firmware);
    form->addRow(QStringLiteral("Overall Module Inventory:"), m_inventory);
}

// The note is blank when the text is not a number or MsPerSampleForRate gives no interval for it.
// Otherwise it shows the note for the interval that rate maps to.
void CDxAdvanced::ShowRateNote()
{
    const std::optional<double> rate = RealIn(*m_rate);
    const std::optional<std::uint16_t> ms = rate ? MsPerSampleForRate(*rate) : std::nullopt;
    m_rateNote->setText(ms ? ToQString(MsPerSampleNote(*ms)) : QString());
}

// Stops at the first refusal, in order: rate, Force, Ride 0, then the module ID if there is a
// module.
bool CDxAdvanced::Check()
{
    CPrompter& prompter = m_context.env.prompter;
    const std::optional<double> rate = RealIn(*m_rate);
    if (!rate || !MsPerSampleForRate(*rate))
        return RefuseField(*m_rate, kRateRefusal, prompter, kCaption);
    return CheckWhole(*m_force, kCountRange, prompter, kCaption) &&
           CheckWhole(*m_rideZero, kCountRange, prompter, kCaption) &&
           (m_context.sensor.m_module == nullptr || CheckWhole(*m_moduleId, kModuleIdRange, prompter, kCaption));
}

void CDxAdvanced::Apply()
{
    CS_CONFIG& config = m_context.sensor.m_config;
    // Check has already ensured that both optionals hold values.
    const std::uint16_t ms = *MsPerSampleForRate(*RealIn(*m_rate));
    // A rate shown rounded ("333.333") and left alone keeps its interval.
    if (NumberText(SamplesPerSecondOf(config.m_msPerSample)) != m_rate->text().trimmed())
        config.m_msPerSample = ms;
    config.m_forceFlushCount = static_cast<std::uint16_t>(*WholeIn(*m_force, kCountRange));
    config.m_rideZeroCount = static_cast<std::uint16_t>(*WholeIn(*m_rideZero, kCountRange));
    if (CModuleGeneric* module = m_context.sensor.m_module)
        module->m_moduleId = *WholeIn(*m_moduleId, kModuleIdRange);
}

// ---- The sheet ---------------------------------------------------------------------------------------

CRunlogixConfig::CRunlogixConfig(SSensorPageContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_originalConfig(m_context.sensor.m_config),
      m_originalCalib(m_context.sensor.m_calib),
      m_originalModuleId(m_context.sensor.m_module ? m_context.sensor.m_module->m_moduleId : 0),
      m_pages(new QTabWidget), m_basic(new CConfigDialog(m_context)), m_lights(new CDxLightsRecord(m_context)),
      m_advanced(new CDxAdvanced(m_context))
{
    // The initializers depend on the header's member order. m_context is moved in first, then the
    // original config, calibration and module ID are copied before any page exists. The pages keep
    // a reference to m_context.
    setWindowTitle(ToQString(m_context.sensor.DisplayName()));
    m_pages->addTab(m_basic, QStringLiteral("Basic Settings"));
    m_pages->addTab(m_lights, QStringLiteral("Lights + Record"));
    m_pages->addTab(m_advanced, QStringLiteral("Advanced Settings"));
    // Tab switches go through OnPageChanged, which can send the user back to the tab they left.
    connect(m_pages, &QTabWidget::currentChanged, this, &CRunlogixConfig::OnPageChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK goes to the overridden accept, which validates first. Cancel goes straight to
    // QDialog::reject, so nothing is written beyond what the Custom button already changed.
    connect(buttons, &QDialogButtonBox::accepted, this, &CRunlogixConfig::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
}

CRunlogixConfig::~CRunlogixConfig() = default;

std::optional<SSensorPageContext> CRunlogixConfig::FindSensor(CLgvLogfile& logfile, const std::string& channelName,
                                                              CLgvEnvironment& env)
{
    // A logfile without a configuration holder and a name with no sensor both end in the same
    // error message and no context.
    CLgvConfigurationHolder* holder = logfile.GetConfigurationHolder();
    CSensorGeneric* sensor = holder ? holder->Configuration().FindSensorByName(channelName) : nullptr;
    if (sensor == nullptr) {
        env.prompter.Message("Internal software problem.  Channel not provided.  Contact Kestronix Systems", kCaption,
                             EIcon::Error);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& channel : logfile.GetChannels())
        names.push_back(channel->GetName());
    return SSensorPageContext{holder->Configuration(), *sensor, std::move(names), env};
}

std::optional<SConfigOutcome> CRunlogixConfig::Edit(CLgvLogfile& logfile, const std::string& channelName,
                                                    CLgvEnvironment& env, QWidget* parent)
{
    // The exec result is ignored. Outcome is returned after OK and Cancel alike, because a
    // cancelled sheet may still have changed the sensor.
    std::optional<SSensorPageContext> context = FindSensor(logfile, channelName, env);
    if (!context)
        return std::nullopt;
    CRunlogixConfig sheet(std::move(*context), parent);
    (void)sheet.exec();
    return sheet.Outcome();
}

std::vector<CSensorPage*> CRunlogixConfig::AllPages() const
{
    return {m_basic, m_lights, m_advanced};
}

// m_currentPage records the page being left, because by the time currentChanged fires the tab
// widget already shows the new one. On refusal, setCurrentIndex switches back and emits
// currentChanged again with index equal to m_currentPage, and the early return ends that second
// call.
void CRunlogixConfig::OnPageChanged(int index)
{
    if (index == m_currentPage)
        return;
    if (!AllPages()[static_cast<std::size_t>(m_currentPage)]->Check()) {
        m_pages->setCurrentIndex(m_currentPage);
        return;
    }
    m_currentPage = index;
}

// changed is true if the config, the calibration or the module ID differs from the copies made at
// construction. placement is set only if Basic Settings applied a library entry.
SConfigOutcome CRunlogixConfig::Outcome() const
{
    const CSensorGeneric& sensor = m_context.sensor;
    const bool changed = sensor.m_config != m_originalConfig || sensor.m_calib != m_originalCalib ||
                         (sensor.m_module != nullptr && sensor.m_module->m_moduleId != m_originalModuleId);
    return {changed, m_basic->Placement()};
}

// Every page is checked before any is applied, so a refusal on a later page means no page's Apply
// has run. The failing page is brought to the front and the dialog stays open.
void CRunlogixConfig::accept()
{
    for (CSensorPage* page : AllPages()) {
        if (!page->Check()) {
            m_pages->setCurrentWidget(page);
            return;
        }
    }
    for (CSensorPage* page : AllPages())
        page->Apply();
    QDialog::accept();
}

} // namespace rlx::ui
