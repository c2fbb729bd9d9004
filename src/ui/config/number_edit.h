#pragma once

#include <QString>

#include <optional>

class QLineEdit;

namespace rlx {
class CPrompter;
struct SWholeNumberRange;
} // namespace rlx

namespace rlx::ui {

// The configuration pages' number fields: a real number shown as "%g" prints it, and the checks that
// keep a page open, with the field selected, until what was typed is a number.

[[nodiscard]] QString NumberText(double value);
[[nodiscard]] std::optional<double> RealIn(const QLineEdit& edit);
[[nodiscard]] std::optional<int> WholeIn(const QLineEdit& edit, SWholeNumberRange range);

// False after the message, with the field focused, when the field holds no real number.
[[nodiscard]] bool CheckReal(QLineEdit& edit, CPrompter& prompter, const char* caption);
// The same for a whole number within range, with the range message.
[[nodiscard]] bool CheckWhole(QLineEdit& edit, SWholeNumberRange range, CPrompter& prompter, const char* caption);
// Shows refusal and focuses the field; false.
bool RefuseField(QLineEdit& edit, std::string_view refusal, CPrompter& prompter, const char* caption);

} // namespace rlx::ui
