#pragma once

#include "core/open_request.h"
#include "logfile/logfile_holder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

class CFile;
class CLgvLogfile;
class CPrompter;
struct CLgvEnvironment;

// Opens the document's file for reading; false after telling the user why it could not be opened.
[[nodiscard]] bool OpenDocumentFile(CFile& file, const std::string& path, CPrompter& prompter);

// Whether the file opens and its header is one of a logfile the factory's classes read: what opening it
// as a document checks first. False after telling the user why not, in the words the document would.
[[nodiscard]] bool IsReadableLogfile(const std::string& path, CLgvEnvironment& env, const LogfileFactory& factory);

// Settings that follow the type of a logfile being opened: the front panel kind (when "frontauto" is
// on), and the Veltrix and Chronova features, switched on for good the first time such a logfile opens.
void NoteOpenedLogfileType(CLgvEnvironment& env, std::int32_t typeCode);

// Opens the run an open request asks for, or the run the type opens by itself when no request is
// pending. The session opened, or 0.
[[nodiscard]] std::int32_t OpenRequestedSession(CLgvLogfile& logfile, CFile& file, const SOpenRequest* request);

// Repeats the time-shift repair the user once asked for and the logfile remembers, after its run opened.
void RepeatRememberedRepair(CLgvLogfile& logfile);

// The window title of a document whose session opened: the logfiles of the maker's loggers carry the
// maker's name, and every title the run number ("Run 3.log" becomes "Kestronix Run 3.log:1").
[[nodiscard]] std::string SessionTitle(std::string_view title, std::int32_t typeCode, std::int32_t session);

} // namespace rlx
