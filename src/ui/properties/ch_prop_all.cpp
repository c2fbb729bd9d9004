#include "ui/properties/ch_prop_all.h"

#include "channels/channel.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/row_paging.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"
#include "ui/graph/graph_style.h"
#include "ui/properties/color_button.h"
#include "ui/properties/filter_picture.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

namespace {

constexpr const char* kCaption = "CChPropAll";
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
    kScrollColumn,
};

constexpr const char* kShowAllInOne = "ALL-IN-ONE View Preferences - SHOW >>";
constexpr const char* kHideAllInOne = "ALL-IN-ONE View Preferences - HIDE <<";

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
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

SFilterChoice FilterOf(const CChannelDisplayProps& record)
{
    return {record.filter, record.filterdisable, record.filterparm};
}

// The zone and band the channel falls back to when its record leaves them on auto: the sensor's own for a
// Runlogix input, zone 6 and the whole zone height otherwise.
void ApplySensorDefaults(SChannelRow& row, const CLgvChannel& channel, const CSensorPlacementSource* sensors)
{
    const std::optional<SSensorPlacement> placement = sensors ? sensors->FindSensorPlacement(channel) : std::nullopt;
    if (!placement)
        return;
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
      })
{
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
    layout->addStretch();
    ShowAllInOneColumns(false);
}

void CChPropAll::MakeRows(CLgvLogfile& logfile)
{
    const CSensorPlacementSource* sensors = logfile.GetSensorPlacement();
    for (const auto& channel : logfile.GetChannels()) {
        SChannelRow row;
        row.channel = channel.get();
        row.info = {channel->GetName(), channel->GetSampleType(), channel->IsContinuous(), channel->IsFrequency()};
        GetChannelProperties(row.record, channel.get(), m_env);
        ApplySensorDefaults(row, *channel, sensors);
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
    // The hardware configuration of Runlogix inputs comes in further columns here.
    for (int visibleRow = 0; visibleRow < kVisibleRows; ++visibleRow)
        MakeRowWidgets(grid, visibleRow);

    m_scrollBar = new QScrollBar(Qt::Vertical);
    grid.addWidget(m_scrollBar, 1, kScrollColumn, kVisibleRows, 1);
    const std::optional<SRowScrollRange> range = RowScrollRange(RowCount(), kVisibleRows);
    m_scrollBar->setRange(range ? range->first : 1, range ? range->last : 1);
    m_scrollBar->setSingleStep(1);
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
    widgets.zone->setMaximumWidth(48);
    widgets.band->setMaximumWidth(64);
    widgets.filter->setFixedSize(48, 30);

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

    connect(widgets.show, &QCheckBox::clicked, this, [this, visibleRow](bool checked) {
        if (SChannelRow* row = RowAt(visibleRow))
            row->record.drawenable = checked;
    });
    connect(widgets.filterOn, &QCheckBox::clicked, this, [this, visibleRow](bool checked) {
        if (SChannelRow* row = RowAt(visibleRow))
            row->record.filterdisable = !checked;
    });
    connect(widgets.zone, &QLineEdit::editingFinished, this, [this, visibleRow] { StoreZone(visibleRow); });
    connect(widgets.band, &QLineEdit::editingFinished, this, [this, visibleRow] { StoreBand(visibleRow); });
    connect(widgets.color, &QAbstractButton::clicked, this, [this, visibleRow] { ChooseColor(visibleRow); });
    connect(widgets.filter, &QAbstractButton::clicked, this, [this, visibleRow] { ChooseFilter(visibleRow); });
    m_widgets.push_back(widgets);
}

SChannelRow* CChPropAll::RowAt(int visibleRow)
{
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
    for (QWidget* widget :
         std::initializer_list<QWidget*>{widgets.name, widgets.show, widgets.color, widgets.filterOn, widgets.filter})
        widget->setVisible(row != nullptr);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{widgets.zone, widgets.defaultZone, widgets.band, widgets.defaultBand})
        widget->setVisible(row != nullptr && allInOne);
    if (row == nullptr)
        return;
    const CChannelDisplayProps& record = row->record;
    widgets.name->setText(ToQString(row->info.name));
    widgets.show->setChecked(record.drawenable);
    widgets.zone->setText(ToQString(ZoneText(record.zone)));
    widgets.defaultZone->setText(ToQString(DefaultZoneText(row->defaultZone)));
    widgets.band->setText(ToQString(BandText({record.subzonebottom, record.subzonetop})));
    widgets.defaultBand->setText(ToQString(DefaultBandText(row->defaultBand)));
    widgets.color->SetColor(ToQColor(TraceColor(record, m_env.switches.blackBackground != 0)));
    widgets.filterOn->setChecked(!record.filterdisable);
    widgets.filter->ShowFilter(record.filter, m_presets.MatchWeight(record.filter, record.filterparm));
}

bool CChPropAll::TakeEdits()
{
    bool taken = true;
    for (int visibleRow = 0; visibleRow < kVisibleRows; ++visibleRow) {
        taken = StoreZone(visibleRow) && taken;
        taken = StoreBand(visibleRow) && taken;
    }
    return taken;
}

bool CChPropAll::StoreZone(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr)
        return true;
    QLineEdit& edit = *Widgets(visibleRow).zone;
    const std::optional<int> zone = ParseZoneText(edit.text().toStdString());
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
    m_topRow = ClampTopRow(topRow, RowCount(), kVisibleRows);
    ShowRows();
}

void CChPropAll::ChooseColor(int visibleRow)
{
    SChannelRow* row = RowAt(visibleRow);
    if (row == nullptr)
        return;
    const bool blackBackground = m_env.switches.blackBackground != 0;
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
    m_allInOne->setText(QString::fromUtf8(shown ? kHideAllInOne : kShowAllInOne));
    m_zoneHeading->setVisible(shown);
    m_bandHeading->setVisible(shown);
    ShowRows();
}

int CChPropAll::Apply(CLgvLogfile* logfile)
{
    if (logfile == nullptr) {
        m_env.prompter.Message("Internal Program Error. pLogfile NULL during CChPropAll::OnOK", kCaption, EIcon::Error);
        return kPropertiesUnchanged;
    }
    int result = kPropertiesUnchanged;
    for (const SChannelRow& row : m_rows) {
        CChannelDisplayProps record;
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
    }
    return result;
}

} // namespace rlx::ui
