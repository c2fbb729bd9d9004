#pragma once

#include "channels/display_props.h"
#include "channels/filter_choice.h"
#include "channels/zone_text.h"
#include "config/module_generic.h"
#include "ui/properties/filter_dialog.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QVBoxLayout;

namespace rlx {
class CLgvChannel;
class CLgvConfigurationHolder;
class CLgvLogfile;
class CSensorGeneric;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CColorButton;
class CFilterPictureButton;

// One channel of the logfile as the page edits it: a working copy of its display record and the
// defaults its zone and band fall back to.
struct SChannelRow {
    // Touched only when the page is applied, and only while its logfile is still open.
    CLgvChannel* channel = nullptr;
    SFilteredChannel info;
    CChannelDisplayProps record;
    int defaultZone = 6;
    SBand defaultBand{0, 100};
    // The sensor of a Runlogix input, whose configuration the row's button edits; null for other channels.
    CSensorGeneric* sensor = nullptr;
    std::string calibrationName;
};

// The "All Channels" page: every channel of the logfile with whether it is drawn, its zone and band,
// its colour and its filter, 16 rows at a time. For a Runlogix logfile each input also has its hardware
// configuration and calibration, and the page sends the configuration to the SD card.
class CChPropAll final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kVisibleRows = 16;

    using ColorChooser = std::function<std::optional<QColor>(const QColor& current)>;
    // Asks for a folder, starting at the one given; none when cancelled.
    using FolderChooser = std::function<std::optional<std::string>(const std::string& start)>;
    using FilterChooser =
        std::function<std::optional<SFilterChoice>(const SFilteredChannel& channel, const SFilterChoice& current)>;

    CChPropAll(CLgvLogfile& logfile, CLgvEnvironment& env, const CFilterPresets& presets, QWidget* parent = nullptr);

    // Takes the zone and band edits the user has not left yet; false when one was refused: it says auto
    // now, the user has been told and the page stays open.
    [[nodiscard]] bool TakeEdits();
    // Keeps a changed hardware configuration: the LCD pages edited go into the LCD Module, the configuration
    // onto the end of the logfile, and the user may send it to the SD card. kPropertiesRebuild when the
    // configuration was changed (the logfiles open again with it), else kPropertiesUnchanged.
    [[nodiscard]] int StoreConfiguration(CLgvLogfile* logfile);
    // Stores each channel's record from the page: the largest SetChannelProperties result (0, 1, 2). With
    // the logfile gone meanwhile (null) nothing is stored and the user is told; 0 then.
    [[nodiscard]] int Apply(CLgvLogfile* logfile);
    // The configuration was edited in memory: a sheet cancelled after that has the logfiles opened again.
    [[nodiscard]] bool ConfigurationChanged() const { return m_configChanged; }

    // The colour and filter dialogs; tests answer for the user.
    void SetColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    void SetFilterChooser(FilterChooser chooser) { m_chooseFilter = std::move(chooser); }

    [[nodiscard]] int RowCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const SChannelRow& Row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    // The widgets of a visible row (0 to 15).
    [[nodiscard]] QLabel& NameLabel(int visibleRow) const { return *Widgets(visibleRow).name; }
    [[nodiscard]] QCheckBox& ShowBox(int visibleRow) const { return *Widgets(visibleRow).show; }
    [[nodiscard]] QLineEdit& ZoneEdit(int visibleRow) const { return *Widgets(visibleRow).zone; }
    [[nodiscard]] QLineEdit& BandEdit(int visibleRow) const { return *Widgets(visibleRow).band; }
    [[nodiscard]] QLabel& DefaultZoneLabel(int visibleRow) const { return *Widgets(visibleRow).defaultZone; }
    [[nodiscard]] QLabel& DefaultBandLabel(int visibleRow) const { return *Widgets(visibleRow).defaultBand; }
    [[nodiscard]] CColorButton& ColorButton(int visibleRow) const { return *Widgets(visibleRow).color; }
    [[nodiscard]] QCheckBox& FilterBox(int visibleRow) const { return *Widgets(visibleRow).filterOn; }
    [[nodiscard]] CFilterPictureButton& FilterButton(int visibleRow) const { return *Widgets(visibleRow).filter; }
    [[nodiscard]] QPushButton& ConfigButton(int visibleRow) const { return *Widgets(visibleRow).config; }
    [[nodiscard]] QLabel& CalibrationLabel(int visibleRow) const { return *Widgets(visibleRow).calibration; }
    // Null for a logfile without a hardware configuration.
    [[nodiscard]] QPushButton* FactoryResetButton() const { return m_factoryReset; }
    [[nodiscard]] QPushButton* ConfigureLcdButton() const { return m_configureLcd; }
    [[nodiscard]] QPushButton* SendConfigurationButton() const { return m_sendConfiguration; }
    // Where the card's file goes when the card's folder can not take it; tests answer for the user.
    void SetCardFolderChooser(FolderChooser chooser) { m_chooseCardFolder = std::move(chooser); }
    [[nodiscard]] QScrollBar& ScrollBar() const { return *m_scrollBar; }
    [[nodiscard]] QPushButton& AllInOneToggle() const { return *m_allInOne; }

private:
    struct SRowWidgets {
        QLabel* name = nullptr;
        QCheckBox* show = nullptr;
        QLineEdit* zone = nullptr;
        QLabel* defaultZone = nullptr;
        QLineEdit* band = nullptr;
        QLabel* defaultBand = nullptr;
        CColorButton* color = nullptr;
        QCheckBox* filterOn = nullptr;
        CFilterPictureButton* filter = nullptr;
        QPushButton* config = nullptr;
        QLabel* calibration = nullptr;
    };

    void MakeRows(CLgvLogfile& logfile);
    void MakeTable(QGridLayout& grid);
    void MakeRowWidgets(QGridLayout& grid, int visibleRow);
    [[nodiscard]] const SRowWidgets& Widgets(int visibleRow) const
    {
        return m_widgets[static_cast<std::size_t>(visibleRow)];
    }
    // The working copy a visible row shows; null below the last channel.
    [[nodiscard]] SChannelRow* RowAt(int visibleRow);

    // Fills the visible rows from the working copies, from the channel in the top row on.
    void ShowRows();
    void ShowRow(int visibleRow);
    // Take the zone and band edits into the working copies; a text that is neither auto nor a valid number
    // becomes auto, and the user is told. False then.
    bool StoreZone(int visibleRow);
    bool StoreBand(int visibleRow);
    // Sets the edit to auto and tells why; false.
    bool RefuseAsAuto(QLineEdit& edit, std::string_view refusal);
    void OnScrolled(int topRow);
    void ChooseColor(int visibleRow);
    void ChooseFilter(int visibleRow);
    void ShowAllInOneColumns(bool shown);
    void MakeHardwareButtons(QVBoxLayout& layout);
    [[nodiscard]] std::string CalibrationNameOf(const CSensorGeneric& sensor) const;
    // The names the channels will have: a renamed sensor's channel is named anew when its logfile opens.
    [[nodiscard]] std::vector<std::string> ChannelNames() const;
    void EditConfiguration(int visibleRow);
    void ConfigureLcd();
    // False after the message when another program changed or replaced the logfile since the page opened.
    [[nodiscard]] bool IsLogfileUnchanged() const;
    // The LCD pages edited so far go into the LCD Module.
    void TakeLcdPages(CLgvConfigurationHolder& holder);
    void SendConfiguration(bool factoryReset);

    CLgvEnvironment& m_env;
    const CFilterPresets& m_presets;
    std::vector<SChannelRow> m_rows;
    std::vector<SRowWidgets> m_widgets;
    // The headings of the zone and band columns, which the ALL-IN-ONE toggle shows.
    QLabel* m_zoneHeading = nullptr;
    QLabel* m_bandHeading = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QPushButton* m_allInOne = nullptr;
    int m_topRow = 1;
    ColorChooser m_chooseColor;
    FilterChooser m_chooseFilter;
    // The logfile whose configuration the hardware buttons edit and send, while the page is open.
    CLgvLogfile& m_logfile;
    // The logfile's file as the page found it: a configuration is appended only to the file it was read from.
    struct SFileState {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const SFileState&) const = default;
    };
    [[nodiscard]] static SFileState FileStateOf(const CLgvLogfile& logfile);
    SFileState m_fileState;
    CLgvConfigurationHolder* m_holder;
    bool m_configChanged = false;
    // "Configure LCD" edits a copy of the LCD Module's pages, which OK of the sheet puts into the module.
    std::optional<std::vector<CLCDPage>> m_lcdPages;
    QPushButton* m_factoryReset = nullptr;
    QPushButton* m_configureLcd = nullptr;
    QPushButton* m_sendConfiguration = nullptr;
    FolderChooser m_chooseCardFolder;
};

} // namespace rlx::ui
