/*
 * Fills an SLogfileProbe step by step and returns at the first step that fails. Every later field
 * keeps its default: opened false, type empty, sessionCount empty. The logfile made for counting
 * runs is discarded when the function returns.
 */
#include "logfile/logfile_probe.h"

#include "core/environment.h"
#include "logfile/document_open.h"
#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

SLogfileProbe ProbeLogfile(const std::string& path, CLgvEnvironment& env, const LogfileFactory& factory)
{
    SLogfileProbe probe;
    CFile file;
    if (!OpenDocumentFile(file, path, env.prompter))
        return probe;
    probe.opened = true;
    LogfileHeader header{};
    probe.type = ReadAndRecognize(file, env.prompter, header);
    // With no factory the type is still reported, but sessionCount stays empty and no message is
    // shown.
    if (!probe.type || !factory)
        return probe;
    std::unique_ptr<CLgvLogfile> logfile = factory(*probe.type, nullptr, env);
    if (!logfile || !logfile->OnOpenLogfile(header, file))
        return probe;
    logfile->CountSessions(file);
    probe.sessionCount = logfile->GetSessionCount();
    return probe;
}

} // namespace rlx
