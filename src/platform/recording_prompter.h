/*
 * Implements the prompter by storing what each call would show: messages and questions go into one
 * list in call order, with question set for Ask; status and debug lines go into their own lists;
 * the wait cursor becomes a depth counter; and the Open Run window becomes a flag plus the stored
 * cancel callback. Answers come from a queue that ScriptAnswer fills before the questions are
 * asked.
 */
#pragma once

#include "platform/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace rlx {

// Records everything the domain says and answers questions from a script (tests, fuzzers).
class CRecordingPrompter final : public CPrompter {
public:
    struct SMessage {
        std::string text;
        std::string caption;
        EIcon icon = EIcon::None;
        bool question = false;
        EButtons buttons = EButtons::Ok;
        EAnswer defaultAnswer = EAnswer::None;
    };

    // Answers for the next questions, in order; when the script is empty a question gets its default.
    void ScriptAnswer(EAnswer answer) { m_script.push_back(answer); }

    void Message(std::string_view text, std::string_view caption, EIcon icon) override
    {
        // A plain message records Ok and None as buttons and default, so every entry has the same
        // shape.
        m_messages.push_back({std::string(text), std::string(caption), icon, false, EButtons::Ok, EAnswer::None});
    }
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override
    {
        m_messages.push_back({std::string(text), std::string(caption), icon, true, buttons, defaultAnswer});
        if (m_script.empty())
            return defaultAnswer;
        const EAnswer answer = m_script.front();
        m_script.pop_front();
        return answer;
    }
    void Status(std::string_view text) override { m_statusLines.emplace_back(text); }
    void BeginWaitCursor() override { ++m_waitDepth; }
    // The depth has no floor; WaitDepth is back at 0 only when every Begin was matched by an End.
    void EndWaitCursor() override { --m_waitDepth; }
    void ShowOpenRunWindow(std::function<void()> onCancel) override
    {
        m_openRunWindowShown = true;
        m_cancelOpenRun = std::move(onCancel);
    }
    // Closing keeps the stored callback, so PressOpenRunCancel still calls it after the window
    // closed.
    void CloseOpenRunWindow() override { m_openRunWindowShown = false; }
    void Debug(std::string_view line) override { m_debugLines.emplace_back(line); }

    const std::vector<SMessage>& Messages() const { return m_messages; }
    const std::vector<std::string>& StatusLines() const { return m_statusLines; }
    const std::vector<std::string>& DebugLines() const { return m_debugLines; }
    int WaitDepth() const { return m_waitDepth; }
    bool OpenRunWindowShown() const { return m_openRunWindowShown; }
    // Presses the "Open Run" window's cancel button, as the user would while a run loads.
    void PressOpenRunCancel()
    {
        // Does nothing until ShowOpenRunWindow has stored a callback.
        if (m_cancelOpenRun)
            m_cancelOpenRun();
    }
    // Leaves the script, wait depth, window flag and callback as they are.
    void Clear()
    {
        m_messages.clear();
        m_statusLines.clear();
        m_debugLines.clear();
    }

private:
    std::vector<SMessage> m_messages;
    std::vector<std::string> m_statusLines;
    std::vector<std::string> m_debugLines;
    std::deque<EAnswer> m_script;
    std::function<void()> m_cancelOpenRun;
    int m_waitDepth = 0;
    bool m_openRunWindowShown = false;
};

} // namespace rlx
