#pragma once

#include "channels/drv_distance.h"
#include "channels/run.h"
#include "core/logfile_type.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

class CFile;
class CLgvChannel;
class CLgvConfigurationHolder;
class CLgvConfigurationImage;
class CLgvDocLink;
class CLgvRunChoice;
class CLgvNotesBlocks;
class CLgvRunNotesEditor;
class CLgvTimeShiftRepair;
class CPrintContext;
class CSensorPlacementSource;
struct CLgvEnvironment;

// Which way session navigation moves when a session can not be opened.
enum class EStep : std::int32_t {
    Backward = -1,
    Forward = +1,
};

// A logfile on disk: one or more recorded runs ("sessions"), at most one of them open. While a
// session is open the logfile owns its channels; their list, the run's length and its time base are
// the CLgvRun this class extends, which is all the channels see of it. Each logfile type derives from
// this class; an operation a type does not support keeps the behaviour here, which says so and changes
// nothing.
class CLgvLogfile : public CLgvRun {
public:
    // The logfile name prefix of the bundled demonstration files.
    static constexpr std::string_view kSampleFilePrefix = "=Sample=";

    // document may be null when the object only interprets header bytes.
    CLgvLogfile(CLgvDocLink* document, CLgvEnvironment& env);
    ~CLgvLogfile() override;

    // True when the configuration upload may send a changed byte to this hardware address.
    [[nodiscard]] virtual bool IsWritableAddress(std::int32_t address) const;
    // The edits: true when done, false after the message that says why not.
    [[nodiscard]] virtual bool SetZero(std::int64_t cursorTicks);
    [[nodiscard]] virtual bool Truncate(std::int64_t cursorTicks);
    [[nodiscard]] virtual bool RestoreTruncated();
    // Called on the logfile that supplies the configuration.
    [[nodiscard]] virtual bool RepairConfiguration(CLgvLogfile& target, CLgvDocLink& targetDocument);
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

    // What only some types can do (logfile_capabilities.h); null when this type can not.
    [[nodiscard]] virtual CLgvRunChoice* GetRunChoice();
    [[nodiscard]] virtual CLgvTimeShiftRepair* GetTimeShiftRepair();
    [[nodiscard]] virtual CLgvRunNotesEditor* GetRunNotesEditor();
    [[nodiscard]] virtual CLgvNotesBlocks* GetNotesBlocks();
    [[nodiscard]] virtual CLgvConfigurationHolder* GetConfigurationHolder();
    [[nodiscard]] virtual CLgvConfigurationImage* GetConfigurationImage();
    // Where the sensor that recorded a channel puts it in the graphs; null without a configuration.
    [[nodiscard]] virtual const CSensorPlacementSource* GetSensorPlacement() const;

    // Opens the first session from start + step on that opens, skipping those that fail; caption
    // heads every message. The session opened, or 0 when none is open afterwards.
    [[nodiscard]] std::int32_t GoToSession(CFile& file, std::int32_t start, EStep step, std::string_view caption);

    // Prints one line of a notes printout, starting a new page when the line would not fit.
    void PrintLine(CPrintContext& context, std::string_view text, std::int32_t lineCount) const;

    std::int32_t GetSessionCount() const { return m_sessionCount; }
    std::int32_t GetCurrentSession() const { return m_currentSession; }
    bool IsSampleFile() const { return m_sampleFile != 0; }
    std::int32_t GetPeakDriveshaftTime() const { return m_peakDriveshaftTime; }
    // Where the open run starts and finishes and what its driveshaft distance was measured with.
    const CDRVDistance& GetRunTiming() const { return m_runTiming; }
    CLgvDocLink* GetDocument() const { return m_document; }

protected:
    // Hands a channel of the open session to the document, with the logfile's short title.
    void RegisterChannel(CLgvChannel& channel);

    // A negative count read from a file means no sessions.
    void SetSessionCount(std::int32_t count) { m_sessionCount = count < 0 ? 0 : count; }
    void SetCurrentSession(std::int32_t session) { m_currentSession = session; }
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
    std::int32_t m_sampleFile = 0;
    std::int32_t m_printerPageHeight = 0;
    std::int32_t m_printerPageWidth = 0;
    CDRVDistance m_runTiming;
    std::int32_t m_peakDriveshaftTime = 0;
    CLgvDocLink* m_document;
    std::int32_t m_shortTitleKnown = 0;
    std::string m_shortTitle;
};

} // namespace rlx
