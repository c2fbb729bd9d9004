/*
 * Moves a Veltrix or Chronova configuration between the hardware, the open logfile, the Library on
 * Disk and the thinking area (m_area), and keeps m_filled true once a copy has filled it.
 * Configurations read from the hardware or the logfile are decoded by ImageToThinkingArea, after
 * ConfigurationSchema has recognised the schema byte or type code. Going back out,
 * ThinkingAreaToImage writes the area over a copy of the current image, so bytes the area lacks
 * are kept. Hardware uploads read the hardware first, send only the changes, then read it back to
 * verify. Every outcome takes a number from m_actions and puts one line at the front of m_log.
 */
#include "comm/copy_cal.h"

#include "comm/hardware_link.h"
#include "core/environment.h"
#include "core/text.h"
#include "formats/logfile_factory.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr std::string_view kFactoryResetCaption = "Factory Reset";
constexpr int kUploadAttempts = 3;
constexpr int kFactoryResetPages = 1;
// Upload page counts are the configuration size divided by this with integer division, so a
// 512-byte configuration is sent as 2 pages.
constexpr std::size_t kPageSize = 256;

constexpr const char* kNothingToCopyText =
    "You can't copy from the thinking area\nuntil after you copy something into it.\nPlease copy configuration from "
    "your\n1) Veltrix or Chronova Hardware, or\n2) a Currently Open Logfile, or\n3) your Library on Disk first!";
constexpr const char* kNothingToEditText =
    "You can't edit the thinking area\nuntil after you copy something into it.\nPlease copy configuration from your\n"
    "1) Veltrix or Chronova Hardware, or\n2) a Currently Open Logfile, or\n3) your Library on Disk first!";
constexpr const char* kNoLogfileToReadText =
    "You can't copy to the thinking area\nunless a logfile is active.\nPlease open a logfile first!\n";
constexpr const char* kNoLogfileToWriteText =
    "You can't copy from the thinking area\nunless a logfile is active.\nPlease open a logfile first!\n";
// %-32.32s pads or cuts the section name to exactly 32 characters so the message keeps its shape
// for any name.
constexpr const char* kInvalidProfileText = "Invalid INI configuration for graph\nsection: %-32.32s\n";
constexpr const char* kUnsupportedProfileText = "Schema %d (hardware type) is NOT YET SUPPORTED\nsection: %-32.32s\n";
// These log formats take the action number for their %d.
constexpr const char* kStorageAborted = "%d: Configuration storage to Library on Disk ABORTED\r\n";
constexpr const char* kUploadFailed = "%d: Configuration upload to Hardware FAILED\r\n";

// Builds the error text for every failed store except Unsupported, which the caller words itself.
// WriteFailed and any other outcome fall to the default, which shows the write error code and its
// system text.
std::string NotSavedText(CConfigurationLibrary::EStore outcome, int writeError)
{
    switch (outcome) {
    case CConfigurationLibrary::EStore::Unconvertible:
        return "The thinking area's sample clock or engine settings are zero,\nso its times and RPM values can not be "
               "stored.\n(Configuration not saved!)";
    case CConfigurationLibrary::EStore::Full:
        return Sprintf("The Library on Disk holds %d configurations.\nPlease store under one of their names! "
                       "(Configuration not saved!)",
                       CConfigurationLibrary::kMostProfiles);
    default:
        return Sprintf("Error %d writing the settings file\n%s\n(Configuration not saved!)", writeError,
                       SystemErrorText(writeError).c_str());
    }
}

} // namespace

// m_image is null when there is no logfile or its type has no configuration image. Every use of it
// checks for null first. The library works on the same settings file as the environment.
CCopyCal::CCopyCal(CLgvEnvironment& env, CHardwareLink& hardware, CLgvLogfile* logfile, std::string logfilePath)
    : m_env(env), m_hardware(hardware), m_logfile(logfile),
      m_image(logfile ? logfile->GetConfigurationImage() : nullptr), m_logfilePath(std::move(logfilePath)),
      m_library(env.settings)
{
}

// Takes a fresh action number, so a caller that needs the number before the work is done calls
// NextAction itself and uses the two-argument form.
void CCopyCal::Log(const char* format)
{
    Log(NextAction(), format);
}

// Inserting at position 0 keeps the newest line first. For example, the third action's format "%d:
// ... FAILED\r\n" becomes "3: ... FAILED\r\n" above the first two lines.
void CCopyCal::Log(int action, const char* format)
{
    m_log.insert(0, Sprintf(format, action));
}

void CCopyCal::TellNotSupported(std::int64_t schema) const
{
    m_env.prompter.Message(Sprintf("Schema %d (hardware type) is NOT YET SUPPORTED\n", static_cast<int>(schema)),
                           kCaption, EIcon::Error);
}

void CCopyCal::TellEmpty(const char* what) const
{
    m_env.prompter.Message(what, kCaption, EIcon::Error);
}

// Zero-filling first means bytes the download does not set read as zero, not as leftovers from an
// earlier read into the same buffer.
bool CCopyCal::ReadHardware(TImage& image)
{
    image.fill(0);
    return m_hardware.DownloadConfiguration(image);
}

// The action number is taken before the download, so a failed or successful download uses the same
// number. Byte 3 of the image holds the schema code.
void CCopyCal::HardwareToThinkingArea()
{
    const int action = NextAction();
    const bool read = ReadHardware(m_readImage);
    const std::optional<ELogfileType> schema = read ? ConfigurationSchema(m_readImage[3]) : std::nullopt;
    // An unreadable download is only logged, while an unknown schema is also told. Either way
    // m_filled is cleared, so the thinking area counts as empty afterwards.
    if (!schema) {
        if (read)
            TellNotSupported(m_readImage[3]);
        m_filled = false;
        Log(action, "%d: Configuration download from Hardware FAILED\r\n");
        return;
    }
    m_area = ImageToThinkingArea(m_readImage, *schema);
    m_filled = true;
    Log(action, "%d: Configuration downloaded from Hardware SUCCESSFULLY\r\n");
}

void CCopyCal::LogfileToThinkingArea()
{
    if (!m_logfile) {
        TellEmpty(kNoLogfileToReadText);
        return;
    }
    const std::int32_t type = m_logfile->GetTypeCode();
    const std::optional<ELogfileType> schema = ConfigurationSchema(static_cast<std::uint8_t>(type));
    // The type code is narrowed to a byte for the lookup, so TypeCode must map back to the same
    // code, or a larger code could match a known schema. The header must also be at least one
    // configuration long before it is decoded.
    if (!schema || TypeCode(*schema) != type || !m_image || m_image->Header().size() < ConfigurationSize(*schema)) {
        TellNotSupported(type);
        Log("%d: Configuration copy from Logfile FAILED\r\n");
        return;
    }
    m_area = ImageToThinkingArea(m_image->Header(), *schema);
    m_filled = true;
    Log("%d: Configuration copied from Logfile SUCCESSFULLY\r\n");
}

bool CCopyCal::RetrieveFromLibrary(std::optional<std::string> name)
{
    // Empty names and names starting with '-', such as separator lines in the list, are refused,
    // and the dialog stays open.
    if (!name || name->empty() || name->front() == '-') {
        m_env.prompter.Message("Please select a valid configuration!", kLibraryCaption, EIcon::Error);
        return false;
    }
    const CConfigurationLibrary::SLoaded loaded = m_library.Load(*name);
    const std::string section = CConfigurationLibrary::SectionName(*name);
    switch (loaded.outcome) {
    // A name with no schema is no profile at all; it is logged as an aborted retrieval and closes
    // the dialog, as Cancel would.
    case CConfigurationLibrary::ELoad::NoSchema:
        RetrievalCancelled();
        return true;
    case CConfigurationLibrary::ELoad::Unsupported:
        m_env.prompter.Message(Sprintf(kUnsupportedProfileText, static_cast<int>(loaded.schema), section.c_str()),
                               kLibraryCaption, EIcon::Error);
        return false;
    case CConfigurationLibrary::ELoad::Invalid:
        m_env.prompter.Message(Sprintf(kInvalidProfileText, section.c_str()), kLibraryCaption, EIcon::Error);
        return false;
    case CConfigurationLibrary::ELoad::Loaded:
        break;
    }
    m_area = loaded.area;
    m_filled = true;
    Log("%d: Configuration retrieved from Library on Disk SUCCESSFULLY\r\n");
    return true;
}

void CCopyCal::RetrievalCancelled()
{
    Log("%d: Configuration retrieval from Library on Disk ABORTED\r\n");
}

bool CCopyCal::CanStore() const
{
    if (!m_filled)
        TellEmpty(kNothingToCopyText);
    return m_filled;
}

void CCopyCal::StoreToLibrary(std::string_view name)
{
    // The dialog's own caption and the dashed separator can sit in the name box as picks, so they
    // are refused before the library checks the characters.
    if (name == kStoreDialogCaption || name == "--------------------" || !CConfigurationLibrary::IsStorableName(name)) {
        m_env.prompter.Message("Please select a valid profile name! (Configuration not saved!)", kLibraryCaption,
                               EIcon::Error);
        Log(kStorageAborted);
        return;
    }
    const CConfigurationLibrary::EStore outcome = m_library.Store(m_area, name);
    if (outcome == CConfigurationLibrary::EStore::Stored) {
        Log("%d: Configuration stored to Library on Disk SUCCESSFULLY\r\n");
        return;
    }
    // Unsupported is reported with the area's schema and the section name; every other failure
    // goes to NotSavedText.
    const std::string text =
        outcome == CConfigurationLibrary::EStore::Unsupported
            ? Sprintf(kUnsupportedProfileText, m_area.schema, CConfigurationLibrary::SectionName(name).c_str())
            : NotSavedText(outcome, m_library.LastWriteError());
    m_env.prompter.Message(text, kLibraryCaption, EIcon::Error);
    Log(kStorageAborted);
}

void CCopyCal::StorageCancelled()
{
    Log(kStorageAborted);
}

bool CCopyCal::CanEdit() const
{
    if (!m_filled) {
        TellEmpty(kNothingToEditText);
        return false;
    }
    // A filled area can still hold a schema loaded from somewhere else that no pages exist for, so
    // it is checked separately from m_filled.
    if (!ConfigurationSchema(m_area.schema)) {
        TellNotSupported(m_area.schema);
        return false;
    }
    return true;
}

void CCopyCal::ThinkingAreaToHardware()
{
    if (!CanStore())
        return;
    const std::optional<ELogfileType> schema = ConfigurationSchema(m_area.schema);
    if (!schema) {
        TellNotSupported(m_area.schema);
        return;
    }
    // Each attempt takes its own action number and log line. Only Failed tries again; Uploaded and
    // WrongHardware stop at once, and three failures end in the warning below.
    for (int attempt = 1; attempt <= kUploadAttempts; ++attempt) {
        const int action = NextAction();
        switch (UploadAttempt(*schema)) {
        case EAttempt::Uploaded:
            Log(action, "%d: Configuration uploaded to Hardware SUCCESSFULLY\r\n");
            m_env.prompter.Message("Configuration uploaded to Hardware SUCCESSFULLY!\n\nNOTE:  In order to make sure "
                                   "ALL calibration changes\ntake effect you should power your Veltrix or Chronova\n"
                                   "main unit off and then back on again.",
                                   kCaption, EIcon::Information);
            return;
        case EAttempt::WrongHardware:
            Log(action, "%d: Configuration upload AVOIDED because of mismatched Schema\r\n");
            m_env.prompter.Message("WARNING:  The Thinking Area contains\nconfiguration information that is NOT\n"
                                   "appropriate for this hardware\n\nUpload has been AVOIDED",
                                   kCaption, EIcon::Warning);
            return;
        case EAttempt::Failed:
            Log(action, kUploadFailed);
            break;
        }
    }
    m_env.prompter.Message("WARNING:  Due to the upload failure,\nyour Hardware currently has\nquestionable "
                           "configuration.\n\nYou should...\n1) retry the upload until it succeeds, or\n2) perform a "
                           "factory reset!\nIf you perform a factory reset, you will\nloose any custom configuration "
                           "values.",
                           kCaption, EIcon::Warning);
}

CCopyCal::EAttempt CCopyCal::UploadAttempt(ELogfileType schema)
{
    if (!ReadHardware(m_readImage))
        return EAttempt::Failed;
    // The hardware's schema byte must equal the area's schema, so an area from one kind of
    // hardware is never written to another.
    if (m_readImage[3] != m_area.schema)
        return EAttempt::WrongHardware;
    // Bytes the thinking area does not hold stay as the hardware has them.
    m_writeImage = m_readImage;
    ThinkingAreaToImage(m_area, schema, m_writeImage);
    const std::size_t size = ConfigurationSize(schema);
    // Passing the image as read together with the edited image lets the link send only what
    // differs, over size / kPageSize pages.
    if (!m_hardware.UploadChanges(m_readImage, m_writeImage, static_cast<int>(size / kPageSize)))
        return EAttempt::Failed;
    // Nothing counts as written until the hardware shows it.
    TImage readBack{};
    if (!ReadHardware(readBack))
        return EAttempt::Failed;
    // A logfile object made for this schema without a file supplies the list of writable
    // addresses. Only those bytes must match on read-back; read-only bytes may differ without
    // failing the attempt.
    const std::unique_ptr<CLgvLogfile> rules = MakeLogfile(schema, nullptr, m_env);
    for (std::size_t i = 0; i < size; ++i)
        if (rules->IsWritableAddress(static_cast<std::int32_t>(i)) && readBack[i] != m_writeImage[i])
            return EAttempt::Failed;
    return EAttempt::Uploaded;
}

void CCopyCal::ThinkingAreaToLogfile()
{
    if (!CanStore())
        return;
    if (!m_logfile) {
        TellEmpty(kNoLogfileToWriteText);
        return;
    }
    // Set before the remaining checks, so the caller reads the logfile again even when the write
    // below is refused or fails.
    m_logfileRewritten = true;
    const std::optional<ELogfileType> schema = ConfigurationSchema(m_area.schema);
    if (!schema) {
        TellNotSupported(m_area.schema);
        Log("%d: Configuration write to Logfile FAILED\r\n");
        return;
    }
    // The thinking area may only go into a logfile of the same type code.
    if (TypeCode(*schema) != m_logfile->GetTypeCode()) {
        m_env.prompter.Message(Sprintf("Thinking Area and Logfile\nare not from the same type\nof Veltrix or "
                                       "Chronova!\n\nThinking Area Schema %d\nLogfile Schema %d\n",
                                       m_area.schema, m_logfile->GetTypeCode()),
                               kCaption, EIcon::Error);
        Log("%d: Configuration write to Logfile FAILED\r\n");
        return;
    }
    Log(WriteThinkingAreaToLogfile(*schema) ? "%d: Configuration written to Logfile SUCCESSFULLY\r\n"
                                            : "%d: Configuration write to Logfile FAILED\r\n");
}

bool CCopyCal::WriteThinkingAreaToLogfile(ELogfileType schema)
{
    CFile file;
    // The file is opened read-write before the image is checked, and a missing or short header
    // fails without a message of its own.
    if (!file.Open(m_logfilePath, CFile::EMode::ReadWrite)) {
        m_env.prompter.Message(Sprintf("Error %d opening logfile\n%s", file.LastError(), m_logfilePath.c_str()),
                               "Zav Iror Logfile Open Error", EIcon::Error);
        return false;
    }
    if (!m_image || m_image->Header().size() < ConfigurationSize(schema))
        return false;
    // The header is copied and edited in memory; RewriteHeader then writes it through the open
    // file.
    std::vector<std::uint8_t> header(m_image->Header().begin(), m_image->Header().end());
    ThinkingAreaToImage(m_area, schema, header);
    return m_image->RewriteHeader(file, header);
}

void CCopyCal::FactoryReset()
{
    const char* firstQuestion =
        "WARNING:  You are about to\nreset your Hardare.  All data and\ncustom calibration will be "
        "lost!\n\nARE YOU SURE YOU WANT TO DO THIS?";
    // Both questions default to No, and any answer but Yes aborts the reset before the hardware is
    // touched.
    for (const char* question : {firstQuestion, "ARE YOU REALLY, REALLY SURE?"}) {
        if (m_env.prompter.Ask(question, kFactoryResetCaption, EButtons::YesNo, EAnswer::No, EIcon::Warning) !=
            EAnswer::Yes) {
            Log("%d: Factory Reset ABORTED\r\n");
            return;
        }
    }
    // Zeros in the first page wherever the hardware holds something else: the hardware's own sign to
    // start afresh. An upload of changes needs what is there now to see what to change.
    const int action = NextAction();
    // Only the first page (kFactoryResetPages) is sent, so only that page's bytes change. The read
    // supplies the current contents that the changes are worked out against.
    m_writeImage.fill(0);
    if (!ReadHardware(m_readImage) || !m_hardware.UploadChanges(m_readImage, m_writeImage, kFactoryResetPages)) {
        Log(action, "%d: Factory Reset ABORTED\r\n");
        return;
    }
    Log(action, "%d: Factory Reset PERFORMED\r\n");
    m_env.prompter.Message("Temporarily remove the power from\nyour hardware for the Factory Reset\nto take effect.  "
                           "The LCD display\nshould indicate this when your\nhardware powers back on.\nDo not be "
                           "alarmed if a memory failure\nis indicated.  This is a normal reaction\nand the method by "
                           "which the Factory\nReset is performed!",
                           kFactoryResetCaption, EIcon::Information);
}

} // namespace rlx
