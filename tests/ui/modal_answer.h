#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace rlx::ui::test {

// Answers for the user the modal dialogs that the code under test opens and runs itself: while it lives,
// each dialog of type TDialog that becomes the active modal widget is handed to answer once.
template <class TDialog> class CModalAnswerer {
public:
    explicit CModalAnswerer(std::function<void(TDialog&)> answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == m_answered)
                return;
            m_answered = dialog;
            ++m_answers;
            m_answer(*dialog);
        });
        m_poll.start(5);
    }

    // How many dialogs were answered.
    [[nodiscard]] int Answers() const { return m_answers; }

private:
    std::function<void(TDialog&)> m_answer;
    QTimer m_poll;
    QPointer<TDialog> m_answered;
    int m_answers = 0;
};

} // namespace rlx::ui::test
