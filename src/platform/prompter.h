#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rlx {

// How the domain talks to the person in front of the program: message boxes, questions,
// the status line, the wait cursor, the "Open Run" window and the debug output. The viewer
// shows dialogs, the command line writes to stderr, tests record everything.

enum class EIcon { None, Error, Warning, Information, Question };
enum class EButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class EAnswer { None, Ok, Cancel, Yes, No, Retry };

class CPrompter {
public:
    virtual ~CPrompter() = default;

    virtual void Message(std::string_view text, std::string_view caption, EIcon icon = EIcon::Error) = 0;
    [[nodiscard]] virtual EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons,
                                      EAnswer defaultAnswer, EIcon icon = EIcon::Question) = 0;

    virtual void Status(std::string_view text) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // The modeless "Open Run" window shown while a run is loaded; its cancel button calls onCancel.
    virtual void ShowOpenRunWindow(std::function<void()> onCancel) = 0;
    virtual void CloseOpenRunWindow() = 0;

    virtual void Debug(std::string_view line) = 0;
};

// Shows the wait cursor for the life of the object, also when the work ends early.
class CWaitCursor {
public:
    explicit CWaitCursor(CPrompter& prompter) : m_prompter(prompter) { m_prompter.BeginWaitCursor(); }
    ~CWaitCursor() { m_prompter.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CPrompter& m_prompter;
};

} // namespace rlx
