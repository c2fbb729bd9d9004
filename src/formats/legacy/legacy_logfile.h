#pragma once

#include "formats/legacy/legacy_notes.h"
#include "formats/legacy/sector_geometry.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CFileEdit;
class CLgvChannel;
struct SDerivedChannel;

// Where the legacy types keep what they share, and the texts they tell it with.
struct SLegacyFormat {
    std::size_t headerSize = 0; // 1024 Veltrix, 512 Chronova
    // Header offsets of locations.
    std::size_t newestSessionOffset = 0;            // the newest session sector: the start of the chain
    std::optional<std::size_t> oldestSessionOffset; // the oldest one, when the header names it (Veltrix)
    std::size_t logfileNotesOffset = 0;             // the logfile notes block; (0, 0) = none
    // Session sector offsets.
    std::size_t runNotesOffset = 0;            // the run notes block; (0, 0) = none
    std::optional<std::size_t> zeroTimeOffset; // hours, minutes, seconds, hundredths; none: no zero time
    std::size_t logfileNotesSize = 0;
    std::size_t runNotesSize = 0;
    std::span<const SNamedRunNotesField> runNotesReadings; // beyond the shared run notes fields
    // Texts.
    std::string_view shortHeaderText;      // a header shorter than headerSize, caption "On Open Logfile"
    std::string_view zeroSetCaption;       // "Error %d updating logfile\n%s"
    std::string_view logfileErrorCaption;  // header and notes writes
    std::string_view sessionErrorCaption;  // session sector writes of a deletion
    std::string_view notesPagesCaption;    // "Error %d opening logfile\n%s" while printing notes
    std::string_view logfileNotesDateLine; // "  Date/Time: %s  %s" (Veltrix) or "Date/Time: %s  %s"
};

// A session (run) sector as read from the file, where it lies, and the fields every type shares.
struct SSessionSector {
    static constexpr std::size_t kLinkOffset = 0;   // the next older session; (0, 0) ends the chain
    static constexpr std::size_t kNumberOffset = 2; // 1 = oldest; the newest one's is the session count

    SLocation location;
    std::vector<std::uint8_t> bytes; // the geometry's sector size; the file's byte order

    [[nodiscard]] SLocation Link() const { return ReadLocation(bytes, kLinkOffset); }
    void SetLink(SLocation link) { WriteLocation(bytes, kLinkOffset, link); }
    [[nodiscard]] std::int32_t Number() const { return bytes[kNumberOffset]; }
    void SetNumber(std::int32_t number) { bytes[kNumberOffset] = static_cast<std::uint8_t>(number); }
};

// What the Veltrix and the three Chronova logfiles share: a memory image of sectors with a header, a
// chain of session sectors from the newest to the oldest, notes blocks appended at the end of the file,
// zero time and deletions written in place. The header and the open session's sector are kept as the
// file's bytes, so that every field this program does not use is written back exactly as it was read;
// numbers are read big-endian where they are used.
//
// Every chain the file describes is walked at most as many steps as the file has sectors: a chain that
// loops is reported as a damaged logfile. Every edit (zero time, a deletion, notes, the configuration in
// the header) replaces the file with its edited copy in one step, so that a crash or a failing disk never
// leaves a part of it written.
class CLgvLegacyLogfile : public CLgvLogfile,
                          public CLgvRunChoice,
                          public CLgvNotesBlocks,
                          public CLgvConfigurationImage {
public:
    ~CLgvLegacyLogfile() override;

    [[nodiscard]] bool IsWritableAddress(std::int32_t address) const override; // true; Drag and Standard narrow it
    // Sets the zero offset and writes it into the open session's sector.
    [[nodiscard]] bool SetZero(std::int64_t cursorTicks) override;
    // The timing slip of the open session's run notes; all 0 without run notes.
    void GetRunTimes(CFile& file, SRunTimes& times) override;
    // Asks for the run (the last one without a chooser) and opens it, or the first that opens after it.
    [[nodiscard]] std::int32_t OpenRun(CFile& file) override;
    // The number of the newest session; 0 when there is none or it can not be read.
    void CountSessions(CFile& file) override;
    // Unlinks session from the chain and renumbers the newer ones; 1 when done, 0 after the message.
    [[nodiscard]] std::int32_t DeleteSession(CFile& file, std::int32_t session) override;
    // Reads buffer.size() bytes at the start of the sector (block, sector); false after the message.
    [[nodiscard]] bool SeekAndRead(CFile& file, std::int32_t block, std::int32_t sector, std::span<std::uint8_t> buffer,
                                   bool notesRead) override;
    // Positions the file at the sector; false after the message for a location the memory lacks.
    [[nodiscard]] bool SeekToBlock(CFile& file, std::int32_t block, std::int32_t sector) override;
    [[nodiscard]] CLgvChannel* FindTimeChannel() const override;
    void PrintLogfileNotes(CPrintContext& context) override;
    void PrintRunNotes(CPrintContext& context) override;
    // Reads the rest of the header after the 256 bytes type recognition read.
    [[nodiscard]] bool OnOpenLogfile(const LogfileHeader& header, CFile& file) override;
    void CloseSession() override;

    // The notes blocks, for the notes dialogs: none when the block is absent, unreadable or not a notes
    // block. Saving writes over the existing block or appends a new one; false after the message.
    [[nodiscard]] std::optional<NotesBlock> ReadLogfileNotes(CFile& file);
    [[nodiscard]] std::optional<NotesBlock> ReadRunNotes(CFile& file);
    [[nodiscard]] bool SaveLogfileNotes(CFile& file, std::span<const std::uint8_t> block);
    [[nodiscard]] bool SaveRunNotes(CFile& file, std::span<const std::uint8_t> block);

    [[nodiscard]] CLgvNotesBlocks* GetNotesBlocks() override { return this; }
    [[nodiscard]] std::size_t NotesBlockSize(EBlock block) const override;
    [[nodiscard]] std::span<const SNamedRunNotesField> LogfileNotesFields() const override;
    [[nodiscard]] std::span<const SNamedRunNotesField> RunNotesReadings() const override;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadNotesBlock(CFile& file, EBlock block) override;
    [[nodiscard]] bool SaveNotesBlock(CFile& file, EBlock block, std::span<const std::uint8_t> bytes) override;

    [[nodiscard]] CLgvRunChoice* GetRunChoice() override { return this; }
    void SetRunChooser(TRunChooser chooser) override { m_runChooser = std::move(chooser); }

    [[nodiscard]] CLgvConfigurationImage* GetConfigurationImage() override { return this; }
    // The header as the file holds it (headerSize bytes once the logfile is open).
    [[nodiscard]] std::span<const std::uint8_t> Header() const override { return m_header; }
    [[nodiscard]] bool RewriteHeader(CFile& file, std::span<const std::uint8_t> header) override;

    const SLegacyFormat& Format() const { return m_format; }
    // The open session's sector; empty bytes when no session is open.
    const SSessionSector& SessionSector() const { return m_session; }
    // Null until the header is read.
    const CSectorGeometry* Geometry() const { return m_geometry.get(); }

protected:
    CLgvLegacyLogfile(CLgvDocLink* document, CLgvEnvironment& env, const SLegacyFormat& format);

    // The type's memory layout, from its header.
    [[nodiscard]] virtual std::unique_ptr<CSectorGeometry> MakeGeometry(std::span<const std::uint8_t> header) const = 0;
    // A location whose failed seek or read is expected and told to nobody (Veltrix: memory full).
    [[nodiscard]] virtual bool IsQuietFailure(SLocation /*location*/) const { return false; }
    // The lines of the printed run notes page after "RUN NOTES", before the text.
    [[nodiscard]] virtual std::vector<std::string> RunNotesPageLines(std::span<const std::uint8_t> block) const = 0;

    // The session chain. visit is called with each sector read, newest first, and says whether to go on.
    enum class EChainStep { Continue, Stop };
    enum class EChainEnd {
        Stopped,    // visit said stop
        EndOfChain, // a (0, 0) link
        ReadFailed, // a sector could not be read (told by SeekAndRead)
        Damaged,    // the chain loops or leaves the memory (told here)
    };
    [[nodiscard]] EChainEnd WalkSessionChain(CFile& file, const std::function<EChainStep(SSessionSector&)>& visit);
    // Session number's sector; none when the chain ends or fails before it.
    [[nodiscard]] std::optional<SSessionSector> FindSession(CFile& file, std::int32_t number);
    // Reads a whole sector at location; none after SeekAndRead's message.
    [[nodiscard]] std::optional<SSessionSector> ReadSessionSector(CFile& file, SLocation location);

    // The open session: replaced at each opening, with the current session number.
    void SetSessionSector(SSessionSector sector) { m_session = std::move(sector); }
    SSessionSector& MutableSessionSector() { return m_session; }
    std::span<std::uint8_t> MutableHeader() { return m_header; }

    // The zero offset the open session's sector records (hundredths of a second, in logfile units).
    void ApplyRecordedZeroTime();
    // A fixed-width header text: cut at its first zero byte, trailing blanks removed.
    [[nodiscard]] std::string HeaderText(std::size_t offset, std::size_t width) const;
    // The file's number of whole sectors within the memory, which bounds every chain.
    [[nodiscard]] std::int64_t ChainBound(CFile& file) const;

    // Channels: appended to the list in creation order and handed to the document by RegisterChannels.
    template <class TChannel, class... TArgs> TChannel& AddChannel(TArgs&&... args);
    // The time channel "TIME" (or name) with its display pattern.
    void CreateTimeChannel(std::string name, std::string_view pattern);
    // Converter slip, clutch slip and gear ratio, which the post-load step computes.
    void CreateSlipChannels(bool present);
    // The speed, distance, power and tire channels, when the extended calculations are switched on.
    void CreateExtendedDerivedChannels(bool present);
    void RegisterChannels();

    // "Loading Logfile (n%)" at each tenth of total, and at the end.
    class CLoadProgress {
    public:
        CLoadProgress(CPrompter& prompter, std::int64_t total) : m_prompter(prompter), m_total(total) {}
        void Update(std::int64_t done);
        void Finish();

    private:
        CPrompter& m_prompter;
        std::int64_t m_total;
        std::int32_t m_tenthsShown = 0;
    };

private:
    // The notes block at location; none when there is none or it does not carry magic.
    [[nodiscard]] std::optional<NotesBlock> ReadNotes(CFile& file, SLocation location, std::size_t size,
                                                      std::uint16_t magic);
    // The same without telling anyone: whether a block can be written over in place.
    [[nodiscard]] bool HoldsNotes(CFile& file, SLocation location, std::size_t size, std::uint16_t magic) const;
    // Where a notes block is saved: over the block existing leads to, or at the end of the file; none
    // after the message when the memory has no room left.
    [[nodiscard]] std::optional<SLocation> NotesLocation(CFile& file, SLocation existing, std::size_t size,
                                                         std::uint16_t magic);
    // Puts an edit of the open file in place in one step; file then reads the edited file. False after
    // "format" with the error number and the system text under caption, the file left as it was.
    [[nodiscard]] bool CommitEdit(CFileEdit& edit, CFile& file, const char* format, std::string_view caption);

    // Unlinks the session and renumbers the newer ones; false after the message.
    [[nodiscard]] bool UnlinkSession(CFile& file, std::int32_t session);
    // Prints lines, then the notes text of block, broken at the page width.
    void PrintNotesPage(CPrintContext& context, const std::vector<std::string>& lines,
                        std::span<const std::uint8_t> block, SRunNotesField text);
    // Opens the document's file for a printout; none after the message.
    [[nodiscard]] bool OpenForPrinting(CFile& file);
    void DeleteChannels();
    // Forgets what walks of the chain found, before the chain may change.
    void ForgetChain();
    void CreateDerived(std::span<const SDerivedChannel> channels, bool present);

    SLegacyFormat m_format;
    std::vector<std::uint8_t> m_header;
    std::unique_ptr<CSectorGeometry> m_geometry;
    SSessionSector m_session;
    // Where the runs a walk of the chain passed lie, by number, and whether a walk went on until the
    // chain ended or could not be followed; forgotten when the chain may change.
    std::map<std::int32_t, SLocation> m_sessionLocations;
    bool m_chainWalked = false;
    TRunChooser m_runChooser;
};

template <class TChannel, class... TArgs> TChannel& CLgvLegacyLogfile::AddChannel(TArgs&&... args)
{
    auto channel = std::make_unique<TChannel>(std::forward<TArgs>(args)...);
    TChannel& made = *channel;
    Channels().push_back(std::move(channel));
    return made;
}

} // namespace rlx
