#pragma once

#include "platform/prompter.h"

#include <iosfwd>

namespace rlx {

// The command line's prompter: every message is one "caption: text" report on the error stream;
// a question takes its default answer, or Yes/Ok when the user said so up front (--yes).
class CConsolePrompter final : public CPrompter {
public:
    CConsolePrompter(std::ostream& err, bool answerYes, bool verbose = false);

    void Message(std::string_view text, std::string_view caption, EIcon icon) override;
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override;
    void Status(std::string_view text) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ShowOpenRunWindow(std::function<void()> onCancel) override;
    void CloseOpenRunWindow() override {}
    void Debug(std::string_view line) override;

private:
    std::ostream& m_err;
    bool m_answerYes;
    bool m_verbose;
};

} // namespace rlx
