/*
 * Prints a logfile's run notes: the named fields as a fixed-width timing slip, then the free text
 * wrapped to the page width. PrintRunNotes first opens the document's file and takes the notes
 * block, which exists only once it is complete. It then sets the printer page and works out how
 * many characters fit a line from the widest character. Last it prints a heading, the field lines,
 * a blank line and the text lines. FieldLines and TextLines only read the block and share no
 * state.
 */
#include "formats/runlogix/runlogix_logfile.h"

#include "core/print_context.h"
#include "core/text.h"
#include "logfile/doc_link.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace rlx {

namespace {

using namespace run_notes;

// The fields of the timing slip, laid out as the printed sheet shows them.
std::vector<std::string> FieldLines(const RunNotesBlock& block)
{
    // Each field is read from its own place in the block by ReadRunNotesText.
    const auto text = [&block](SRunNotesField field) { return ReadRunNotesText(block, field); };
    // Each %-N.Ns pads or cuts its value to exactly N characters, so the columns stay aligned
    // whatever a field holds.
    return {
        Sprintf("  Description: %-32.32s                 Date/Time: %s %s", text(kDescription).c_str(),
                text(kDate).c_str(), text(kTime).c_str()),
        Sprintf("        Track: %-32.32s                    Driver: %-32.32s", text(kTrack).c_str(),
                text(kDriver).c_str()),
        Sprintf("          Run: %-8.8s          Dens. Altd: %-16.16s   E.T. Info...", text(kRun).c_str(),
                text(kDensityAltitude).c_str()),
        Sprintf("         Lane: %-16.16s         ADR: %-16.16s     Dial In: %-16.16s", text(kLane).c_str(),
                text(kAdr).c_str(), text(kDialIn).c_str()),
        Sprintf("         Temp: %-16.16s   Dew Point: %-16.16s React. Time: %-16.16s", text(kTemp).c_str(),
                text(kDewPoint).c_str(), text(kReactionTime).c_str()),
        Sprintf("         R.H.: %-16.16s     Jetting: %-16.16s     E.T. 60: %-16.16s", text(kRelativeHumidity).c_str(),
                text(kJetting).c_str(), text(kEt60).c_str()),
        Sprintf("    Air Press: %-16.16s      Timing: %-16.16s    E.T. 330: %-16.16s  MPH", text(kAirPressure).c_str(),
                text(kTiming).c_str(), text(kEt330).c_str()),
        Sprintf(" Corr. Factor: %-16.16s                                  E.T. 660: %-16.16s  %-16.16s",
                text(kCorrectionFactor).c_str(), text(kEt660).c_str(), text(kMph660).c_str()),
        Sprintf("                                                                E.T. 1000: %-16.16s",
                text(kEt1000).c_str()),
        Sprintf("                                                                E.T. 1320: %-16.16s  %-16.16s",
                text(kEt1320).c_str(), text(kMph1320).c_str()),
    };
}

// The free text in printed lines: CR LF ends a line, and so does a full line.
std::vector<std::string> TextLines(const RunNotesBlock& block, std::size_t charactersPerLine)
{
    std::vector<std::string> lines;
    std::string line;
    // The text is read from kNotesText's span of the block, and a zero byte ends it earlier.
    const auto first = block.begin() + static_cast<std::ptrdiff_t>(kNotesText.offset);
    const auto last = first + static_cast<std::ptrdiff_t>(kNotesText.size);
    for (auto it = first; it != last && *it != 0; ++it) {
        // Dropping CR means CR LF and a lone LF each end a line once.
        if (*it == '\r')
            continue;
        if (*it != '\n')
            line += static_cast<char>(*it);
        // A line is pushed as soon as it is full: with 10 characters per line, 25 characters
        // without LF print as 10, 10 and 5. An LF right after a full line adds an empty line.
        if (*it == '\n' || line.size() >= charactersPerLine)
            lines.push_back(std::exchange(line, std::string()));
    }
    // Text after the last break, shorter than a full line, is kept as the last line.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

void CLgvRunlogixLogfile::PrintRunNotes(CPrintContext& context)
{
    // Without a document the open is tried with an empty path.
    const std::string path = GetDocument() ? GetDocument()->GetPath() : std::string();
    CFile file;
    // When the file does not open, the error code, its text and the path are shown, and nothing is
    // printed.
    if (!file.Open(path, CFile::EMode::Read)) {
        GetPrompter().Message(
            Sprintf("Error %d opening logfile\n%s\n%s", file.LastError(), file.LastErrorText().c_str(), path.c_str()),
            "Runlogix Logfile Notes Error", EIcon::Error);
        return;
    }
    const std::optional<RunNotesBlock> block = GetRunNotesBlock();
    // Without a complete notes block nothing is printed and no message is shown.
    if (!block)
        return;
    SetPrinterPage(context.GetPageHeight(), context.GetPageWidth());
    // A font that reports no width still gets one character per line rather than a division by zero.
    const int widest = std::max(context.GetWidestCharWidth(), 1);
    // For example, a page 2400 wide with a widest character of 30 gives 80 characters per line. A
    // page narrower than one character still gives 1.
    const auto charactersPerLine = static_cast<std::size_t>(std::max(context.GetPageWidth() / widest, 1));

    PrintLine(context, " ", 1);
    PrintLine(context, "RUN NOTES", 1);
    for (const std::string& line : FieldLines(*block))
        PrintLine(context, line, 1);
    PrintLine(context, " ", 1);
    for (const std::string& line : TextLines(*block, charactersPerLine))
        PrintLine(context, line, 1);
}

} // namespace rlx
