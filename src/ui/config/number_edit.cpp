/*
 * Formats and parses the configuration pages' number fields. A field that fails to parse gets a
 * warning and is left focused with its text selected, and the call returns false so that a page's
 * Check can end with it.
 */
#include "ui/config/number_edit.h"

#include "core/misc_settings.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <QLineEdit>

namespace rlx::ui {

QString NumberText(double value)
{
    return QString::fromStdString(Sprintf("%g", value));
}

std::optional<double> RealIn(const QLineEdit& edit)
{
    return ParseRealNumber(edit.text().toStdString());
}

std::optional<int> WholeIn(const QLineEdit& edit, SWholeNumberRange range)
{
    return ParseWholeNumber(edit.text().toStdString(), range.min, range.max);
}

bool CheckReal(QLineEdit& edit, CPrompter& prompter, const char* caption)
{
    // The || short-circuits, so the warning appears only when parsing fails, and RefuseField's
    // false becomes the result.
    return RealIn(edit).has_value() || RefuseField(edit, "Please enter a number.", prompter, caption);
}

bool CheckWhole(QLineEdit& edit, SWholeNumberRange range, CPrompter& prompter, const char* caption)
{
    return WholeIn(edit, range).has_value() || RefuseField(edit, WholeNumberRangeText(range), prompter, caption);
}

bool RefuseField(QLineEdit& edit, std::string_view refusal, CPrompter& prompter, const char* caption)
{
    prompter.Message(refusal, caption, EIcon::Warning);
    edit.setFocus();
    edit.selectAll();
    return false;
}

} // namespace rlx::ui
