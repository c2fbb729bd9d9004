#pragma once

#include "platform/prompter.h"

namespace rlx::cli {

// The prompter of a command whose options answer the questions it may meet: everything goes on to the
// console, and every question is shown there but gets the command's answer.
class CAnsweringPrompter final : public CPrompter {
public:
    CAnsweringPrompter(CPrompter& console, EAnswer answer) : m_console(console), m_answer(answer) {}

    void Message(std::string_view text, std::string_view caption, EIcon icon) override
    {
        m_console.Message(text, caption, icon);
    }
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override
    {
        (void)m_console.Ask(text, caption, buttons, defaultAnswer, icon);
        return m_answer;
    }
    void Status(std::string_view text) override { m_console.Status(text); }
    void BeginWaitCursor() override { m_console.BeginWaitCursor(); }
    void EndWaitCursor() override { m_console.EndWaitCursor(); }
    void ShowOpenRunWindow(std::function<void()> onCancel) override
    {
        m_console.ShowOpenRunWindow(std::move(onCancel));
    }
    void CloseOpenRunWindow() override { m_console.CloseOpenRunWindow(); }
    void Debug(std::string_view line) override { m_console.Debug(line); }

private:
    CPrompter& m_console;
    EAnswer m_answer;
};

} // namespace rlx::cli
