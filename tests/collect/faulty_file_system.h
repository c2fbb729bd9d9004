/*
 * Wraps the real POSIX file system so a test can fail any step or change the files just before it
 * runs. Every hooked override first asks the fault hook with the step and its path; a non-zero
 * answer is returned in place of the real call, and zero lets the real call run. Input and output
 * files opened through it come back wrapped, so each later Read or Write asks the same hook with
 * the path the file was opened under. The hook is read at call time, so SetFault can change it
 * between steps, even while wrapped files are still open. Wrapped files keep a reference to this
 * object and must not outlive it.
 */
#pragma once

// The computer's file system with a hook that can fail any step, or change the files on the way (a card
// pulled out, a file changed while it is copied).

#include "platform/file.h"
#include "platform/file_system.h"

#include <functional>
#include <memory>
#include <string>

namespace rlx::test {

// One value per hookable step; several calls share one: DeleteFiles reports each path as Delete
// and SyncFiles each path as Sync, while SyncFolder and HiddenNames have no step and are never
// faulted.
enum class EFileStep {
    List,
    Inspect,
    OpenInput,
    Read,
    CreateOutput,
    Write,
    Sync,
    OpenLogfile,
    MakeFolder,
    Rename,
    Delete,
    RemoveFolder,
    SetHidden
};

class CFaultyFileSystem final : public CFileSystem {
public:
    // Called before each step with the path it works on; a non-zero answer fails the step with that error.
    using Fault = std::function<int(EFileStep step, const std::string& path)>;

    // An empty function turns faults off, since Faulted checks m_fault before calling it.
    void SetFault(Fault fault) { m_fault = std::move(fault); }

    int List(const std::string& folder, std::vector<SFolderEntry>& entries) override
    {
        // Cleared before the hook runs, so a faulted List hands back an empty vector rather than
        // the caller's old contents.
        entries.clear();
        return Step(EFileStep::List, folder, [&] { return m_real.List(folder, entries); });
    }
    int Inspect(const std::string& path, SPathInfo& info) override
    {
        // Reset for the same reason: a faulted Inspect leaves default info, not stale data.
        info = {};
        return Step(EFileStep::Inspect, path, [&] { return m_real.Inspect(path, info); });
    }
    int OpenInput(const std::string& path, std::unique_ptr<CInputFile>& file) override
    {
        // A fault here leaves file untouched and never opens the real file.
        if (const int error = Faulted(EFileStep::OpenInput, path))
            return error;
        std::unique_ptr<CInputFile> real;
        const int error = m_real.OpenInput(path, real);
        if (error == 0)
            file = std::make_unique<CInput>(*this, path, std::move(real));
        return error;
    }
    int CreateOutput(const std::string& path, std::unique_ptr<COutputFile>& file) override
    {
        if (const int error = Faulted(EFileStep::CreateOutput, path))
            return error;
        std::unique_ptr<COutputFile> real;
        const int error = m_real.CreateOutput(path, real);
        if (error == 0)
            file = std::make_unique<COutput>(*this, path, std::move(real));
        return error;
    }
    int OpenLogfile(const std::string& path, CFile& file) override
    {
        return Step(EFileStep::OpenLogfile, path, [&] { return m_real.OpenLogfile(path, file); });
    }
    int MakeFolder(const std::string& path) override
    {
        return Step(EFileStep::MakeFolder, path, [&] { return m_real.MakeFolder(path); });
    }
    int RenameNoReplace(const std::string& from, const std::string& to) override
    {
        // The hook sees the destination path, not the source, so a fault keyed on a path matches
        // the name being created.
        return Step(EFileStep::Rename, to, [&] { return m_real.RenameNoReplace(from, to); });
    }
    int DeleteFile(const std::string& path) override
    {
        return Step(EFileStep::Delete, path, [&] { return m_real.DeleteFile(path); });
    }
    std::vector<int> DeleteFiles(const std::vector<std::string>& paths) override
    {
        std::vector<int> errors;
        // Each path goes through DeleteFile on its own, so the hook is asked per path, a fault on
        // one does not stop the rest, and errors line up with paths by index.
        for (const std::string& path : paths)
            errors.push_back(DeleteFile(path));
        return errors;
    }
    int RemoveFolder(const std::string& path) override
    {
        return Step(EFileStep::RemoveFolder, path, [&] { return m_real.RemoveFolder(path); });
    }
    int SyncFiles(const std::vector<std::string>& paths) override
    {
        for (const std::string& path : paths) {
            // Syncs one path at a time so the hook can fail a single path; the first error returns
            // at once and later paths are not synced.
            if (const int error = Step(EFileStep::Sync, path, [&] { return m_real.SyncFiles({path}); }))
                return error;
        }
        return 0;
    }
    int SyncFolder(const std::string& folder) override { return m_real.SyncFolder(folder); }
    int SetHidden(const std::string& path, bool hidden) override
    {
        return Step(EFileStep::SetHidden, path, [&] { return m_real.SetHidden(path, hidden); });
    }
    std::set<std::string> HiddenNames(const std::string& folder) override { return m_real.HiddenNames(folder); }

private:
    // Returns 0 when no hook is set, which lets every step run.
    int Faulted(EFileStep step, const std::string& path) const { return m_fault ? m_fault(step, path) : 0; }
    template <class TReal> int Step(EFileStep step, const std::string& path, TReal real)
    {
        const int error = Faulted(step, path);
        // The real call runs only when the hook answered 0.
        return error != 0 ? error : real();
    }

    class CInput final : public CInputFile {
    public:
        CInput(CFaultyFileSystem& owner, std::string path, std::unique_ptr<CInputFile> real)
            : m_owner(owner), m_path(std::move(path)), m_real(std::move(real))
        {
        }
        std::size_t Read(std::span<std::uint8_t> buffer) override
        {
            // Overwritten on every read, so a faulted read is forgotten once a later read passes
            // the hook; on a fault no bytes are read and 0 is returned.
            m_error = m_owner.Faulted(EFileStep::Read, m_path);
            return m_error != 0 ? 0 : m_real->Read(buffer);
        }
        // The hook's error from the last read wins over the real file's own error.
        int Error() const override { return m_error != 0 ? m_error : m_real->Error(); }

    private:
        // Held by reference, so the file system must outlive this file.
        CFaultyFileSystem& m_owner;
        std::string m_path;
        std::unique_ptr<CInputFile> m_real;
        int m_error = 0;
    };

    class COutput final : public COutputFile {
    public:
        COutput(CFaultyFileSystem& owner, std::string path, std::unique_ptr<COutputFile> real)
            : m_owner(owner), m_path(std::move(path)), m_real(std::move(real))
        {
        }
        bool Write(std::span<const std::uint8_t> bytes) override
        {
            // Same rule as Read: the real write is skipped on a fault and Write reports false.
            m_error = m_owner.Faulted(EFileStep::Write, m_path);
            return m_error == 0 && m_real->Write(bytes);
        }
        int Error() const override { return m_error != 0 ? m_error : m_real->Error(); }

    private:
        CFaultyFileSystem& m_owner;
        std::string m_path;
        std::unique_ptr<COutputFile> m_real;
        int m_error = 0;
    };

    CPosixFileSystem m_real;
    Fault m_fault;
};

} // namespace rlx::test
