#pragma once

#include "channels/drv_distance.h"
#include "core/logfile_type.h"
#include "core/ticks.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CFile;
class CLgvChannel;
class CLgvDocLink;
class CPrintContext;
class CPrompter;
struct CLgvEnvironment;

// Which way session navigation moves when a session can not be opened.
enum class EStep : std::int32_t {
    Backward = -1,
    Forward = +1,
};

// A logfile on disk: one or more recorded runs ("sessions"), at most one of them open. While a
// session is open the logfile owns its channels. Each logfile type derives from this class; an
// operation a type does not support keeps the behaviour here, which says so and changes nothing.
class CLgvLogfile {
public:
    // The logfile name prefix of the bundled demonstration files.
    static constexpr std::string_view kSampleFilePrefix = "=Sample=";

    // document may be null when the object only interprets header bytes.
    CLgvLogfile(CLgvDocLink* document, CLgvEnvironment& env);
    virtual ~CLgvLogfile();
    CLgvLogfile(const CLgvLogfile&) = delete;
    CLgvLogfile& operator=(const CLgvLogfile&) = delete;

    // True when the configuration upload may send a changed byte to this hardware address.
    [[nodiscard]] virtual bool IsWritableAddress(std::int32_t address) const;
    virtual void SetZero(std::int64_t cursorTicks);
    virtual void Truncate(std::int64_t cursorTicks);
    virtual void RestoreTruncated();
    // Called on the logfile that supplies the configuration.
    virtual void RepairConfiguration(CLgvLogfile& target, CLgvDocLink& targetDocument);
    // Fills times from the notes of the current session; leaves them untouched when there are none.
    virtual void GetRunTimes(CFile& file, SRunTimes& times);
    virtual void RecalculateUserChannels();
    [[nodiscard]] virtual std::int32_t GetTypeCode() const;
    [[nodiscard]] virtual std::string_view GetTypeKey() const;
    // Opens the run the type opens by default; the session opened or 0.
    [[nodiscard]] virtual std::int32_t OpenRun(CFile& file);
    virtual void CountSessions(CFile& file);
    [[nodiscard]] virtual std::int32_t DeleteSession(CFile& file, std::int32_t session);
    // Reads buffer.size() bytes at offset within a block of a block-structured file.
    [[nodiscard]] virtual bool SeekAndRead(CFile& file, std::int32_t block, std::int32_t offset,
                                           std::span<std::uint8_t> buffer, bool notesRead);
    [[nodiscard]] virtual bool SeekToBlock(CFile& file, std::int32_t block, std::int32_t offset);
    [[nodiscard]] virtual CLgvChannel* FindTimeChannel() const;
    virtual void PrintLogfileNotes(CPrintContext& context);
    virtual void PrintRunNotes(CPrintContext& context);
    // Replaces the channel list by the channels of session; the session on success, 0 on failure.
    // Types build their channels and then call this post-load step.
    [[nodiscard]] virtual std::int32_t OnOpenSession(CFile& file, std::int32_t session);
    // Reads the rest of the header; false after the type has shown its own message.
    [[nodiscard]] virtual bool OnOpenLogfile(const LogfileHeader& header, CFile& file);
    virtual void ClearAutoPosition();
    virtual void CloseSession();
    [[nodiscard]] virtual std::int32_t GetUserChannelStep() const;

    // Opens the first session from start + step on that opens, skipping those that fail; caption
    // heads every message. The session opened, or 0 when none is open afterwards.
    [[nodiscard]] std::int32_t GoToSession(CFile& file, std::int32_t start, EStep step, std::string_view caption);

    [[nodiscard]] CLgvChannel* FindChannel(std::int32_t cid) const;
    // The channel the accelerometer zero filter and the derived channels take the driveshaft from.
    [[nodiscard]] CLgvChannel* FindDriveshaftChannel() const;
    const std::vector<std::unique_ptr<CLgvChannel>>& GetChannels() const { return m_channels; }

    // Conversions between graph ticks and recorded logfile units, through the zero and alignment offsets.
    [[nodiscard]] std::int32_t TicksToUnits(std::int64_t ticks) const;
    [[nodiscard]] std::int64_t UnitsToTicks(std::int32_t units) const;
    // The tick time of a whole logfile unit next to target: the first at or after it when the cursor
    // moves forward from reference, otherwise the last at or before it.
    [[nodiscard]] std::int64_t SnapToUnit(std::int64_t referenceTicks, std::int64_t targetTicks) const;
    // Moves an overlaid run by ticks, in whole logfile units.
    void ShiftAlignment(std::int64_t ticks);

    // Prints one line of a notes printout, starting a new page when the line would not fit.
    void PrintLine(CPrintContext& context, std::string_view text, std::int32_t lineCount) const;
    void MarkBackground() { m_background = 1; }
    // The logfile whose traces draw on top, in their own colours; the others draw in ghost colours.
    void MarkFront() { m_background = 0; }

    std::int32_t GetSessionCount() const { return m_sessionCount; }
    std::int32_t GetCurrentSession() const { return m_currentSession; }
    std::int32_t GetRunLength() const { return m_runLength; }
    bool IsSampleFile() const { return m_sampleFile != 0; }
    bool IsBackground() const { return m_background != 0; }
    // Cleared when the user cancels the loading of a run; long computations stop when it is clear.
    bool ShouldContinue() const { return m_continue.load() != 0; }
    std::int64_t GetTimeScale() const { return m_timeScale; }
    std::int32_t GetZeroOffset() const { return m_zeroOffset; }
    std::int32_t GetTruncationPoint() const { return m_truncationPoint; }
    std::int32_t GetPeakDriveshaftTime() const { return m_peakDriveshaftTime; }
    // Where the open run starts and finishes and what its driveshaft distance was measured with.
    const CDRVDistance& GetRunTiming() const { return m_runTiming; }
    std::int32_t GetAlignmentOffset() const { return m_alignmentOffset; }
    CLgvDocLink* GetDocument() const { return m_document; }
    // The application's prompter, settings and switches, for the logfile and its channels.
    CLgvEnvironment& GetEnvironment() const { return m_env; }

protected:
    CPrompter& GetPrompter() const;
    std::vector<std::unique_ptr<CLgvChannel>>& Channels() { return m_channels; }
    // Hands a channel of the open session to the document, with the logfile's short title.
    void RegisterChannel(CLgvChannel& channel);

    // A negative count read from a file means no sessions.
    void SetSessionCount(std::int32_t count) { m_sessionCount = count < 0 ? 0 : count; }
    void SetCurrentSession(std::int32_t session) { m_currentSession = session; }
    void SetRunLength(std::int32_t units) { m_runLength = units; }
    // Only a positive scale is taken: every conversion divides by it.
    [[nodiscard]] bool SetTimeScale(std::int64_t ticksPerUnit);
    void SetZeroOffset(std::int32_t units) { m_zeroOffset = units; }
    void SetTruncationPoint(std::int32_t units) { m_truncationPoint = units; }
    void SetPeakDriveshaftTime(std::int32_t units) { m_peakDriveshaftTime = units; }
    // Fills the run timing record from the zero point and the run notes of the session being opened;
    // types call it before they create their channels.
    void FillRunTiming(CFile& file);
    // The printer's page, recorded when notes are printed.
    void SetPrinterPage(std::int32_t height, std::int32_t width);
    std::int32_t GetPrinterPageHeight() const { return m_printerPageHeight; }
    std::int32_t GetPrinterPageWidth() const { return m_printerPageWidth; }

private:
    // Runs each recorded channel's filter over the run, once its samples are loaded.
    void FilterRecordedChannels();
    void UpdateSampleFileFlag(const CFile& file);
    // The navigation loop, with the wait cursor shown; the resulting current session.
    std::int32_t OpenSessionFrom(CFile& file, std::int32_t start, EStep step, std::string_view caption);
    const std::string& GetShortTitle();

    std::int32_t m_sessionCount = 0;
    std::int32_t m_currentSession = 0;
    std::int32_t m_runLength = 0;
    std::int32_t m_sampleFile = 0;
    std::int32_t m_background = 0;
    std::int32_t m_printerPageHeight = 0;
    std::int32_t m_printerPageWidth = 0;
    std::atomic<std::int32_t> m_continue = 1;
    CDRVDistance m_runTiming;
    std::int64_t m_timeScale = kDefaultTimeScale;
    std::int32_t m_zeroOffset = 0;
    std::int32_t m_truncationPoint = 0;
    std::int32_t m_peakDriveshaftTime = 0;
    std::vector<std::unique_ptr<CLgvChannel>> m_channels;
    CLgvDocLink* m_document;
    std::int32_t m_alignmentOffset = 0;
    std::int32_t m_shortTitleKnown = 0;
    std::string m_shortTitle;
    CLgvEnvironment& m_env;
};

} // namespace rlx
