#pragma once

#include "core/environment.h"
#include "platform/prompter.h"

#include <optional>

namespace rlx::cli {

// The prompter of a command that changes a logfile. The logfile's operations report failure only by
// telling the user, so this passes everything on and notes whether an error was told since Reset();
// once the command has its own answer, questions get it instead of the console's.
class CCommandPrompter final : public CPrompter {
public:
    explicit CCommandPrompter(CPrompter& console) : m_console(console) {}

    void Message(std::string_view text, std::string_view caption, EIcon icon) override
    {
        m_errorTold = m_errorTold || icon == EIcon::Error;
        m_console.Message(text, caption, icon);
    }
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override
    {
        const EAnswer answer = m_console.Ask(text, caption, buttons, defaultAnswer, icon);
        return m_answer.value_or(answer);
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

    void Reset() { m_errorTold = false; }
    void AnswerQuestionsWith(EAnswer answer) { m_answer = answer; }
    bool ErrorTold() const { return m_errorTold; }

private:
    CPrompter& m_console;
    std::optional<EAnswer> m_answer;
    bool m_errorTold = false;
};

// The program's environment with a command's prompter in place of the console's.
struct SCommandEnvironment {
    explicit SCommandEnvironment(CLgvEnvironment& program)
        : prompter(program.prompter), env{prompter, program.settings, program.switches}
    {
    }

    CCommandPrompter prompter;
    CLgvEnvironment env;
};

} // namespace rlx::cli
