/*
 * Builds the input widgets of the legacy calibration pages and reads them back into thinking-area
 * fields. Free helpers make one widget from a stored value and convert its state back, clamping
 * stored values into the widget's range so an out-of-range byte still shows. CSensorRow puts one
 * sensor on a grid row: its label, record box and name, plus a library list and a custom button
 * when it has a calibration. It also keeps a custom calibration next to the list. CEngineFields
 * lays out engine type, strokes, cylinders and redline on consecutive rows.
 */
#include "ui/comm/calibration_widgets.h"

#include "ui/comm/custom_calibration_dialog.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace rlx::ui {

namespace {

// The magnet list holds entries for 1 to 4 magnets; a stored count maps to index count minus one.
constexpr int kMostMagnets = 4;
// The cylinder list holds entries for 1 to 16 cylinders, indexed the same way.
constexpr int kMostCylinders = 16;
// Range of the redline spin box. Load clamps a stored redline into it, so for example 0 shows as
// 10.
constexpr int kLowestRedline = 10;
constexpr int kHighestRedline = 15000;
// Strokes: 2 selects the engine's second RPM table, shown as a four-stroke engine.
constexpr std::uint8_t kFourStrokeValue = 2;
// Any strokes value other than kFourStrokeValue shows as 2 Stroke, and saving 2 Stroke writes this
// value.
constexpr std::uint8_t kTwoStrokeValue = 4;

} // namespace

QCheckBox* RecordBox(QWidget* parent)
{
    return new QCheckBox(QStringLiteral("Record?"), parent);
}

QComboBox* MagnetsList(std::uint8_t magnets, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->addItem(QStringLiteral("1 Magnet"));
    for (int i = 2; i <= kMostMagnets; ++i)
        list->addItem(QStringLiteral("%1 Magnets").arg(i));
    // magnets promotes to int, so a stored 0 gives -1 and clamps to index 0, "1 Magnet"; a stored
    // 9 clamps to index 3, "4 Magnets".
    list->setCurrentIndex(std::clamp(magnets - 1, 0, kMostMagnets - 1));
    return list;
}

std::uint8_t Magnets(const QComboBox* list)
{
    // Inverse of MagnetsList: index 0 means one magnet.
    return static_cast<std::uint8_t>(list->currentIndex() + 1);
}

QComboBox* SenseList(const char* setText, const char* clearText, bool set, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->addItem(QString::fromLatin1(setText));
    list->addItem(QString::fromLatin1(clearText));
    // Index 0 holds the set wording and index 1 the clear wording; SenseSet reads the state back
    // the same way.
    list->setCurrentIndex(set ? 0 : 1);
    return list;
}

bool SenseSet(const QComboBox* list)
{
    return list->currentIndex() == 0;
}

QLineEdit* NameBox(const TThinkingName& name, int width, QWidget* parent)
{
    // The text is cut to width characters as well as capped, so a longer stored name shows
    // truncated and Name returns the truncated text.
    auto* box = new QLineEdit(ToQString(ShownName(name)).left(width), parent);
    box->setMaxLength(width);
    return box;
}

TThinkingName Name(const QLineEdit* box)
{
    return MakeThinkingName(box->text().toStdString());
}

QSpinBox* NumberBox(int value, int lowest, int highest, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    box->setValue(std::clamp(value, lowest, highest));
    return box;
}

CSensorRow::CSensorRow(QGridLayout& grid, int row, const QString& label, int nameWidth,
                       std::span<const SLegacySensor> sensors, int customDecimals, QWidget* parent)
    : QObject(parent), m_sensors(sensors), m_customDecimals(customDecimals), m_parent(parent)
{
    m_record = RecordBox(parent);
    // The name box starts empty; Load fills it.
    m_name = NameBox({}, nameWidth, parent);
    grid.addWidget(new QLabel(label, parent), row, 0);
    grid.addWidget(m_record, row, 1);
    grid.addWidget(m_name, row, 2);
    // A row without calibration stops here with m_sensor null, which Load and ShowsLibraryEntry
    // check; its custom button is never created.
    if (customDecimals == kNoCalibration)
        return;
    m_sensor = new QComboBox(parent);
    for (const SLegacySensor& sensor : sensors)
        m_sensor->addItem(ToQString(sensor.name));
    auto* custom = new QToolButton(parent);
    custom->setText(QStringLiteral("..."));
    custom->setToolTip(QStringLiteral("Custom Sensor Calibration"));
    connect(custom, &QToolButton::clicked, this, &CSensorRow::EditCustom);
    // Column 3 is left empty: the list goes in column 4 and the custom button in column 5.
    grid.addWidget(m_sensor, row, 4);
    grid.addWidget(custom, row, 5);
}

void CSensorRow::Load(bool recorded, const TThinkingName& name, const SLegacyCalibration& record)
{
    m_record->setChecked(recorded);
    m_name->setText(ToQString(ShownName(name)).left(m_name->maxLength()));
    // The record is kept as the custom calibration whether or not a library entry matches it.
    // Record can then return it when the list shows the custom entry or nothing.
    m_custom = record;
    if (m_sensor)
        ShowSensorOf(record);
}

bool CSensorRow::Recorded() const
{
    return m_record->isChecked();
}

TThinkingName CSensorRow::Name() const
{
    return rlx::ui::Name(m_name);
}

SLegacyCalibration CSensorRow::Record() const
{
    // Returns the chosen library entry's record. On the custom entry, with no entry shown, or with
    // no list, it returns the kept custom record.
    return ShowsLibraryEntry() ? m_sensors[static_cast<std::size_t>(m_sensor->currentIndex())].record : m_custom;
}

bool CSensorRow::ShowsLibraryEntry() const
{
    if (!m_sensor || m_sensor->currentIndex() < 0)
        return false;
    // The value of CustomSensor is compared with the list index, so the entry at that index counts
    // as custom, not as a library entry.
    return CustomSensor(m_sensors) != static_cast<std::size_t>(m_sensor->currentIndex());
}

void CSensorRow::ShowSensorOf(const SLegacyCalibration& record)
{
    const std::optional<std::size_t> shown = SensorShownFor(m_sensors, record);
    // When no entry matches the record, the list shows no selection (index -1), and Record falls
    // back to m_custom.
    m_sensor->setCurrentIndex(shown ? static_cast<int>(*shown) : -1);
}

void CSensorRow::EditCustom()
{
    // A library entry chosen is where the custom calibration starts.
    if (ShowsLibraryEntry())
        m_custom = Record();
    CCusCal dialog(m_custom, m_customDecimals, m_parent);
    // Cancel leaves the list as it was, so a library entry that was shown stays the row's record.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_custom = dialog.Record();
    // The list then shows whichever entry matches the edited record, or none.
    ShowSensorOf(m_custom);
}

CEngineFields::CEngineFields(QGridLayout& grid, int row, const QString& cylindersLabel, QWidget* parent)
{
    m_type = new QComboBox(parent);
    m_type->addItems({QStringLiteral("Piston"), QStringLiteral("Rotary")});
    m_strokes = new QComboBox(parent);
    m_strokes->addItems({QStringLiteral("4 Stroke"), QStringLiteral("2 Stroke")});
    m_cylinders = new QComboBox(parent);
    m_cylinders->addItem(QStringLiteral("1 Cylinder"));
    for (int i = 2; i <= kMostCylinders; ++i)
        m_cylinders->addItem(QStringLiteral("%1 Cylinders").arg(i));
    m_redline = NumberBox(0, kLowestRedline, kHighestRedline, parent);
    // Each pair goes on its own row from row onward: the label in column 0 and its field in column
    // 1.
    const std::pair<QString, QWidget*> fields[] = {{QStringLiteral("Engine Type"), m_type},
                                                   {QStringLiteral("Strokes"), m_strokes},
                                                   {cylindersLabel, m_cylinders},
                                                   {QStringLiteral("Redline"), m_redline}};
    for (const auto& [label, field] : fields) {
        grid.addWidget(new QLabel(label, parent), row, 0);
        grid.addWidget(field, row++, 1);
    }
}

void CEngineFields::Load(const SThinkingArea& area)
{
    // engineType indexes Piston (0) or Rotary (1); any larger value shows as Rotary.
    m_type->setCurrentIndex(std::clamp<int>(area.engineType, 0, m_type->count() - 1));
    m_strokes->setCurrentIndex(area.strokes == kFourStrokeValue ? 0 : 1);
    // cylinders is a byte promoted to int, so 0 clamps to "1 Cylinder" and 20 to "16 Cylinders".
    m_cylinders->setCurrentIndex(std::clamp(area.cylinders - 1, 0, kMostCylinders - 1));
    m_redline->setValue(std::clamp<int>(area.redline, kLowestRedline, kHighestRedline));
}

void CEngineFields::Save(SThinkingArea& area) const
{
    // SaveEngine writes strokes and cylinders; Save adds engine type and redline.
    SaveEngine(area);
    area.engineType = static_cast<std::uint8_t>(m_type->currentIndex());
    area.redline = static_cast<std::uint16_t>(m_redline->value());
}

void CEngineFields::SaveEngine(SThinkingArea& area) const
{
    area.strokes = m_strokes->currentIndex() == 0 ? kFourStrokeValue : kTwoStrokeValue;
    // Index 0 is one cylinder, so the index plus one is the count.
    area.cylinders = static_cast<std::uint8_t>(m_cylinders->currentIndex() + 1);
}

} // namespace rlx::ui
