/*
 * Checks whether a logfile ends with the prepared marker and, when it does not, runs the
 * configuration pass the caller hands in. ReadTail sorts the file by its last eight bytes, and
 * MakeLogfileLegacyCompatible acts on that result and then leaves the file at its start, showing
 * any file error in a message worded for the step that failed.
 */
#include "formats/runlogix/legacy_compatible.h"

#include "core/byte_order.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <array>

namespace rlx {

namespace {

constexpr std::int64_t kTailSize = 8;
constexpr std::size_t kMarkerOffset = 4;

enum class ETail { TooShort, Prepared, NeedsConfiguration, FileError };

// Example: in a 100-byte file bytes 92 to 99 are read, and bytes 96 to 99 are taken as a 32-bit
// number and compared with the marker.
ETail ReadTail(CFile& file)
{
    file.ClearLastError();
    if (!file.SeekToEnd())
        return ETail::FileError;
    const std::int64_t length = file.Position();
    if (length < kTailSize)
        return ETail::TooShort;
    if (!file.Seek(length - kTailSize))
        return ETail::FileError;
    std::array<std::uint8_t, kTailSize> tail{};
    if (file.Read(tail.data(), tail.size()) != tail.size())
        return file.LastError() != 0 ? ETail::FileError : ETail::TooShort;
    return ReadLE32(tail, kMarkerOffset) == kPreparedLogfileMarker ? ETail::Prepared : ETail::NeedsConfiguration;
}

void ShowFileError(CFile& file, CPrompter& prompter, const char* format)
{
    prompter.Message(Sprintf(format, file.LastError(), file.LastErrorText().c_str(), file.Path().c_str()),
                     "Runlogix MakeLegacyCompatible Error", EIcon::Error);
}

constexpr const char* kCheckingError = "Error %d checking that Runlogix logfile is legacy compatible.\n%s\n%s";
constexpr const char* kMakingError = "Error %d making Runlogix logfile legacy compatible.\n%s\n%s";

// Leaves the file at its start for the passes that follow; a failure there is shown with format.
bool SeekToStart(CFile& file, CPrompter& prompter, const char* format)
{
    if (file.Seek(0))
        return true;
    ShowFileError(file, prompter, format);
    return false;
}

} // namespace

bool MakeLogfileLegacyCompatible(CFile& file, CPrompter& prompter, const std::function<void()>& runConfigurationPass)
{
    switch (ReadTail(file)) {
    case ETail::FileError:
        ShowFileError(file, prompter, kCheckingError);
        return false;
    case ETail::TooShort:
        (void)SeekToStart(file, prompter, kCheckingError);
        return false;
    case ETail::Prepared:
        return SeekToStart(file, prompter, kCheckingError);
    case ETail::NeedsConfiguration:
        // The pass shows its own file errors; only what fails after it belongs to this step.
        runConfigurationPass();
        return SeekToStart(file, prompter, kMakingError);
    }
    return false;
}

} // namespace rlx
