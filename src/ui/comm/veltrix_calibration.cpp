/*
 * Builds the Veltrix Calibration window, which edits a thinking area through five tab pages. The
 * Veltrix sensor list is loaded from the settings once and shared with the three pages that take
 * it. Each page loads from the area as it is added. OK has every page save, in tab order, into a
 * copy of the area, then writes that copy back.
 */
#include "ui/comm/veltrix_calibration.h"

#include "core/environment.h"
#include "ui/comm/veltrix_engine_page.h"
#include "ui/comm/veltrix_input_pages.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rlx::ui {

CSelCalVeltrix::CSelCalVeltrix(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent)
    : QDialog(parent), m_area(area), m_sensors(LoadLegacySensors(env.settings, ELogfileType::Veltrix))
{
    setWindowTitle(QStringLiteral("Veltrix Calibration"));
    auto* tabs = new QTabWidget(this);
    const std::pair<QString, CCalibrationPage*> pages[] = {
        {QStringLiteral("Engine+Misc Info"), new CSelCalVeltrix01(env.prompter, tabs)},
        {QStringLiteral("Speed+Flow Info"), new CSelCalVeltrix2(m_sensors, tabs)},
        {QStringLiteral("Switch+Brake Info"), new CSelCalVeltrix3(tabs)},
        {QStringLiteral(" Analog Info - Pg.1"), new CSelCalVeltrix4(m_sensors, tabs)},
        {QStringLiteral("Analog Info - Pg.2"), new CSelCalVeltrix5(m_sensors, tabs)},
    };
    for (const auto& [title, page] : pages) {
        tabs->addTab(page, title);
        // Pages are loaded in tab order, each straight from the area.
        page->Load(area);
        m_pages.push_back(page);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelCalVeltrix::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelCalVeltrix::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void CSelCalVeltrix::accept()
{
    // Edits go into a copy, so the caller's area changes in one assignment after every page has
    // saved.
    SThinkingArea edited = m_area;
    for (CCalibrationPage* page : m_pages)
        page->Save(edited);
    m_area = edited;
    QDialog::accept();
}

} // namespace rlx::ui
