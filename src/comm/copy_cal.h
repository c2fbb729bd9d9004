#pragma once

#include "comm/config_library.h"
#include "comm/thinking_area.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CHardwareLink;
class CLgvConfigurationImage;
class CLgvLogfile;
struct CLgvEnvironment;

// The Copy Configuration dialog's work: moving a Veltrix or Chronova configuration between the
// hardware, the open logfile, the Library on Disk and the thinking area, which every copy goes
// through and the calibration pages edit. Every refusal is told and leaves the thinking area as it
// was; every transfer, upload attempt and factory reset puts one numbered line at the top of the status
// log. The window around it only asks for names and shows pictures.
class CCopyCal {
public:
    static constexpr std::string_view kCaption = "Copy Configuration";
    static constexpr std::string_view kLibraryCaption = "Library on Disk";
    static constexpr std::string_view kStoreDialogCaption = "Copy Configuration from Thinking Area to Disk";
    static constexpr std::string_view kRetrieveDialogCaption = "Copy Configuration from Disk to Thinking Area";

    // logfile: the active logfile, or null; path: its file.
    CCopyCal(CLgvEnvironment& env, CHardwareLink& hardware, CLgvLogfile* logfile, std::string logfilePath);

    void HardwareToThinkingArea();
    void LogfileToThinkingArea();
    void ThinkingAreaToHardware();
    void ThinkingAreaToLogfile();
    void FactoryReset();

    // The library dialogs: OK with the chosen or typed name, or Cancel. Retrieving answers whether the
    // dialog is done (false: it stays open for another choice).
    [[nodiscard]] bool RetrieveFromLibrary(std::optional<std::string> name);
    void RetrievalCancelled();
    // Before the storing dialog opens: false (told) while the thinking area is empty.
    [[nodiscard]] bool CanStore() const;
    void StoreToLibrary(std::string_view name);
    void StorageCancelled();
    [[nodiscard]] std::vector<std::string> ProfileNames() const { return m_library.ProfileNames(); }

    // Before the calibration pages open: false (told) while the thinking area is empty or of a kind
    // no pages exist for.
    [[nodiscard]] bool CanEdit() const;
    [[nodiscard]] const SThinkingArea& ThinkingArea() const { return m_area; }
    [[nodiscard]] SThinkingArea& EditableThinkingArea() { return m_area; }
    [[nodiscard]] bool IsFilled() const { return m_filled; }

    // Newest line first, lines ended by "\r\n".
    [[nodiscard]] const std::string& StatusLog() const { return m_log; }
    // A configuration went into the open logfile: it must be read again.
    [[nodiscard]] bool LogfileRewritten() const { return m_logfileRewritten; }

private:
    using TImage = std::array<std::uint8_t, kVeltrixConfigurationSize>;

    // Numbers the next action and puts its line (a printf format for the number) at the top of the log.
    void Log(const char* format);
    void Log(int action, const char* format);
    [[nodiscard]] int NextAction() { return ++m_actions; }
    void TellNotSupported(std::int64_t schema) const;
    void TellEmpty(const char* what) const;
    [[nodiscard]] bool ReadHardware(TImage& image);
    // One upload attempt; whether it is worth another and what to log.
    enum class EAttempt { Uploaded, Failed, WrongHardware };
    [[nodiscard]] EAttempt UploadAttempt(ELogfileType schema);
    [[nodiscard]] bool WriteThinkingAreaToLogfile(ELogfileType schema);

    CLgvEnvironment& m_env;
    CHardwareLink& m_hardware;
    CLgvLogfile* m_logfile;
    CLgvConfigurationImage* m_image; // the logfile's header, when its type has one
    std::string m_logfilePath;
    CConfigurationLibrary m_library;

    SThinkingArea m_area;
    bool m_filled = false;
    TImage m_readImage{};
    TImage m_writeImage{};
    int m_actions = 0;
    bool m_logfileRewritten = false;
    std::string m_log;
};

} // namespace rlx
