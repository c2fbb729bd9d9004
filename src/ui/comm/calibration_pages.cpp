/*
 * Picks the calibration dialog for the thinking area's logfile kind and runs it modally on the
 * area. A schema for which ConfigurationSchema gives no kind counts as Runlogix, which has no
 * legacy calibration pages, so the function returns at once.
 */
#include "ui/comm/calibration_pages.h"

#include "ui/comm/chronova_calibration.h"
#include "ui/comm/veltrix_calibration.h"

#include <memory>

namespace rlx::ui {

void EditCalibration(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent)
{
    std::unique_ptr<QDialog> pages;
    switch (ConfigurationSchema(area.schema).value_or(ELogfileType::Runlogix)) {
    case ELogfileType::Veltrix:
        pages = std::make_unique<CSelCalVeltrix>(area, env, parent);
        break;
    case ELogfileType::DragPro:
        pages = std::make_unique<CSelCalDragPro>(area, env, parent);
        break;
    case ELogfileType::Drag:
        pages = std::make_unique<CSelCalDrag>(area, env, parent);
        break;
    case ELogfileType::Standard:
        pages = std::make_unique<CSelCalStandard>(area, env, parent);
        break;
    case ELogfileType::Runlogix:
        return;
    }
    pages->exec();
}

} // namespace rlx::ui
