/*
 * Opens a logfile through an injected factory and holds the resulting object, together with the
 * legacy type byte, until the document takes it. OpenFromArchive clears both, recognises the
 * file's type, and keeps the byte only for non-Runlogix types. It stores the logfile only after
 * the logfile has read its own header. GetSchema serves legacy callers: its first call fixes the
 * byte and may make a logfile with no document. Create is the one place where an empty factory, or
 * a type with no class, is reported to the user.
 */
#include "logfile/logfile_holder.h"

#include "core/environment.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <string>
#include <utility>

namespace rlx {

CLgvLogfileHolder::CLgvLogfileHolder(CLgvEnvironment& env, LogfileFactory factory)
    : m_env(env), m_factory(std::move(factory))
{
}

CLgvLogfile* CLgvLogfileHolder::OpenFromArchive(CLgvDocLink* document, CFile& file)
{
    // Clearing both first means a failed open leaves no logfile or byte behind from an earlier
    // file.
    m_logfile.reset();
    m_typeByte.reset();
    LogfileHeader header{};
    const std::optional<ELogfileType> type = ReadAndRecognize(file, m_env.prompter, header);
    if (!type)
        return nullptr;
    // A Runlogix file leaves the byte empty, so a later GetSchema call takes it from the header it
    // is given.
    if (*type != ELogfileType::Runlogix)
        m_typeByte = TypeByte(header);
    std::unique_ptr<CLgvLogfile> logfile = Create(*type, document, "Serialize Document");
    // A logfile that fails OnOpenLogfile is dropped here and is not kept.
    if (!logfile || !logfile->OnOpenLogfile(header, file))
        return nullptr;
    m_logfile = std::move(logfile);
    return m_logfile.get();
}

std::uint8_t CLgvLogfileHolder::GetSchema(const LogfileHeader& header)
{
    // Once the byte is set, by OpenFromArchive or an earlier call, it is returned as is: the
    // header is not read again and no further logfile is made.
    if (m_typeByte)
        return *m_typeByte;
    m_typeByte = TypeByte(header);
    const std::optional<ELogfileType> type = LegacyTypeFromByte(*m_typeByte);
    constexpr std::string_view caption = "GetSchema";
    // An unrecognised byte is still kept and returned, after the message.
    if (type)
        m_logfile = Create(*type, nullptr, caption);
    else
        m_env.prompter.Message(kUnknownLogfileTypeText, caption, EIcon::Error);
    return *m_typeByte;
}

std::unique_ptr<CLgvLogfile> CLgvLogfileHolder::Create(ELogfileType type, CLgvDocLink* document,
                                                       std::string_view caption)
{
    // An empty factory is treated like one with no class for the type, so both lead to the same
    // message.
    std::unique_ptr<CLgvLogfile> logfile = m_factory ? m_factory(type, document, m_env) : nullptr;
    if (!logfile) {
        const std::string key(TypeKey(type));
        m_env.prompter.Message(Sprintf("Logfiles of type %s can not be opened yet.", key.c_str()), caption,
                               EIcon::Error);
    }
    return logfile;
}

} // namespace rlx
