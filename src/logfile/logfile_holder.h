#pragma once

#include "core/logfile_type.h"
#include "logfile/logfile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rlx {

class CFile;
class CLgvDocLink;
struct CLgvEnvironment;

// Makes the logfile class of a type; null when the type has no class.
using LogfileFactory =
    std::function<std::unique_ptr<CLgvLogfile>(ELogfileType type, CLgvDocLink* document, CLgvEnvironment& env)>;

// Recognises a file's type and keeps the logfile object made for it, with the legacy type byte
// beside it, until its document takes it.
class CLgvLogfileHolder {
public:
    CLgvLogfileHolder(CLgvEnvironment& env, LogfileFactory factory);

    // Reads the header of a file being loaded, makes the logfile of its type and lets it read the
    // rest of its header. The logfile, held here, or null after a message; the caller then closes
    // the document.
    [[nodiscard]] CLgvLogfile* OpenFromArchive(CLgvDocLink* document, CFile& file);

    // For code that holds raw legacy header bytes: the first call keeps byte 3 and makes the
    // matching legacy logfile without a document; every call returns the kept byte.
    [[nodiscard]] std::uint8_t GetSchema(const LogfileHeader& header);

    CLgvLogfile* GetLogfile() const { return m_logfile.get(); }
    [[nodiscard]] std::unique_ptr<CLgvLogfile> TakeLogfile() { return std::move(m_logfile); }
    // The legacy type byte, once a legacy header was seen.
    std::optional<std::uint8_t> GetTypeByte() const { return m_typeByte; }

private:
    // The logfile of type, or null after telling the user under caption.
    std::unique_ptr<CLgvLogfile> Create(ELogfileType type, CLgvDocLink* document, std::string_view caption);

    CLgvEnvironment& m_env;
    LogfileFactory m_factory;
    std::optional<std::uint8_t> m_typeByte;
    std::unique_ptr<CLgvLogfile> m_logfile;
};

} // namespace rlx
