#pragma once

#include "platform/file_steps.h"

#include <cerrno>
#include <functional>
#include <utility>

namespace rlx::test {

// Counts the file steps a piece of work takes (writes, flushes, renames) and makes one of them fail
// as a full or failing disk would. Just before it fails, whenAtFault sees the files as a kill at that
// moment would leave them.
class CFaultyFileSteps final : public CFileSteps {
public:
    // failAt counts from 1; 0 lets every step succeed.
    explicit CFaultyFileSteps(int failAt = 0, std::function<void()> whenAtFault = {})
        : m_failAt(failAt), m_whenAtFault(std::move(whenAtFault))
    {
    }

    ssize_t Write(int fd, const void* data, std::size_t size) override
    {
        return TakeStep() ? CFileSteps::Write(fd, data, size) : -1;
    }
    int Sync(int fd) override { return TakeStep() ? CFileSteps::Sync(fd) : -1; }
    int Rename(const char* from, const char* to) override { return TakeStep() ? CFileSteps::Rename(from, to) : -1; }

    int StepsTaken() const { return m_steps; }

private:
    bool TakeStep()
    {
        if (++m_steps != m_failAt)
            return true;
        if (m_whenAtFault)
            m_whenAtFault();
        errno = EIO;
        return false;
    }

    int m_failAt;
    std::function<void()> m_whenAtFault;
    int m_steps = 0;
};

} // namespace rlx::test
