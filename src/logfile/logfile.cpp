/*
 * Holds the behaviour every logfile type shares. It gives the defaults a type keeps when it lacks
 * an operation: a message and false, or nothing, 0 or null. It also holds session navigation:
 * GoToSession shows the progress window and wait cursor, and OpenSessionFrom then tries sessions
 * one by one through the type's OnOpenSession. The base OnOpenSession is the post-load step a type
 * calls after building its channels. Notes printing and the short title under which channels are
 * handed to the document are shared here too.
 */
#include "logfile/logfile.h"

#include "channels/channel.h"
#include "channels/derived_channels.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/print_context.h"
#include "core/text.h"
#include "logfile/doc_link.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <filesystem>

namespace rlx {

namespace {

// The document's path for messages; a logfile without a document has none.
std::string DocumentPath(const CLgvDocLink* document)
{
    return document ? document->GetPath() : std::string();
}

// The title up to and including the second character after its first '.', enough to tell
// overlaid runs apart in the views.
std::string ShortTitle(std::string_view title)
{
    const std::size_t dot = title.find('.');
    // "Run 3.log" has its dot at 5, so it becomes "Run 3.lo". A title without a dot is kept whole,
    // and one that ends sooner after the dot is kept to its end.
    return std::string(dot == std::string_view::npos ? title : title.substr(0, dot + 3));
}

} // namespace

CLgvLogfile::CLgvLogfile(CLgvDocLink* document, CLgvEnvironment& env) : CLgvRun(env), m_document(document) {}

CLgvLogfile::~CLgvLogfile() = default;

bool CLgvLogfile::IsWritableAddress(std::int32_t /*address*/) const
{
    return false;
}

bool CLgvLogfile::SetZero(std::int64_t cursorTicks)
{
    // The cursor position is kept as an offset in units; the base type accepts every position.
    SetZeroOffset(TicksToUnits(cursorTicks));
    return true;
}

bool CLgvLogfile::Truncate(std::int64_t /*cursorTicks*/)
{
    // The message names the open session and the document's path, which is empty for a logfile
    // without a document.
    GetPrompter().Message(Sprintf("This type of logfile does not support truncation.\nrun %d, logfile %s",
                                  m_currentSession, DocumentPath(m_document).c_str()),
                          "Truncate Logfile", EIcon::Error);
    return false;
}

bool CLgvLogfile::RestoreTruncated()
{
    GetPrompter().Message(
        Sprintf("This type of logfile does not support truncation.\nTherefore, there's nothing to restore!\n"
                "run %d, logfile %s",
                m_currentSession, DocumentPath(m_document).c_str()),
        "Restore Truncated Logfile", EIcon::Error);
    return false;
}

bool CLgvLogfile::RepairConfiguration(CLgvLogfile& /*target*/, CLgvDocLink& /*targetDocument*/)
{
    GetPrompter().Message("Calibration/Configuration only valid for Runlogix logfiles!",
                          "Repair Calibration/Configuration", EIcon::Error);
    return false;
}

void CLgvLogfile::GetRunTimes(CFile& /*file*/, SRunTimes& /*times*/) {}

void CLgvLogfile::RecalculateUserChannels() {}

std::int32_t CLgvLogfile::GetTypeCode() const
{
    return kInvalidTypeCode;
}

std::string_view CLgvLogfile::GetTypeKey() const
{
    return kInvalidTypeKey;
}

std::int32_t CLgvLogfile::OpenRun(CFile& /*file*/)
{
    return 0;
}

void CLgvLogfile::CountSessions(CFile& /*file*/)
{
    // With no sessions counted, GoToSession reports that none exist and opens nothing.
    m_sessionCount = 0;
}

std::int32_t CLgvLogfile::DeleteSession(CFile& /*file*/, std::int32_t /*session*/)
{
    return 0;
}

bool CLgvLogfile::SeekAndRead(CFile& /*file*/, std::int32_t /*block*/, std::int32_t /*offset*/,
                              std::span<std::uint8_t> /*buffer*/, bool /*notesRead*/)
{
    return false;
}

bool CLgvLogfile::SeekToBlock(CFile& /*file*/, std::int32_t /*block*/, std::int32_t /*offset*/)
{
    return false;
}

CLgvChannel* CLgvLogfile::FindTimeChannel() const
{
    return nullptr;
}

void CLgvLogfile::PrintLogfileNotes(CPrintContext& /*context*/) {}

void CLgvLogfile::PrintRunNotes(CPrintContext& /*context*/) {}

std::int32_t CLgvLogfile::OnOpenSession(CFile& /*file*/, std::int32_t /*session*/)
{
    // The steps run in this order: the recorded channels' filters, then the derived channels,
    // whose result is the peak driveshaft time, then the user channels. The base step itself
    // reports 0.
    FilterRecordedChannels();
    m_peakDriveshaftTime = ComputeDerivedChannels(*this, m_runTiming);
    RecalculateUserChannels();
    return 0;
}

void CLgvLogfile::FillRunTiming(CFile& file)
{
    SRunTimes times;
    GetRunTimes(file, times);
    // The zero point is tick 0 in units. When GetRunTimes finds no notes, times stays as
    // default-constructed.
    m_runTiming = MakeRunTiming(TicksToUnits(0), times, [this](std::int64_t ticks) { return TicksToUnits(ticks); });
}

void CLgvLogfile::FilterRecordedChannels()
{
    // The driveshaft channel is looked up once and passed to each recorded channel's filter;
    // channels that are not recorded are left as they are.
    CLgvChannel* driveshaft = FindDriveshaftChannel();
    for (const auto& channel : GetChannels()) {
        if (channel->IsRecorded())
            channel->ApplyFilter(GetRunLength(), driveshaft);
    }
}

bool CLgvLogfile::OnOpenLogfile(const LogfileHeader& /*header*/, CFile& /*file*/)
{
    return false;
}

void CLgvLogfile::ClearAutoPosition() {}

void CLgvLogfile::CloseSession() {}

CLgvRunChoice* CLgvLogfile::GetRunChoice()
{
    return nullptr;
}

CLgvTimeShiftRepair* CLgvLogfile::GetTimeShiftRepair()
{
    return nullptr;
}

CLgvRunNotesEditor* CLgvLogfile::GetRunNotesEditor()
{
    return nullptr;
}

CLgvNotesBlocks* CLgvLogfile::GetNotesBlocks()
{
    return nullptr;
}

CLgvConfigurationHolder* CLgvLogfile::GetConfigurationHolder()
{
    return nullptr;
}

CLgvConfigurationImage* CLgvLogfile::GetConfigurationImage()
{
    return nullptr;
}

const CSensorPlacementSource* CLgvLogfile::GetSensorPlacement() const
{
    return nullptr;
}

std::int32_t CLgvLogfile::GoToSession(CFile& file, std::int32_t start, EStep step, std::string_view caption)
{
    // The open-run window's cancel callback clears the continue flag raised here.
    SetContinue(true);
    CPrompter& prompter = GetPrompter();
    prompter.ShowOpenRunWindow([this] { SetContinue(false); });
    // Without sessions no attempt is made and the current session becomes 0.
    if (m_sessionCount == 0) {
        prompter.Message("No sessions exist in this logfile.", caption, EIcon::Error);
        m_currentSession = 0;
    } else {
        // Both objects live until the end of this block, so the wait cursor and the batched
        // settings reads cover only the session search.
        CWaitCursor waitCursor(prompter);
        const CIniFile::CReadBatch settingsRead(GetEnvironment().settings);
        m_currentSession = OpenSessionFrom(file, start, step, caption);
    }
    // These steps run whether or not a session opened, and this logfile is then put in front of
    // the others.
    prompter.Status("Logfile Loaded");
    prompter.CloseOpenRunWindow();
    if (m_document)
        m_document->MarkAllLogfilesBackground();
    MarkFront();
    return m_currentSession;
}

std::int32_t CLgvLogfile::OpenSessionFrom(CFile& file, std::int32_t start, EStep step, std::string_view caption)
{
    const std::int64_t k = step == EStep::Forward ? 1 : -1;
    // In 64 bits so that start + step can not overflow; a negative number lies beyond the last session.
    std::int64_t n = std::int64_t{start} + k;
    std::int32_t previous = m_currentSession;
    CPrompter& prompter = GetPrompter();
    UpdateSampleFileFlag(file);
    for (;;) {
        // Moving past the end: with 5 sessions, a forward step from 5 gives n = 6. From an open
        // session this keeps it and says it is the last; otherwise it returns 0.
        if (n < 0 || n > m_sessionCount) {
            if (previous != 0 && k > 0) {
                prompter.Message("Already on last available session.", caption, EIcon::Error);
                return previous;
            }
            prompter.Message("Invalid session number.", caption, EIcon::Error);
            return 0;
        }
        // n is 0 when stepping back from session 1. From an open session that is kept, with the
        // message that it is the first.
        if (n < 1) {
            if (previous != 0 && k < 0) {
                prompter.Message("Already on first available session.", caption, EIcon::Error);
                return previous;
            }
            prompter.Message("Invalid session number.", caption, EIcon::Error);
            return 0;
        }
        prompter.Status("Loading Logfile (0%)");
        // Each attempt starts with no alignment offset, so nothing is left over from a session
        // that failed.
        SetAlignmentOffset(0);
        // The cast keeps n, which the checks above hold to 1 through the session count.
        const std::int32_t opened = OnOpenSession(file, static_cast<std::int32_t>(n));
        if (opened != 0) {
            m_currentSession = opened;
            if (m_document)
                m_document->OnSessionOpen();
            return opened;
        }
        // A session that fails to open is skipped; what follows is judged as from a fresh start.
        m_currentSession = 0;
        previous = 0;
        // Since previous is now 0, running off the end after a failure gives "Invalid session
        // number" and 0. For example, at 4 of 5, if 5 fails then n = 6 returns 0.
        n += k;
    }
}

void CLgvLogfile::UpdateSampleFileFlag(const CFile& file)
{
    const std::string name = std::filesystem::path(file.Path()).filename().string();
    // The prefix is compared with case, on the file name only, not on the folders above it.
    m_sampleFile = name.starts_with(kSampleFilePrefix) ? 1 : 0;
}

void CLgvLogfile::PrintLine(CPrintContext& context, std::string_view text, std::int32_t lineCount) const
{
    const int lineHeight = context.GetLineHeight();
    // A new page starts when this line's bottom would reach the recorded page height, and the page
    // header goes at its top.
    if (context.GetLinePosition() + lineHeight >= m_printerPageHeight) {
        context.EndPage();
        context.StartPage();
        context.SetLinePosition(0);
        context.PrintPageHeader();
    }
    context.DrawText(0, context.GetLinePosition(), text);
    // The text goes on the first line; lineCount line heights are then skipped, so a count of 2
    // leaves a blank line below it.
    context.SetLinePosition(context.GetLinePosition() + lineHeight * lineCount);
}

void CLgvLogfile::SetPrinterPage(std::int32_t height, std::int32_t width)
{
    m_printerPageHeight = height;
    m_printerPageWidth = width;
}

void CLgvLogfile::RegisterChannel(CLgvChannel& channel)
{
    // A logfile without a document hands its channels to no view.
    if (m_document)
        m_document->RegisterChannel(channel, GetShortTitle());
}

const std::string& CLgvLogfile::GetShortTitle()
{
    // The short title is worked out from the document's title on first use and kept, so a later
    // change of title is not seen. Without a document it is empty.
    if (m_shortTitleKnown == 0) {
        m_shortTitle = ShortTitle(m_document ? m_document->GetTitle() : std::string());
        m_shortTitleKnown = 1;
    }
    return m_shortTitle;
}

} // namespace rlx
