/*
 * Shared base of the legacy logfile formats. It keeps the header and the open session's sector,
 * and maps block:sector locations to file offsets through a geometry built from the header. It
 * walks the chain of session sectors that starts at the header's newest-session link, each sector
 * linking to the next older one. Lookups remember where a walk found each session number. Every
 * write, whether zero time, session deletion or notes, is gathered into one CFileEdit and
 * committed at once, and the cached header or session sector changes only after that commit
 * succeeds.
 */
#include "formats/legacy/legacy_logfile.h"

#include "channels/channel_int.h"
#include "channels/channel_time.h"
#include "channels/derived_channels.h"
#include "core/app_config.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/print_context.h"
#include "core/text.h"
#include "logfile/doc_link.h"
#include "platform/file.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr const char* kDeleteCaption = "Delete Session";
// Zero times are stored in hundredths of a second. A hundredth counts as 120,000 ticks divided by
// the time scale, so with a scale of 240,000, 150 hundredths become an offset of 75.
constexpr std::int64_t kTicksPerHundredth = 120'000;

// Rounds up to the next multiple: 1000 with 512 gives 1024, and 1024 stays 1024.
std::int64_t RoundUp(std::int64_t value, std::int64_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

CLgvLegacyLogfile::CLgvLegacyLogfile(CLgvDocLink* document, CLgvEnvironment& env, const SLegacyFormat& format)
    : CLgvLogfile(document, env), m_format(format)
{
}

CLgvLegacyLogfile::~CLgvLegacyLogfile() = default;

bool CLgvLegacyLogfile::IsWritableAddress(std::int32_t /*address*/) const
{
    return true;
}

bool CLgvLegacyLogfile::OnOpenLogfile(const LogfileHeader& header, CFile& file)
{
    // The bytes already read are kept and the header is widened to full size before the rest is
    // read into its tail. On a failed seek or short read the header is emptied, which makes the
    // chain, count and notes methods return early.
    m_header.assign(header.begin(), header.end());
    m_header.resize(m_format.headerSize);
    const std::size_t rest = m_format.headerSize - header.size();
    if (!file.Seek(static_cast<std::int64_t>(header.size())) ||
        file.Read(m_header.data() + header.size(), rest) != rest) {
        GetPrompter().Message(m_format.shortHeaderText, "On Open Logfile", EIcon::Error);
        m_header.clear();
        return false;
    }
    // Built only once the whole header is present.
    m_geometry = MakeGeometry(m_header);
    return true;
}

bool CLgvLegacyLogfile::SeekToBlock(CFile& file, std::int32_t block, std::int32_t sector)
{
    const SLocation location{block, sector};
    // Locations outside the geometry are refused before any seek; IsQuietFailure decides which
    // refusals stay silent.
    if (m_geometry && m_geometry->IsValid(location))
        return file.Seek(m_geometry->FileOffset(location));
    if (!IsQuietFailure(location))
        GetPrompter().Message(Sprintf("ERROR SEEKING block %d:%d\nInvalid block number!", block, sector),
                              "Seek to block", EIcon::Error);
    return false;
}

bool CLgvLegacyLogfile::SeekAndRead(CFile& file, std::int32_t block, std::int32_t sector,
                                    std::span<std::uint8_t> buffer, bool notesRead)
{
    if (!SeekToBlock(file, block, sector))
        return false;
    // A short read is a failure even when some bytes arrived. A notes read adds an explanation to
    // the message that the old notes will be replaced.
    const std::size_t got = file.Read(buffer.data(), buffer.size());
    if (got == buffer.size())
        return true;
    if (IsQuietFailure({block, sector}))
        return false;
    const std::string detail = Sprintf("ERROR READING block %d:%d. %d bytes requested, %d bytes returned.", block,
                                       sector, static_cast<int>(buffer.size()), static_cast<int>(got));
    GetPrompter().Message(notesRead ? "An error occurred reading Notes.\nThis is most likely because this logfile\n"
                                      "may contain old notes created by a previous\nincompatible program.\n"
                                      "Please ignore this error message but note that\nthe old notes will be "
                                      "discarded and replaced\nwith new ones that you may choose to type in.\n\n" +
                                          detail
                                    : detail,
                          "Seek and Read", EIcon::Error);
    return false;
}

std::optional<SSessionSector> CLgvLegacyLogfile::ReadSessionSector(CFile& file, SLocation location)
{
    if (!m_geometry)
        return std::nullopt;
    // The buffer is exactly one sector, so every session offset read later must lie within it.
    SSessionSector sector{location, std::vector<std::uint8_t>(m_geometry->SectorSize())};
    if (!SeekAndRead(file, location.block, location.sector, sector.bytes, false))
        return std::nullopt;
    return sector;
}

std::int64_t CLgvLegacyLogfile::ChainBound(CFile& file) const
{
    if (!m_geometry)
        return 0;
    // Only whole sectors count: a 1,000-byte file with 512-byte sectors holds one, and a negative
    // length counts as none.
    const std::int64_t fileSectors = std::max<std::int64_t>(file.Length(), 0) / std::int64_t(m_geometry->SectorSize());
    return std::min(m_geometry->SectorCount(), fileSectors);
}

CLgvLegacyLogfile::EChainEnd
CLgvLegacyLogfile::WalkSessionChain(CFile& file, const std::function<EChainStep(SSessionSector&)>& visit)
{
    // An incomplete header, including one cleared by a failed open, ends the walk before any read.
    if (m_header.size() < m_format.headerSize)
        return EChainEnd::ReadFailed;
    SLocation location = ReadLocation(m_header, m_format.newestSessionOffset);
    // A chain of distinct sectors can not be longer than the file: a longer one loops.
    const std::int64_t bound = ChainBound(file);
    for (std::int64_t steps = 0; !location.IsNone(); ++steps) {
        // A chain may visit up to bound sectors. Asking for one more is taken as a loop and
        // reported.
        if (steps >= bound) {
            GetPrompter().Message("ERROR: This logfile is damaged.\nIts chain of runs loops back on itself.",
                                  "Session Chain", EIcon::Error);
            return EChainEnd::Damaged;
        }
        std::optional<SSessionSector> sector = ReadSessionSector(file, location);
        if (!sector)
            return EChainEnd::ReadFailed;
        // Taken before the visit, which may keep the sector by moving it away.
        const SLocation next = sector->Link();
        if (visit(*sector) == EChainStep::Stop)
            return EChainEnd::Stopped;
        location = next;
    }
    return EChainEnd::EndOfChain;
}

std::optional<SSessionSector> CLgvLegacyLogfile::FindSession(CFile& file, std::int32_t number)
{
    // Where a walk passed the run before, its sector is read at once: opening one run after the other
    // does not walk the chain from its start for each of them.
    if (const auto known = m_sessionLocations.find(number); known != m_sessionLocations.end()) {
        std::optional<SSessionSector> sector = ReadSessionSector(file, known->second);
        if (sector && sector->Number() == number)
            return sector;
        ForgetChain();
    } else if (m_chainWalked) {
        // A run the chain does not reach is not looked for again: opening runs from the first on, a chain
        // that lacks most numbers below its newest one, or ends in damage, is walked once and its damage
        // told once, not once for each number tried.
        return std::nullopt;
    }
    std::optional<SSessionSector> found;
    // Every sector passed is remembered, so a later lookup of any number on the way reads its
    // sector directly.
    const EChainEnd end = WalkSessionChain(file, [&](SSessionSector& sector) {
        // The walk takes the first sector of a number, the newest: so does what is remembered.
        m_sessionLocations.try_emplace(sector.Number(), sector.location);
        if (sector.Number() != number)
            return EChainStep::Continue;
        found = std::move(sector);
        return EChainStep::Stop;
    });
    // Only a walk that ends without stopping at its find marks the chain as walked. A walk that
    // stops at its find leaves older sessions still to be walked.
    m_chainWalked = end != EChainEnd::Stopped;
    return found;
}

void CLgvLegacyLogfile::ForgetChain()
{
    m_sessionLocations.clear();
    m_chainWalked = false;
}

void CLgvLegacyLogfile::CountSessions(CFile& file)
{
    // Reset first, so every early return leaves zero sessions and no remembered locations.
    SetSessionCount(0);
    ForgetChain();
    if (m_header.size() < m_format.headerSize)
        return;
    const SLocation newest = ReadLocation(m_header, m_format.newestSessionOffset);
    if (newest.IsNone())
        return;
    if (const std::optional<SSessionSector> sector = ReadSessionSector(file, newest))
        SetSessionCount(sector->Number());
}

std::int32_t CLgvLegacyLogfile::OpenRun(CFile& file)
{
    // Without a chooser or without sessions the newest run is opened, and a chooser that returns
    // nothing cancels with 0. GoToSession gets the run number minus one.
    std::int32_t run = GetSessionCount();
    if (run > 0 && m_runChooser) {
        const std::optional<std::int32_t> chosen = m_runChooser(run);
        if (!chosen)
            return 0;
        run = *chosen;
    }
    return GoToSession(file, run - 1, EStep::Forward, "Open Run");
}

CLgvChannel* CLgvLegacyLogfile::FindTimeChannel() const
{
    return FindChannel(CID_TIME);
}

void CLgvLegacyLogfile::DeleteChannels()
{
    Channels().clear();
}

void CLgvLegacyLogfile::CloseSession()
{
    SetRunLength(0);
    DeleteChannels();
}

std::string CLgvLegacyLogfile::HeaderText(std::size_t offset, std::size_t width) const
{
    // A field reaching past the header reads as empty text.
    if (offset + width > m_header.size())
        return {};
    const auto first = m_header.begin() + static_cast<std::ptrdiff_t>(offset);
    std::string text(first, std::find(first, first + static_cast<std::ptrdiff_t>(width), std::uint8_t{0}));
    // Text stops at the first NUL within width and loses trailing spaces. An all-space field
    // becomes empty, because npos + 1 wraps to 0.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void CLgvLegacyLogfile::ApplyRecordedZeroTime()
{
    // Skipped when the format has no zero-time field or the session sector is too short for its
    // four bytes.
    if (!m_format.zeroTimeOffset || m_session.bytes.size() < *m_format.zeroTimeOffset + 4)
        return;
    const std::span<const std::uint8_t> time = std::span(m_session.bytes).subspan(*m_format.zeroTimeOffset, 4);
    // The bytes are hours, minutes, seconds and hundredths: 0, 1, 30, 50 give (1*60 + 30)*100 + 50
    // = 9050.
    const std::int64_t hundredths = ((std::int64_t{time[0]} * 60 + time[1]) * 60 + time[2]) * 100 + time[3];
    SetZeroOffset(static_cast<std::int32_t>(hundredths * kTicksPerHundredth / GetTimeScale()));
}

bool CLgvLegacyLogfile::SetZero(std::int64_t cursorTicks)
{
    (void)CLgvLogfile::SetZero(cursorTicks);
    if (!m_format.zeroTimeOffset || m_session.bytes.size() < *m_format.zeroTimeOffset + 4)
        return true;
    // Multiplied before dividing: a time scale below a hundredth of a second must not make every zero 0.
    constexpr std::int64_t kLargestHundredths = 255 * 360'000 + 59 * 6'000 + 59 * 100 + 99;
    const std::int64_t hundredths = std::clamp<std::int64_t>(
        std::int64_t{GetZeroOffset()} * GetTimeScale() / kTicksPerHundredth, 0, kLargestHundredths);
    // The change is made on a copy, so m_session keeps its old bytes if the commit fails.
    SSessionSector sector = m_session;
    const std::size_t at = *m_format.zeroTimeOffset;
    // The inverse of ApplyRecordedZeroTime: 9050 hundredths become 0, 1, 30, 50.
    sector.bytes[at] = static_cast<std::uint8_t>(hundredths / 360'000);
    sector.bytes[at + 1] = static_cast<std::uint8_t>(hundredths % 360'000 / 6'000);
    sector.bytes[at + 2] = static_cast<std::uint8_t>(hundredths % 6'000 / 100);
    sector.bytes[at + 3] = static_cast<std::uint8_t>(hundredths % 100);

    CFileEdit edit;
    edit.Write(m_geometry->FileOffset(sector.location), sector.bytes);
    // The open's result is not checked here; only the commit's outcome is reported.
    CFile file;
    (void)file.Open(GetDocument() ? GetDocument()->GetPath() : std::string(), CFile::EMode::ReadWrite);
    if (!CommitEdit(edit, file, "Error %d updating logfile\n%s", m_format.zeroSetCaption))
        return false;
    m_session = std::move(sector);
    return true;
}

bool CLgvLegacyLogfile::CommitEdit(CFileEdit& edit, CFile& file, const char* format, std::string_view caption)
{
    // The format string takes the error number first and then the error text.
    if (edit.Commit(file, GetEnvironment().fileSteps))
        return true;
    GetPrompter().Message(Sprintf(format, edit.LastError(), edit.LastErrorText().c_str()), caption, EIcon::Error);
    return false;
}

bool CLgvLegacyLogfile::RewriteHeader(CFile& file, std::span<const std::uint8_t> header)
{
    // Only a header of exactly the current size is written.
    if (header.size() != m_header.size())
        return false;
    CFileEdit edit;
    edit.Write(0, header);
    if (!CommitEdit(edit, file, "Error %d writing logfile header\n%s", m_format.logfileErrorCaption))
        return false;
    m_header.assign(header.begin(), header.end());
    return true;
}

std::int32_t CLgvLegacyLogfile::DeleteSession(CFile& file, std::int32_t session)
{
    // With no sessions, nothing is read or written.
    if (GetSessionCount() == 0) {
        GetPrompter().Message("No sessions exist in this logfile.", kDeleteCaption, EIcon::Error);
        return 0;
    }
    const CWaitCursor waitCursor(GetPrompter());
    GetPrompter().Status("Loading Logfile (0%)");
    if (!UnlinkSession(file, session))
        return 0;
    // The count drops only after the file changes were committed.
    SetSessionCount(GetSessionCount() - 1);
    return 1;
}

bool CLgvLegacyLogfile::UnlinkSession(CFile& file, std::int32_t session)
{
    // The sessions newer than the one deleted, newest first; the last of them links to it.
    std::vector<SSessionSector> newer;
    std::optional<SSessionSector> target;
    (void)WalkSessionChain(file, [&](SSessionSector& sector) {
        // The walk stops at the first sector with this number, the newest, and keeps every sector
        // before it whole so it can be written back.
        if (sector.Number() == session) {
            target = std::move(sector);
            return EChainStep::Stop;
        }
        newer.push_back(std::move(sector));
        return EChainStep::Continue;
    });
    // A number the chain never reaches, or a walk that failed, leaves the file unchanged.
    if (!target) {
        GetPrompter().Message("Can't find requested run", kDeleteCaption, EIcon::Error);
        return false;
    }

    std::vector<std::uint8_t> header = m_header;
    // The chain bypasses the deleted sector: its newer neighbour, or the header when it was the newest,
    // takes over its link. When it was the oldest, its newer neighbour (or nothing) becomes the oldest.
    if (newer.empty())
        WriteLocation(header, m_format.newestSessionOffset, target->Link());
    else
        newer.back().SetLink(target->Link());
    // The oldest-session link is updated only in formats that have one, and only when the deleted
    // sector ended the chain.
    if (m_format.oldestSessionOffset && target->Link().IsNone())
        WriteLocation(header, *m_format.oldestSessionOffset, newer.empty() ? SLocation{} : newer.back().location);
    // Example: in the chain 5, 4, 3, 2, 1, deleting 3 makes sector 4 link to 2, and 5 and 4 become
    // 4 and 3, so the numbers stay consecutive.
    for (SSessionSector& sector : newer) {
        if (sector.Number() > session)
            sector.SetNumber(sector.Number() - 1);
    }

    // The header and every sector that changes reach the file together: a file that lists the run
    // deleted, or that hides another one, is never left behind.
    CFileEdit edit;
    const bool headerChanges = header != m_header;
    if (headerChanges)
        edit.Write(0, header);
    for (const SSessionSector& sector : newer)
        edit.Write(m_geometry->FileOffset(sector.location), sector.bytes);
    // Which caption the error uses depends on whether the header is part of the edit.
    const bool written =
        headerChanges ? CommitEdit(edit, file, "Error %d writing logfile header\n%s", m_format.logfileErrorCaption)
                      : CommitEdit(edit, file, "Error %d writing logfile session\n%s", m_format.sessionErrorCaption);
    if (!written)
        return false;
    // The caches follow the file only after the commit. Remembered locations are dropped because
    // numbers and links moved, and an open session among the rewritten sectors takes their new
    // bytes.
    m_header = std::move(header);
    ForgetChain();
    for (const SSessionSector& sector : newer) {
        if (sector.location == m_session.location && !m_session.bytes.empty())
            m_session = sector;
    }
    return true;
}

std::optional<NotesBlock> CLgvLegacyLogfile::ReadNotes(CFile& file, SLocation location, std::size_t size,
                                                       std::uint16_t magic)
{
    // No link, a failed read or a block without the expected magic number gives no notes; only the
    // failed read shows a message.
    if (location.IsNone())
        return std::nullopt;
    NotesBlock block(size);
    if (!SeekAndRead(file, location.block, location.sector, block, true) || !HasNotesMagic(block, magic))
        return std::nullopt;
    return block;
}

bool CLgvLegacyLogfile::HoldsNotes(CFile& file, SLocation location, std::size_t size, std::uint16_t magic) const
{
    // Unlike ReadNotes, this test shows no message, since failing it only means a new block is
    // appended.
    if (location.IsNone() || !m_geometry->IsValid(location) || !file.Seek(m_geometry->FileOffset(location)))
        return false;
    NotesBlock block(size);
    return file.Read(block.data(), block.size()) == block.size() && HasNotesMagic(block, magic);
}

std::optional<NotesBlock> CLgvLegacyLogfile::ReadLogfileNotes(CFile& file)
{
    if (m_header.size() < m_format.headerSize)
        return std::nullopt;
    return ReadNotes(file, ReadLocation(m_header, m_format.logfileNotesOffset), m_format.logfileNotesSize,
                     kLogfileNotesMagic);
}

std::optional<NotesBlock> CLgvLegacyLogfile::ReadRunNotes(CFile& file)
{
    if (m_session.bytes.size() < m_format.runNotesOffset + 2)
        return std::nullopt;
    return ReadNotes(file, ReadLocation(m_session.bytes, m_format.runNotesOffset), m_format.runNotesSize,
                     kRunNotesMagic);
}

std::optional<SLocation> CLgvLegacyLogfile::NotesLocation(CFile& file, SLocation existing, std::size_t size,
                                                          std::uint16_t magic)
{
    // A link that does not lead to a notes block is no block to write over: the bytes it points at may
    // be samples.
    if (HoldsNotes(file, existing, size, magic))
        return existing;
    const std::int64_t length = file.Length();
    // A new block starts at the end of the file, rounded up to a whole sector: a 1,000-byte file
    // with 512-byte sectors gives offset 1024.
    const std::int64_t start = RoundUp(std::max<std::int64_t>(length, 0), std::int64_t(m_geometry->SectorSize()));
    const std::optional<SLocation> location = m_geometry->AppendLocation(start);
    if (length < 0 || !location || !m_geometry->IsValid(*location)) {
        GetPrompter().Message("Unable to append to logfile", "Logfile Notes Error", EIcon::Error);
        return std::nullopt;
    }
    return location;
}

bool CLgvLegacyLogfile::SaveLogfileNotes(CFile& file, std::span<const std::uint8_t> block)
{
    if (!m_geometry || m_header.size() < m_format.headerSize)
        return false;
    const std::optional<SLocation> location = NotesLocation(file, ReadLocation(m_header, m_format.logfileNotesOffset),
                                                            m_format.logfileNotesSize, kLogfileNotesMagic);
    if (!location)
        return false;
    // The block and the header's link to it reach the file together.
    std::vector<std::uint8_t> header = m_header;
    // The header is changed on a copy, and m_header takes it only after the notes block and the
    // header were committed together.
    WriteLocation(header, m_format.logfileNotesOffset, *location);
    CFileEdit edit;
    edit.Write(m_geometry->FileOffset(*location), NotesToSave(block, m_format.logfileNotesSize, kLogfileNotesMagic));
    edit.Write(0, header);
    if (!CommitEdit(edit, file, "Error %d writing logfile\n%s", m_format.logfileErrorCaption))
        return false;
    m_header = std::move(header);
    return true;
}

bool CLgvLegacyLogfile::SaveRunNotes(CFile& file, std::span<const std::uint8_t> block)
{
    if (!m_geometry || m_session.bytes.size() < m_format.runNotesOffset + 2)
        return false;
    const std::optional<SLocation> location = NotesLocation(
        file, ReadLocation(m_session.bytes, m_format.runNotesOffset), m_format.runNotesSize, kRunNotesMagic);
    if (!location)
        return false;
    // The block and the session sector's link to it reach the file together.
    SSessionSector sector = m_session;
    // The session sector is changed on a copy, and m_session takes it only after the block and the
    // sector were committed together.
    WriteLocation(sector.bytes, m_format.runNotesOffset, *location);
    CFileEdit edit;
    edit.Write(m_geometry->FileOffset(*location), NotesToSave(block, m_format.runNotesSize, kRunNotesMagic));
    edit.Write(m_geometry->FileOffset(sector.location), sector.bytes);
    if (!CommitEdit(edit, file, "Error %d writing logfile\n%s", m_format.logfileErrorCaption))
        return false;
    m_session = std::move(sector);
    return true;
}

std::size_t CLgvLegacyLogfile::NotesBlockSize(EBlock block) const
{
    return block == EBlock::Logfile ? m_format.logfileNotesSize : m_format.runNotesSize;
}

std::span<const SNamedRunNotesField> CLgvLegacyLogfile::LogfileNotesFields() const
{
    return rlx::LogfileNotesFields();
}

std::span<const SNamedRunNotesField> CLgvLegacyLogfile::RunNotesReadings() const
{
    return m_format.runNotesReadings;
}

std::optional<std::vector<std::uint8_t>> CLgvLegacyLogfile::ReadNotesBlock(CFile& file, EBlock block)
{
    return block == EBlock::Logfile ? ReadLogfileNotes(file) : ReadRunNotes(file);
}

bool CLgvLegacyLogfile::SaveNotesBlock(CFile& file, EBlock block, std::span<const std::uint8_t> bytes)
{
    // A block of the wrong size for its kind is refused.
    if (bytes.size() != NotesBlockSize(block))
        return false;
    if (block == EBlock::Run)
        return SaveRunNotes(file, bytes);
    NotesBlock withRunCount(bytes.begin(), bytes.end());
    // Logfile notes are stamped with the current session count before they are saved.
    SetNotesRunCount(withRunCount, GetSessionCount());
    return SaveLogfileNotes(file, withRunCount);
}

void CLgvLegacyLogfile::GetRunTimes(CFile& file, SRunTimes& times)
{
    const std::optional<NotesBlock> block = ReadRunNotes(file);
    // Without run notes, the times reset to their defaults.
    times = block ? ReadRunTimes(*block) : SRunTimes{};
}

bool CLgvLegacyLogfile::OpenForPrinting(CFile& file)
{
    const std::string path = GetDocument() ? GetDocument()->GetPath() : std::string();
    if (file.Open(path, CFile::EMode::Read))
        return true;
    GetPrompter().Message(Sprintf("Error %d opening logfile\n%s", file.LastError(), file.LastErrorText().c_str()),
                          m_format.notesPagesCaption, EIcon::Error);
    return false;
}

void CLgvLegacyLogfile::PrintNotesPage(CPrintContext& context, const std::vector<std::string>& lines,
                                       std::span<const std::uint8_t> block, SRunNotesField text)
{
    SetPrinterPage(context.GetPageHeight(), context.GetPageWidth());
    for (const std::string& line : lines)
        PrintLine(context, line, 1);
    const int widest = context.GetWidestCharWidth();
    // Each line holds as many characters as fit in the page width at the widest character's width.
    // With no width known, the field's size is used.
    const int charsPerLine = widest > 0 ? context.GetPageWidth() / widest : static_cast<int>(text.size);
    for (const std::string& line : NotesTextLines(block, text, charsPerLine))
        PrintLine(context, line, 1);
}

void CLgvLegacyLogfile::PrintLogfileNotes(CPrintContext& context)
{
    CFile file;
    if (!OpenForPrinting(file))
        return;
    const std::optional<NotesBlock> block = ReadLogfileNotes(file);
    if (!block)
        return;
    // This format string comes from the format description and takes the date and then the time.
    const std::string format(m_format.logfileNotesDateLine);
    const std::vector<std::string> lines = {
        "LOGFILE NOTES",
        Sprintf("Description: %-32.32s  %d Run(s)", ReadRunNotesText(*block, run_notes::kDescription).c_str(),
                NotesRunCount(*block)),
        Sprintf(format.c_str(), ReadRunNotesText(*block, run_notes::kDate).c_str(),
                ReadRunNotesText(*block, run_notes::kTime).c_str()),
    };
    PrintNotesPage(context, lines, *block, legacy_notes::kLogfileText);
}

void CLgvLegacyLogfile::PrintRunNotes(CPrintContext& context)
{
    CFile file;
    // With no session open, no run notes page is printed.
    if (m_session.bytes.empty() || !OpenForPrinting(file))
        return;
    const std::optional<NotesBlock> block = ReadRunNotes(file);
    if (!block)
        return;
    std::vector<std::string> lines = {"RUN NOTES"};
    for (std::string& line : RunNotesPageLines(*block))
        lines.push_back(std::move(line));
    PrintNotesPage(context, lines, *block, run_notes::kNotesText);
}

void CLgvLegacyLogfile::CreateTimeChannel(std::string name, std::string_view pattern)
{
    auto& time = AddChannel<CLgvChannelTime>(CID_TIME, SAMP_TIME, std::move(name), std::string(GetTypeKey()), *this,
                                             true, false, 0, "CID_TIME");
    time.SetPattern(pattern);
}

void CLgvLegacyLogfile::CreateDerived(std::span<const SDerivedChannel> channels, bool present)
{
    for (const SDerivedChannel& derived : channels) {
        AddChannel<CLgvChannelInt>(derived.cid, SAMP_INT, std::string(derived.label), std::string(GetTypeKey()), *this,
                                   present, false, 0, std::string(derived.cidName))
            .SetDecimals(derived.decimals);
    }
}

void CLgvLegacyLogfile::CreateSlipChannels(bool present)
{
    CreateDerived(DerivedChannels(false), present);
}

void CLgvLegacyLogfile::CreateExtendedDerivedChannels(bool present)
{
    // Extended derived channels exist only while the beta switch is on.
    if (GetEnvironment().switches.enableBeta == 0)
        return;
    // The extended list starts with the channels every run has.
    CreateDerived(DerivedChannels(true).subspan(DerivedChannels(false).size()), present);
}

void CLgvLegacyLogfile::RegisterChannels()
{
    for (const auto& channel : GetChannels())
        RegisterChannel(*channel);
}

void CLgvLegacyLogfile::CLoadProgress::Update(std::int64_t done)
{
    // A zero or negative total shows no progress.
    if (m_total <= 0)
        return;
    // Each tenth is shown once and in order, and several come together when done jumps: with a
    // total of 1000, done 250 shows 10% and then 20%. Updates stop at 90%, and 100% comes only
    // from Finish.
    while (m_tenthsShown < 9 && done * 10 >= (m_tenthsShown + 1) * m_total) {
        ++m_tenthsShown;
        m_prompter.Status(Sprintf("Loading Logfile (%d%%)", m_tenthsShown * 10));
    }
}

void CLgvLegacyLogfile::CLoadProgress::Finish()
{
    m_prompter.Status("Loading Logfile (100%)");
}

} // namespace rlx
