#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// "Run Description": a few words a racer gives a downloaded run, which go into its logfile's name.
class CRunDescriptionDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CRunDescriptionDialog(CPrompter& prompter, QWidget* parent = nullptr);

    [[nodiscard]] QString Description() const;

    // A description that can not go into a file name is refused with a message; the dialog stays open.
    void accept() override;

private:
    CPrompter& m_prompter;
    QLineEdit* m_description;
};

// Asks for a run's description: the text typed (possibly empty) on OK, none on Cancel.
[[nodiscard]] std::optional<std::string> AskRunDescription(CPrompter& prompter, QWidget* parent);

} // namespace rlx::ui
