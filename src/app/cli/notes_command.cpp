/*
 * Prints a run's notes or sets fields of them. Every --set is parsed and checked before the
 * logfile is opened. With no assignments the notes are printed through a text print context;
 * otherwise the values are written into the run notes block, and the editor writes that block back
 * through a file opened read-write.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"
#include "app/cli/text_print_context.h"

#include "core/environment.h"
#include "core/text.h"
#include "core/windows_1252.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "logfile/run_notes_fields.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <ostream>
#include <utility>

namespace rlx::cli {

namespace {

constexpr const char* kCaption = "notes";

struct SFieldValue {
    SRunNotesField field;
    std::string value;
};

// Quotes each known field name and joins them with ", ", for the error message.
std::string FieldNames()
{
    std::string names;
    for (const SNamedRunNotesField& named : NamedRunNotesFields())
        names += (names.empty() ? "\"" : ", \"") + std::string(named.name) + "\"";
    return names;
}

// Reads every FIELD=VALUE before anything is written; a mistake in any of them changes nothing.
std::optional<std::vector<SFieldValue>> ParseAssignments(const std::vector<std::string>& assignments,
                                                         CPrompter& prompter)
{
    std::vector<SFieldValue> values;
    for (const std::string& assignment : assignments) {
        // Only the first '=' splits, so "E.T. 1320=6.512" gives the name "E.T. 1320" and the value
        // "6.512"; with no '=' at all, substr keeps the whole text and the npos test below rejects
        // it.
        const std::size_t equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        const std::optional<SRunNotesField> field = FindRunNotesField(name);
        if (equals == std::string::npos || !field) {
            prompter.Message("\"" + assignment + "\" names no run notes field; write FIELD=VALUE with one of " +
                                 FieldNames(),
                             kCaption, EIcon::Error);
            return std::nullopt;
        }
        // Typed in Unicode, kept as the logfile's Windows-1252 bytes: the field's width counts those.
        std::string value = Utf8ToWindows1252(assignment.substr(equals + 1));
        // The size compared is the Windows-1252 byte count after conversion, not the count of
        // UTF-8 bytes typed.
        if (value.size() > field->size) {
            prompter.Message(
                Sprintf("The value of \"%s\" is longer than its %zu characters.", name.c_str(), field->size), kCaption,
                EIcon::Error);
            return std::nullopt;
        }
        values.push_back({*field, std::move(value)});
    }
    return values;
}

bool PrintNotes(CLgvLogfile& logfile, std::ostream& out)
{
    CTextPrintContext context(out);
    logfile.PrintRunNotes(context);
    // Printing counts as a success only if the stream is still good after the flush.
    return static_cast<bool>(out.flush());
}

bool SetNotes(SCliLogfile& opened, const std::vector<SFieldValue>& values, CLgvEnvironment& env)
{
    // No editor means this logfile type offers no way to set its notes.
    CLgvRunNotesEditor* editor = opened.logfile->GetRunNotesEditor();
    if (editor == nullptr) {
        env.prompter.Message("Only the run notes of Runlogix logfiles can be set here.", kCaption, EIcon::Error);
        return false;
    }
    // Without an existing block the fields are written into an empty one; fields not named keep
    // what the block already held.
    RunNotesBlock block = editor->GetRunNotesBlock().value_or(RunNotesBlock{});
    for (const SFieldValue& value : values)
        WriteRunNotesText(block, value.field, value.value);
    const std::string path = opened.document.GetPath();
    CFile file;
    // The message carries the error number, its text and the path.
    if (!file.Open(path, CFile::EMode::ReadWrite, env.fileSteps)) {
        env.prompter.Message(
            Sprintf("Error %d updating logfile.\n%s\n%s", file.LastError(), file.LastErrorText().c_str(), path.c_str()),
            "Runlogix Truncate Logfile Error", EIcon::Error);
        return false;
    }
    return editor->WriteRunNotes(file, block);
}

} // namespace

int RunNotes(const SNotesOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    // A bad assignment ends with the usage status before the logfile is opened.
    const std::optional<std::vector<SFieldValue>> values = ParseAssignments(options.assignments, env.prompter);
    if (!values)
        return kExitUsage;
    return WithLogfile(options.logfile, 0, env, [&](SCliLogfile& opened) {
        return values->empty() ? PrintNotes(*opened.logfile, out) : SetNotes(opened, *values, env);
    });
}

} // namespace rlx::cli
