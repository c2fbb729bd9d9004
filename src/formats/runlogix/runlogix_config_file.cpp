/*
 * Writes the Runlogix configuration out and stores edited configuration. A new file is written
 * whole by WriteNewConfigurationFile. In the other modes, the records chosen by RecordsToWrite are
 * appended through AppendRecords to the open logfile or to the given path. StoreConfiguration
 * stores the user channels' tables first and appends to the open logfile only when that succeeds.
 */
#include "formats/runlogix/runlogix_logfile.h"

#include "core/environment.h"
#include "core/text.h"
#include "logfile/doc_link.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/prompter.h"

namespace rlx {

bool CLgvRunlogixLogfile::WriteConfigurationFile(EConfigWriteMode mode, const std::string& path, bool factoryReset,
                                                 const CClock& clock)
{
    CPrompter& prompter = GetPrompter();
    if (mode == EConfigWriteMode::NewFile)
        return WriteNewConfigurationFile(*m_configuration, path, factoryReset, prompter, clock);

    constexpr const char* kCaption = "Runlogix WriteConfig";
    // OpenLogfile ignores path and takes the document's path, which is empty without a document;
    // the other modes use path.
    const std::string target =
        mode == EConfigWriteMode::OpenLogfile ? (GetDocument() ? GetDocument()->GetPath() : std::string()) : path;
    CFile file;
    if (!file.Open(target, CFile::EMode::ReadWrite, GetEnvironment().fileSteps)) {
        prompter.Message(
            Sprintf("Error %d opening \n%s\n%s", file.LastError(), target.c_str(), file.LastErrorText().c_str()),
            kCaption, EIcon::Error);
        return false;
    }
    // Records are built only after the file has opened; when RecordsToWrite gives none, false is
    // returned with no message from this method.
    const std::optional<std::vector<SCanRecord>> records =
        RecordsToWrite(*m_configuration, mode, factoryReset, prompter, clock);
    if (!records)
        return false;
    // Append failures show the error code, target and error text under the same caption as open
    // failures.
    if (AppendRecords(file, *records))
        return true;
    prompter.Message(
        Sprintf("Error %d writing\n%s\n%s", file.LastError(), target.c_str(), file.LastErrorText().c_str()), kCaption,
        EIcon::Error);
    return false;
}

bool CLgvRunlogixLogfile::StoreConfiguration()
{
    // The user channels' tables live in the settings, not in the hardware's images.
    if (!m_userChannels.Store(*m_configuration, GetEnvironment().settings, GetPrompter()))
        return false;
    // Appending asks nothing of the clock.
    return WriteConfigurationFile(EConfigWriteMode::OpenLogfile, {}, false, CSystemClock());
}

} // namespace rlx
