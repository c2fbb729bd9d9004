/*
 * Implements the prompter for the command line. Messages and questions are written to the error
 * stream as "caption: text". Status and debug lines appear only when verbose is set. Cursor and
 * window calls do nothing.
 */
#include "platform/console_prompter.h"

#include <ostream>

namespace rlx {

namespace {

// Gives the affirmative answer of each button set: Ok, Yes or Retry. It is used when answerYes was
// set.
EAnswer PositiveAnswer(EButtons buttons)
{
    switch (buttons) {
    case EButtons::Ok:
    case EButtons::OkCancel:
        return EAnswer::Ok;
    case EButtons::YesNo:
    case EButtons::YesNoCancel:
        return EAnswer::Yes;
    case EButtons::RetryCancel:
        return EAnswer::Retry;
    }
    // Reached only for a value outside the listed button sets.
    return EAnswer::None;
}

} // namespace

CConsolePrompter::CConsolePrompter(std::ostream& err, bool answerYes, bool verbose)
    : m_err(err), m_answerYes(answerYes), m_verbose(verbose)
{
}

void CConsolePrompter::Message(std::string_view text, std::string_view caption, EIcon /*icon*/)
{
    m_err << caption << ": " << text << '\n';
}

EAnswer CConsolePrompter::Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                              EIcon icon)
{
    Message(text, caption, icon);
    // Without answerYes the caller's default is returned, so a question that defaults to No, as
    // DeleteRun's does, is refused.
    return m_answerYes ? PositiveAnswer(buttons) : defaultAnswer;
}

void CConsolePrompter::Status(std::string_view text)
{
    if (m_verbose)
        m_err << text << '\n';
}

void CConsolePrompter::ShowOpenRunWindow(std::function<void()> /*onCancel*/) {}

void CConsolePrompter::Debug(std::string_view line)
{
    if (m_verbose)
        m_err << line << '\n';
}

} // namespace rlx
