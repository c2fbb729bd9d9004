/*
 * Shows every channel of the logfile as a working-copy row and lets the user edit the rows through
 * 16 reused widget rows. The scroll bar moves the 1-based m_topRow, and RowAt maps each visible
 * row to a channel's copy through it. Clicks and finished edits change only those copies, and
 * Apply later copies the page-owned fields into records read fresh from each channel and stores
 * them. With a configuration holder, the Config, LCD and SD-card buttons edit the hardware
 * configuration in memory. StoreConfiguration writes that configuration only while the file still
 * matches the size and time noted when the page opened.
 */
#include "ui/properties/ch_prop_all.h"

#include "channels/channel.h"
#include "config/lcd_pages.h"
#include "config/runlogix_configuration.h"
#include "config/sensor_generic.h"
#include "config/sensor_library.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/row_paging.h"
#include "formats/runlogix/config_file.h"
#include "logfile/doc_link.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "ui/config/lcd_dialog.h"
#include "ui/config/runlogix_config.h"
#include "ui/graph/graph_style.h"
#include "ui/properties/color_button.h"
#include "ui/properties/filter_picture.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

namespace {

// Caption of the zone and band refusals and of the null-logfile message in Apply.
constexpr const char* kCaption = "CChPropAll";
// The number of custom colour slots, each of which is set to white before the dialog opens.
constexpr int kCustomColors = 16;

// Columns of the table.
enum EColumn : int {
    kNameColumn,
    kShowColumn,
    kZoneColumn,
    kDefaultZoneColumn,
    kBandColumn,
    kDefaultBandColumn,
    kColorColumn,
    kFilterOnColumn,
    kFilterColumn,
    kConfigColumn,
    kCalibrationColumn,
    kScrollColumn,
};

constexpr const char* kShowAllInOne = "ALL-IN-ONE View Preferences - SHOW >>";
constexpr const char* kHideAllInOne = "ALL-IN-ONE View Preferences - HIDE <<";

// Packs the colour as 0xRRGGBB and drops alpha: red 255, green 128, blue 0 gives 0xFF8000.
std::uint32_t FromQColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) << 16 | static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue());
}

std::optional<QColor> ChooseColorWithDialog(QWidget* parent, const QColor& current)
{
    for (int i = 0; i < kCustomColors; ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    const QColor chosen = QColorDialog::getColor(current, parent, QStringLiteral("Color"));
    // A cancelled dialog gives an invalid colour, which becomes nullopt so that ChooseColor leaves
    // the record as it is.
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

// The three filter fields that the filter dialog edits; ChooseFilter writes the same three back.
SFilterChoice FilterOf(const CChannelDisplayProps& record)
{
    return {record.filter, record.filterdisable, record.filterparm};
}

// The zone and band the channel falls back to when its record leaves them on auto: the sensor's own for a
// Runlogix input, zone 6 and the whole zone height otherwise.
void ApplySensorDefaults(SChannelRow& row, const CLgvChannel& channel, const CSensorPlacementSource* sensors)
{
    // With no placement source or no placement for this channel, the row keeps SChannelRow's 6 and
    // {0, 100}.
    const std::optional<SSensorPlacement> placement = sensors ? sensors->FindSensorPlacement(channel) : std::nullopt;
    if (!placement)
        return;
    // Each field is taken only when positive. The band is taken only when its top is positive:
    // bottom 0 and top 50 give {0, 50}.
    if (placement->defzone > 0)
        row.defaultZone = placement->defzone;
    if (placement->defsubzonetop > 0)
        row.defaultBand = {placement->defsubzonebottom, placement->defsubzonetop};
}

} // namespace

CChPropAll::CChPropAll(CLgvLogfile& logfile, CLgvEnvironment& env, const CFilterPresets& presets, QWidget* parent)
    : QWidget(parent), m_env(env), m_presets(presets),
      m_chooseColor([this](const QColor& current) { return ChooseColorWithDialog(this, current); }),
      m_chooseFilter([this](const SFilteredChannel& channel, const SFilterChoice& current) {
          return CFilterDialog::Choose(channel, current, m_presets, m_env.prompter, this);
      }),
      m_logfile(logfile), m_fileState(FileStateOf(logfile)), m_holder(logfile.GetConfigurationHolder()),
      m_chooseCardFolder([this](const std::string& start) -> std::optional<std::string> {
          const QString chosen =
              QFileDialog::getExistingDirectory(this, QStringLiteral("Send Configuration to"), ToQString(start));
          return chosen.isEmpty() ? std::nullopt : std::optional(chosen.toStdString());
      })
{
    // Rows come before the table because MakeTable sizes the scroll range from RowCount. m_holder
    // is already set by the initialiser list.
    MakeRows(logfile);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    MakeTable(*grid);
    layout->addLayout(grid);
    m_allInOne = new QPushButton(QString::fromUtf8(kShowAllInOne));
    m_allInOne->setCheckable(true);
    connect(m_allInOne, &QPushButton::toggled, this, &CChPropAll::ShowAllInOneColumns);
    auto* toggleRow = new QHBoxLayout;
    toggleRow->addWidget(m_allInOne);
    toggleRow->addStretch();
    layout->addLayout(toggleRow);
    // Without a holder the three hardware button pointers stay null.
    if (m_holder != nullptr)
        MakeHardwareButtons(*layout);
    layout->addStretch();
    // Nothing fills the rows before this call, because toggled is not emitted while the button is
    // built. The call also hides the zone and band columns at first.
    ShowAllInOneColumns(false);
}

void CChPropAll::MakeHardwareButtons(QVBoxLayout& layout)
{
    m_factoryReset = new QPushButton(QStringLiteral("Factory Reset"));
    m_configureLcd = new QPushButton(QStringLiteral("Configure LCD Module"));
    m_sendConfiguration = new QPushButton(QStringLiteral("Send Configuration to Runlogix (via SD Card)"));
    // Factory Reset and Send share SendConfiguration, and the flag picks the path.
    connect(m_factoryReset, &QPushButton::clicked, this, [this] { SendConfiguration(true); });
    connect(m_configureLcd, &QPushButton::clicked, this, &CChPropAll::ConfigureLcd);
    connect(m_sendConfiguration, &QPushButton::clicked, this, [this] { SendConfiguration(false); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_factoryReset);
    row->addWidget(m_configureLcd);
    row->addWidget(m_sendConfiguration);
    row->addStretch();
    layout.addLayout(row);
}

// Builds one working copy per channel, in the logfile's order, from the stored display properties.
// The sensor is looked up by channel name, so only a holder's configuration can give a row a
// Config button.
void CChPropAll::MakeRows(CLgvLogfile& logfile)
{
    const CSensorPlacementSource* sensors = logfile.GetSensorPlacement();
    for (const auto& channel : logfile.GetChannels()) {
        SChannelRow row;
        row.channel = channel.get();
        row.info = {channel->GetName(), channel->GetSampleType(), channel->IsContinuous(), channel->IsFrequency()};
        GetChannelProperties(row.record, channel.get(), m_env);
        ApplySensorDefaults(row, *channel, sensors);
        if (m_holder != nullptr)
            row.sensor = m_holder->Configuration().FindSensorByName(channel->GetName());
        if (row.sensor != nullptr)
            row.calibrationName = CalibrationNameOf(*row.sensor);
        m_rows.push_back(std::move(row));
    }
}

void CChPropAll::MakeTable(QGridLayout& grid)
{
    const auto heading = [&grid](const char* text, int column, int span = 1) {
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setAlignment(Qt::AlignCenter);
        grid.addWidget(label, 0, column, 1, span);
        return label;
    };
    heading("Channel", kNameColumn)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading("Show?", kShowColumn);
    m_zoneHeading = heading("Zone/(Auto)", kZoneColumn, 2);
    m_bandHeading = heading("Subzone%/(Auto)", kBandColumn, 2);
    heading("Color", kColorColumn);
    heading("Filter?", kFilterOnColumn);
    heading("Filter", kFilterColumn);
    if (m_holder != nullptr) {
        heading("Config", kConfigColumn);
        heading("Calibration", kCalibrationColumn)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int visibleRow = 0; visibleRow < kVisibleRows; ++visibleRow)
        MakeRowWidgets(grid, visibleRow);

    m_scrollBar = new QScrollBar(Qt::Vertical);
    grid.addWidget(m_scrollBar, 1, kScrollColumn, kVisibleRows, 1);
    // When RowScrollRange gives none, the bar is pinned at 1 and disabled. m_topRow then stays at
    // its initial 1.
    const std::optional<SRowScrollRange> range = RowScrollRange(RowCount(), kVisibleRows);
    m_scrollBar->setRange(range ? range->first : 1, range ? range->last : 1);
    m_scrollBar->setSingleStep(1);
    // A page click moves the top row by a whole screen of 16.
    m_scrollBar->setPageStep(kVisibleRows);
    m_scrollBar->setEnabled(range.has_value());
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CChPropAll::OnScrolled);
}

void CChPropAll::MakeRowWidgets(QGridLayout& grid, int visibleRow)
{
    SRowWidgets widgets;
    widgets.name = new QLabel;
    widgets.show = new QCheckBox;
    widgets.zone = new QLineEdit;
    widgets.defaultZone = new QLabel;
    widgets.band = new QLineEdit;
    widgets.defaultBand = new QLabel;
    widgets.color = new CColorButton;
    widgets.filterOn = new QCheckBox;
    widgets.filter = new CFilterPictureButton;
    widgets.config = new QPushButton(QStringLiteral("Config..."));
    widgets.calibration = new QLabel;
    widgets.zone->setMaximumWidth(48);
    widgets.band->setMaximumWidth(64);
    widgets.filter->setFixedSize(48, 30);

    // Grid row 0 holds the headings, so visible row 0 sits in grid row 1.
    const int gridRow = visibleRow + 1;
    grid.addWidget(widgets.name, gridRow, kNameColumn);
    grid.addWidget(widgets.show, gridRow, kShowColumn, Qt::AlignCenter);
    grid.addWidget(widgets.zone, gridRow, kZoneColumn);
    grid.addWidget(widgets.defaultZone, gridRow, kDefaultZoneColumn);
    grid.addWidget(widgets.band, gridRow, kBandColumn);
    grid.addWidget(widgets.defaultBand, gridRow, kDefaultBandColumn);
    grid.addWidget(widgets.color, gridRow, kColorColumn);
    grid.addWidget(widgets.filterOn, gridRow, kFilterOnColumn, Qt::AlignCenter);
    grid.addWidget(widgets.filter, gridRow, kFilterColumn);
    grid.addWidget(widgets.config, gridRow, kConfigColumn);
    grid.addWidget(widgets.calibration, gridRow, kCalibrationColumn);

    // Handlers capture the visible row, not a channel, and resolve it through RowAt at click time,
    // so after scrolling the same widgets act on other channels. clicked is not emitted by
    // setChecked, so refilling rows in ShowRow writes nothing back.
    connect(widgets.show, &QCheckBox::clicked, this, [this, visibleRow](bool checked) {
        if (SChannelRow* row = RowAt(visibleRow))
            row->record.drawenable = checked;
    });
    connect(widgets.filterOn, &QCheckBox::clicked, this, [this, visibleRow](bool checked) {
        if (SChannelRow* row = RowAt(visibleRow))
            row->record.filterdisable = !checked;
    });
    // editingFinished fires on Return or when focus leaves; TakeEdits catches an edit still being
    // typed in.
    connect(widgets.zone, &QLineEdit::editingFinished, this, [this, visibleRow] { StoreZone(visibleRow); });
    connect(widgets.band, &QLineEdit::editingFinished, this, [this, visibleRow] { StoreBand(visibleRow); });
    connect(widgets.color, &QAbstractButton::clicked, this, [this, visibleRow] { ChooseColor(visibleRow); });
    connect(widgets.filter, &QAbstractButton::clicked, this, [this, visibleRow] { ChooseFilter(visibleRow); });
    connect(widgets.config, &QAbstractButton::clicked, this, [this, visibleRow] { EditConfiguration(visibleRow); });
    m_widgets.push_back(widgets);
}

SChannelRow* CChPropAll::RowAt(int visibleRow)
{
    // m_topRow is 1-based: top row 5 and visible row 2 give index 6, the seventh channel. An index
    // past the last channel gives null.
    const int index = m_topRow - 1 + visibleRow;
    return index < RowCount() ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

void CChPropAll::ShowRows()
{
    for (int visibleRow = 0; visibleRow < kVisibleRows; ++visibleRow)
        ShowRow(visibleRow);
}

void CChPropAll::ShowRow(int visibleRow)
{
    const SRowWidgets& widgets = Widgets(visibleRow);
    const SChannelRow* row = RowAt(visibleRow);
    const bool allInOne = m_allInOne->isChecked();
    // A row with no channel hides all its widgets and keeps its old texts.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{widgets.name, widgets.show, widgets.color, widgets.filterOn, widgets.filter})
        widget->setVisible(row != nullptr);
    // The zone and band widgets show only while the ALL-IN-ONE toggle is checked.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{widgets.zone, widgets.defaultZone, widgets.band, widgets.defaultBand})
        widget->setVisible(row != nullptr && allInOne);
    // Config and Calibration show only for Runlogix inputs, meaning rows with a sensor.
    for (QWidget* widget : std::initializer_list<QWidget*>{widgets.config, widgets.calibration})
        widget->setVisible(row != nullptr && row->sensor != nullptr);
    if (row == nullptr)
        return;
    const CChannelDisplayProps& record = row->record;
    widgets.name->setText(ToQString(row->sensor != nullptr ? row->sensor->DisplayName() : row->info.name));
    widgets.calibration->setText(ToQString(row->calibrationName));
    widgets.show->setChecked(record.drawenable);
    widgets.zone->setText(ToQString(ZoneText(record.zone)));
    widgets.defaultZone->setText(ToQString(DefaultZoneText(row->defaultZone)));
    widgets.band->setText(ToQString(BandText({record.subzonebottom, record.subzonetop})));
    widgets.defaultBand->setText(ToQString(DefaultBandText(row->defaultBand)));
    // The swatch shows the colour for the current background; ChooseColor writes to the matching
    // field.
    widgets.color->SetColor(ToQColor(TraceColor(record, m_env.switches.blackBackground != 0)));
    widgets.filterOn->setChecked(!record.filterdisable);
    widgets.filter->ShowFilter(record.filter, m_presets.MatchWeight(record.filter, record.filterparm));
}

bool CChPropAll::TakeEdits()
{
    bool taken = true;
    for (int visibleRow = 0; visibleRow < kVisibleRows; ++visibleRow) {
        // The call comes before && so that it runs for every row even after an earlier refusal.
        // With taken first, short-circuiting would skip the rest.
        taken = StoreZone(visibleRow) && taken;
        taken = StoreBand(visibleRow) && taken;
    }
    return taken;
}

bool CChPropAll::StoreZone(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    // A visible row with no channel has nothing to store and counts as taken.
    if (row == nullptr)
        return true;
    QLineEdit& edit = *Widgets(visibleRow).zone;
    const std::optional<int> zone = ParseZoneText(edit.text().toStdString());
    // A refused text stores 0, and the edit is reset to kAutoText below.
    row->record.zone = zone.value_or(0);
    return zone || RefuseAsAuto(edit, kZoneRefusal);
}

bool CChPropAll::StoreBand(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr)
        return true;
    QLineEdit& edit = *Widgets(visibleRow).band;
    const std::optional<SBand> band = ParseBandText(edit.text().toStdString());
    // A refused band stores a default SBand in both fields.
    const SBand stored = band.value_or(SBand{});
    row->record.subzonebottom = stored.bottom;
    row->record.subzonetop = stored.top;
    return band || RefuseAsAuto(edit, kSubzoneRefusal);
}

bool CChPropAll::RefuseAsAuto(QLineEdit& edit, std::string_view refusal)
{
    // The edit says auto before the message takes the focus, so that leaving the edit again finds it valid.
    edit.setText(ToQString(kAutoText));
    m_env.prompter.Message(refusal, kCaption, EIcon::Warning);
    return false;
}

void CChPropAll::OnScrolled(int topRow)
{
    (void)TakeEdits();
    // ClampTopRow keeps the requested top row within what RowCount and 16 visible rows allow.
    m_topRow = ClampTopRow(topRow, RowCount(), kVisibleRows);
    ShowRows();
}

void CChPropAll::ChooseColor(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr)
        return;
    const bool blackBackground = m_env.switches.blackBackground != 0;
    // The dialog starts from the colour now shown, which depends on the black-background switch.
    const std::optional<QColor> chosen = m_chooseColor(ToQColor(TraceColor(row->record, blackBackground)));
    if (!chosen)
        return;
    (blackBackground ? row->record.colorifblackbackground : row->record.color) = FromQColor(*chosen);
    ShowRow(visibleRow);
}

void CChPropAll::ChooseFilter(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr)
        return;
    // The dialog gets the channel's sample details and its current filter; a cancel leaves the
    // record alone.
    const std::optional<SFilterChoice> chosen = m_chooseFilter(row->info, FilterOf(row->record));
    if (!chosen)
        return;
    row->record.filter = chosen->filter;
    row->record.filterdisable = chosen->filterdisable;
    row->record.filterparm = chosen->filterparm;
    ShowRow(visibleRow);
}

void CChPropAll::ShowAllInOneColumns(bool shown)
{
    // Besides the text and headings, ShowRows makes each row's zone and band widgets follow the
    // new state.
    m_allInOne->setText(QString::fromUtf8(shown ? kHideAllInOne : kShowAllInOne));
    m_zoneHeading->setVisible(shown);
    m_bandHeading->setVisible(shown);
    ShowRows();
}

std::string CChPropAll::CalibrationNameOf(const CSensorGeneric& sensor) const
{
    // The sensor library for the sensor's kind is loaded on every call, so a name refreshed after
    // editing reflects the new configuration.
    const std::vector<CSensorLibraryEntry> library = LoadSensorLibrary(m_env.settings, sensor.m_config.Kind());
    const CSensorLibraryEntry* entry = PreselectedEntry(library, sensor);
    return entry != nullptr ? entry->m_name : "First Opportunity";
}

// Names are in row order, and a sensor's display name takes the place of its channel's name.
std::vector<std::string> CChPropAll::ChannelNames() const
{
    std::vector<std::string> names;
    for (const SChannelRow& row : m_rows)
        names.push_back(row.sensor != nullptr ? row.sensor->DisplayName() : row.info.name);
    return names;
}

void CChPropAll::EditConfiguration(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr || row->sensor == nullptr)
        return;
    // A row has a sensor only when m_holder was non-null in MakeRows, so m_holder can be
    // dereferenced here. The sheet runs modally on the holder's configuration.
    CRunlogixConfig sheet({m_holder->Configuration(), *row->sensor, ChannelNames(), m_env}, this);
    (void)sheet.exec();
    const SConfigOutcome outcome = sheet.Outcome();
    // Stays true once set; a later unchanged sheet does not clear it.
    m_configChanged = m_configChanged || outcome.changed;
    // A placement from the sheet overwrites the record's own zone and band, not the defaults shown
    // beside them.
    if (const std::optional<SSensorPlacement>& placement = outcome.placement) {
        row->record.zone = placement->defzone;
        row->record.subzonetop = placement->defsubzonetop;
        row->record.subzonebottom = placement->defsubzonebottom;
    }
    // Refreshed after every sheet, whether or not it reported a change.
    row->calibrationName = CalibrationNameOf(*row->sensor);
    ShowRow(visibleRow);
}

void CChPropAll::ConfigureLcd()
{
    // Reachable only with a holder, because the button exists only then.
    CModuleGeneric* module = m_holder->Configuration().LcdModule();
    // The first edit starts from the module's pages, or none without an LCD module. Later edits
    // continue from the kept copy until TakeLcdPages moves it out.
    std::vector<CLCDPage> pages = m_lcdPages.value_or(module != nullptr ? module->m_pages : std::vector<CLCDPage>{});
    // A cancelled dialog changes neither the kept pages nor m_configChanged.
    if (!CConfigLCDDialog::Edit(m_logfile, pages, m_env, this))
        return;
    m_lcdPages = std::move(pages);
    m_configChanged = true;
}

void CChPropAll::TakeLcdPages(CLgvConfigurationHolder& holder)
{
    CModuleGeneric* module = holder.Configuration().LcdModule();
    if (module != nullptr && m_lcdPages)
        SetLcdPages(*module, *std::exchange(m_lcdPages, std::nullopt));
}

void CChPropAll::SendConfiguration(bool factoryReset)
{
    const CSystemClock clock;
    if (factoryReset) {
        (void)SendFactoryResetToSdCard(&m_logfile, m_env.settings, m_env.prompter, clock, m_chooseCardFolder);
        return;
    }
    // What goes to the card is the configuration as edited so far, the LCD pages included.
    TakeLcdPages(*m_holder);
    (void)SendConfigurationToSdCard(&m_logfile, false, m_env.settings, m_env.prompter, clock, m_chooseCardFolder);
}

CChPropAll::SFileState CChPropAll::FileStateOf(const CLgvLogfile& logfile)
{
    // With no document or no file, the state is the default one: size -1 and a null time.
    const QFileInfo file(logfile.GetDocument() != nullptr ? ToQString(logfile.GetDocument()->GetPath()) : QString());
    if (!file.exists())
        return {};
    return {file.size(), file.lastModified()};
}

bool CChPropAll::IsLogfileUnchanged() const
{
    // A file missing both at opening and now gives equal default states; the size check refuses
    // that case.
    if (FileStateOf(m_logfile) == m_fileState && m_fileState.size >= 0)
        return true;
    m_env.prompter.Message("The logfile was changed by another program while its channel properties were open.\n"
                           "The configuration changes were not written to it.\n\n"
                           "Open the logfile again and make the changes once more.",
                           "All Channel", EIcon::Error);
    return false;
}

int CChPropAll::StoreConfiguration(CLgvLogfile* logfile)
{
    CLgvConfigurationHolder* holder = logfile != nullptr ? logfile->GetConfigurationHolder() : nullptr;
    // Nothing is stored unless the hardware configuration was edited and the logfile still has a
    // holder.
    if (!m_configChanged || holder == nullptr)
        return kPropertiesUnchanged;
    // The pages go in first so that the stored configuration includes them.
    TakeLcdPages(*holder);
    // The question comes only after a successful store, and its default answer is No.
    if (IsLogfileUnchanged() && holder->StoreConfiguration() &&
        m_env.prompter.Ask("Send configuration changes to Runlogix?", "All Channel", EButtons::YesNo, EAnswer::No) ==
            EAnswer::Yes)
        (void)SendConfigurationToSdCard(logfile, false, m_env.settings, m_env.prompter, CSystemClock(),
                                        m_chooseCardFolder);
    // Opened again, the logfile shows the configuration it holds now: the one stored, or the old one.
    return kPropertiesRebuild;
}

// The result is the largest SetChannelProperties value over all rows, starting from
// kPropertiesUnchanged.
int CChPropAll::Apply(CLgvLogfile* logfile)
{
    if (logfile == nullptr) {
        m_env.prompter.Message("Internal Program Error. pLogfile NULL during CChPropAll::OnOK", kCaption, EIcon::Error);
        return kPropertiesUnchanged;
    }
    int result = kPropertiesUnchanged;
    for (const SChannelRow& row : m_rows) {
        CChannelDisplayProps record;
        // Fields the page does not edit come from the channel's stored record, not from the copy
        // made when the page opened.
        GetChannelProperties(record, row.channel, m_env);
        // Style and width stay as stored; the page owns the rest.
        record.zone = row.record.zone;
        record.subzonetop = row.record.subzonetop;
        record.subzonebottom = row.record.subzonebottom;
        record.drawenable = row.record.drawenable;
        record.color = row.record.color;
        record.colorifblackbackground = row.record.colorifblackbackground;
        record.filter = row.record.filter;
        record.filterdisable = row.record.filterdisable;
        record.filterparm = row.record.filterparm;
        result = std::max(result, SetChannelProperties(record, *row.channel, m_env));
        // A sensor renamed in its configuration also gets the record stored under its display
        // name, which its channel will carry.
        if (row.sensor != nullptr && row.sensor->DisplayName() != row.channel->GetName())
            (void)StoreChannelPropertiesAs(record, *row.channel, row.sensor->DisplayName(), m_env);
    }
    return result;
}

} // namespace rlx::ui
