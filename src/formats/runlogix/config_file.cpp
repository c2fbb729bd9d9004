/*
 * Builds the records of a Runlogix configuration file and puts that file on the SD card.
 * ConfigurationRecords turns each decoded module into a Version record, its image packets from
 * ImagePacketRecords, an optional clock record and start and stop recording records.
 * RecordsToWrite replaces all of that with the single factory-reset record when asked.
 * WriteNewConfigurationFile encodes the records and writes them through a replacing file that is
 * committed after the write. SendConfigurationToSdCard finds the card folder from the settings or
 * from the user and retries on failure, and SendFactoryResetToSdCard puts two confirmations in
 * front of it.
 */
#include "formats/runlogix/config_file.h"

#include "config/image_builder.h"
#include "config/runlogix_configuration.h"
#include "core/byte_order.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "formats/runlogix/can_messages.h"
#include "formats/runlogix/can_record_writer.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <string_view>

namespace rlx {

namespace {

constexpr std::int32_t kIdStartRecording = 0x0310;
constexpr std::int32_t kIdFactoryReset = 0x031E;
constexpr std::int32_t kIdStopRecording = 0x034C;
constexpr std::int32_t kIdRealtimeClockSet = 0x0376;
constexpr std::uint8_t kConfigFileVersion = 1;
// The three header bytes (bus address and two offset bytes) plus these 5 image bytes fill the 8
// data bytes of a memory packet.
constexpr std::size_t kImageBytesPerPacket = 5;
// Both texts are exactly 8 characters, so TextRecord copies each of them whole into the data
// bytes.
constexpr std::string_view kRequesterName = "Cfg Only";
constexpr std::string_view kFactoryResetText = "FacReset";
constexpr const char* kWriteConfigCaption = "Runlogix WriteConfig";
constexpr const char* kSaveCaption = "Save Runlogix Config File";

// The length is the text size capped at 8: longer text is cut, and data bytes past the length keep
// whatever the record was constructed with.
SCanRecord TextRecord(std::int32_t identifier, std::string_view text)
{
    SCanRecord record;
    record.identifier = identifier;
    record.length = static_cast<std::uint8_t>(std::min(text.size(), SCanRecord::kDataSize));
    std::copy_n(text.begin(), record.length, record.data.begin());
    return record;
}

SCanRecord VersionRecord()
{
    SCanRecord record;
    record.identifier = kIdVersion;
    record.length = 1;
    record.data[0] = kConfigFileVersion;
    return record;
}

// The Main SD Card Processor's packets may set the hardware clock from this computer's, when the user
// wants it; none when not, or when this computer's clock can not be right.
std::optional<SCanRecord> ClockRecordIfWanted(CPrompter& prompter, const CClock& clock)
{
    // No is the default answer, so dismissing the question leaves the hardware clock alone.
    const EAnswer answer = prompter.Ask(
        "Set Runlogix Hardware Clock?\n\nIf you answer 'Yes', the current PC clock will be written to the SD card.\n"
        "After that, please insert the card into Runlogix in a timely manner!",
        "All Channel", EButtons::YesNo, EAnswer::No);
    if (answer != EAnswer::Yes)
        return std::nullopt;
    // For a year before 2000 the user is warned, and the configuration is still written, only
    // without a clock record.
    std::optional<SCanRecord> record = ClockRecord(clock.LocalTime());
    if (!record)
        prompter.Message("Invalid clock time on PC.  Not setting Runlogix clock", "Write Config", EIcon::Warning);
    return record;
}

// Adds '/' only when the folder is non-empty and does not already end with one: "E:/cards" gives
// "E:/cards/Runlogix.cfg", an empty folder gives the bare file name.
std::string CardFilePath(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + kConfigFileName;
}

void TellHowToTeachTheCard(CPrompter& prompter)
{
    prompter.Message("I don't know how to find your SD Card yet.\n"
                     "Please use your Runlogix to record a new logfile to your SD Card,\n"
                     "then insert that SD Card here to copy the logfile to this computer.\n\n"
                     "After that, I'll know how to find your SD Card!",
                     "Copying SD Card to PC", EIcon::Information);
}

void TellHowToLoadTheCard(CPrompter& prompter)
{
    prompter.Message("Configuration saved SUCCESSFULLY to SD Card.", kSaveCaption, EIcon::Information);
    prompter.Message(
        "PLEASE FOLLOW THESE INSTRUCTIONS CAREFULLY:\n\n1) Insert the card into your powered-on Runlogix hardware.\n\n"
        "2) If you have an LCD module, watch the message line for 'Config Complete'.\n"
        "   Otherwise, watch for the Main Module green LED to start blinking regularly again.\n\n"
        "3) Watch the LCD count up 10 seconds without interruption, or watch the Main Module\n"
        "   green LED blink regularly for 60 uninterrupted blinks (with no red blinks either).\n\n"
        "4) Record a test run.\n\n"
        "5) Use your PC to copy and open the test run. Confirm the new configuration is correct.\n\n"
        "HINT) When done, you may want to delete the file 'Runlogix.cfg' from the card, or just rename\n"
        "it to a different name.  Doing this will help Runlogix respond faster and get ready to record\n"
        "quicker, each time the card is re-inserted, because it no longer has to scan that config file\n"
        "every time!\n",
        kSaveCaption, EIcon::Information);
}

} // namespace

// Example: a 12-byte image gives memory packets at offsets 0, 5 and 10, the last one carrying two
// image bytes, then the completing packet with length 12. An empty image gives only the completing
// packet, with length and checksum 0.
std::vector<SCanRecord> ImagePacketRecords(int busAddress, std::span<const std::uint8_t> image,
                                           std::int32_t memoryIdentifier, std::int32_t completeIdentifier)
{
    std::vector<SCanRecord> records;
    std::uint16_t checksum = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += kImageBytesPerPacket) {
        SCanRecord& record = records.emplace_back();
        record.identifier = memoryIdentifier;
        // Every memory packet claims all 8 data bytes, even the last one when it carries fewer
        // image bytes.
        record.length = 8;
        record.data[0] = static_cast<std::uint8_t>(busAddress);
        // The offset is cast to 16 bits, so it stays exact only for images shorter than 65536
        // bytes.
        WriteLE16(record.data, 1, static_cast<std::uint16_t>(offset));
        const std::size_t count = std::min(kImageBytesPerPacket, image.size() - offset);
        for (std::size_t i = 0; i < count; ++i) {
            record.data[3 + i] = image[offset + i];
            // The sum wraps at 16 bits: 300 bytes of 0xFF add up to 76500, which is kept as 10964.
            checksum = static_cast<std::uint16_t>(checksum + image[offset + i]);
        }
    }
    SCanRecord& complete = records.emplace_back();
    complete.identifier = completeIdentifier;
    complete.length = 5;
    complete.data[0] = static_cast<std::uint8_t>(busAddress);
    WriteLE16(complete.data, 1, static_cast<std::uint16_t>(image.size()));
    WriteLE16(complete.data, 3, checksum);
    return records;
}

std::vector<SCanRecord> ModuleImageRecords(int busAddress, std::span<const std::uint8_t> image)
{
    return ImagePacketRecords(busAddress, image, kIdSetConfigurationMemory, kIdSetConfigurationComplete);
}

std::optional<SCanRecord> ClockRecord(const SLocalTime& time)
{
    constexpr int kFirstClockYear = 2000;
    if (time.year < kFirstClockYear)
        return std::nullopt;
    SCanRecord record;
    record.identifier = kIdRealtimeClockSet;
    record.length = 6;
    // The hardware counts years from 2000 in one byte.
    record.data[0] = static_cast<std::uint8_t>((time.year - kFirstClockYear) & 0xFF);
    record.data[1] = static_cast<std::uint8_t>(time.month);
    record.data[2] = static_cast<std::uint8_t>(time.day);
    record.data[3] = static_cast<std::uint8_t>(time.hour);
    record.data[4] = static_cast<std::uint8_t>(time.minute);
    record.data[5] = static_cast<std::uint8_t>(time.second);
    return record;
}

SCanRecord FactoryResetRecord()
{
    return TextRecord(kIdFactoryReset, kFactoryResetText);
}

std::optional<std::vector<SCanRecord>> ConfigurationRecords(CRunlogixConfiguration& configuration,
                                                            EConfigWriteMode mode, CPrompter& prompter,
                                                            const CClock& clock)
{
    std::vector<SCanRecord> records;
    for (CModuleGeneric& module : configuration.Modules()) {
        if (!module.m_decoded)
            continue;
        std::optional<SCanRecord> clockRecord;
        // The clock question comes before the image is built, so it is asked even when that
        // module's build then fails.
        if (module.m_moduleType == kModuleMainSdCardProcessor && mode == EConfigWriteMode::NewFile)
            clockRecord = ClockRecordIfWanted(prompter, clock);
        const std::optional<std::vector<std::uint8_t>> image = BuildImage(configuration, module, prompter);
        if (!image) {
            prompter.Message(Sprintf("Internal Program Error. The configuration of module %d does not fit its "
                                     "memory of %zu bytes.",
                                     module.m_moduleId, kImageSize),
                             kWriteConfigCaption, EIcon::Error);
            // Records already built for earlier modules are dropped, so nothing is written for any
            // module.
            return std::nullopt;
        }
        // With no decoded modules the loop adds nothing and the result is an empty list, not
        // nullopt, so an empty file gets written.
        records.push_back(VersionRecord());
        const std::vector<SCanRecord> imageRecords = ModuleImageRecords(module.m_busAddress, *image);
        records.insert(records.end(), imageRecords.begin(), imageRecords.end());
        if (clockRecord)
            records.push_back(*clockRecord);
        records.push_back(TextRecord(kIdStartRecording, kRequesterName));
        records.push_back(TextRecord(kIdStopRecording, kRequesterName));
    }
    return records;
}

std::optional<std::vector<SCanRecord>> RecordsToWrite(CRunlogixConfiguration& configuration, EConfigWriteMode mode,
                                                      bool factoryReset, CPrompter& prompter, const CClock& clock)
{
    // The factory-reset file holds only this record: the configuration is not read and no clock
    // question is asked.
    if (factoryReset)
        return std::vector<SCanRecord>{FactoryResetRecord()};
    return ConfigurationRecords(configuration, mode, prompter, clock);
}

bool WriteNewConfigurationFile(CRunlogixConfiguration& configuration, const std::string& path, bool factoryReset,
                               CPrompter& prompter, const CClock& clock)
{
    // The file is opened before the records are built, so a card that can not be written to is
    // reported before the user is asked about the clock.
    CReplacingFile file;
    if (!file.Create(path)) {
        prompter.Message(
            Sprintf("Error %d opening \n%s\n%s", file.LastError(), path.c_str(), file.LastErrorText().c_str()),
            kWriteConfigCaption, EIcon::Error);
        return false;
    }
    const std::optional<std::vector<SCanRecord>> records =
        RecordsToWrite(configuration, EConfigWriteMode::NewFile, factoryReset, prompter, clock);
    // ConfigurationRecords has already shown its message, so none is added here.
    if (!records)
        return false;
    // Commit runs only after a successful Write; either failure ends in the one message below with
    // the file's last error.
    if (file.Write(EncodeCanRecords(*records)) && file.Commit())
        return true;
    prompter.Message(Sprintf("Error %d writing\n%s\n%s", file.LastError(), path.c_str(), file.LastErrorText().c_str()),
                     kWriteConfigCaption, EIcon::Error);
    return false;
}

bool SendConfigurationToSdCard(CLgvLogfile* logfile, bool factoryReset, CIniFile& settings, CPrompter& prompter,
                               const CClock& clock, const CardFolderChooser& chooseFolder)
{
    // The card's location is taught by copying a logfile from it; after a failed attempt the user may
    // point at another folder, starting from that location.
    std::optional<std::string> chosen;
    // Each pass tries one folder: the stored sdcardpath first, then whatever folder the user chose
    // after a failure.
    for (;;) {
        const std::string folder = chosen.value_or(settings.GetString("communications", "sdcardpath", ""));
        // An empty stored path means the card's location was never taught; an empty folder from
        // the chooser also ends here.
        if (folder.empty()) {
            TellHowToTeachTheCard(prompter);
            return false;
        }
        // Checked inside the loop, but logfile never changes between passes, so only the first
        // pass can stop here.
        if (logfile == nullptr) {
            prompter.Message("Internal Error. Please close the properties window,\n"
                             "load it again, check your work, and try again.",
                             kSaveCaption, EIcon::Error);
            return false;
        }
        CLgvConfigurationHolder* holder = logfile->GetConfigurationHolder();
        if (holder == nullptr) {
            prompter.Message("Program Error: Not dealing with Runlogix logfile.", kSaveCaption, EIcon::Error);
            return false;
        }
        if (WriteNewConfigurationFile(holder->Configuration(), CardFilePath(folder), factoryReset, prompter, clock)) {
            TellHowToLoadTheCard(prompter);
            return true;
        }
        if (prompter.Ask("Try another location?", "Sending Config to SD Card", EButtons::YesNo, EAnswer::No) !=
            EAnswer::Yes)
            return false;
        // Without a chooser another folder can not be picked, so the user is told how the card's
        // location is taught instead.
        if (!chooseFolder) {
            TellHowToTeachTheCard(prompter);
            return false;
        }
        // The chooser always starts at the stored path, not at the folder that just failed; the
        // chosen folder is used only in this loop and never written to the settings.
        chosen = chooseFolder(settings.GetString("communications", "sdcardpath", ""));
        if (!chosen)
            return false;
    }
}

bool SendFactoryResetToSdCard(CLgvLogfile* logfile, CIniFile& settings, CPrompter& prompter, const CClock& clock,
                              const CardFolderChooser& chooseFolder)
{
    constexpr const char* kCaption = "FACTORY RESET";
    // Two separate Yes answers, each with No as the default, are needed before the reset file is
    // written.
    if (prompter.Ask("This action will cause a FACTORY RESET of your Runlogix.\n"
                     "All settings and sensor calibrations will revert back to\n"
                     "their values when the hardware came from the factory.\n\n"
                     "If you say yes, a special Runlogix.cfg file will be written\n"
                     "to an SD Memory Card.  Later, you will insert the card into\n"
                     "a Runlogix module.  At that time, the factory reset will\n"
                     "occur for all Runlogix modules that are connected and powered\n"
                     "up.\n\nARE YOU SURE YOU WANT TO DO THIS?",
                     kCaption, EButtons::YesNo, EAnswer::No) != EAnswer::Yes)
        return false;
    if (prompter.Ask("ARE YOU REALLY, REALLY SURE you want to do a FACTORY RESET?", kCaption, EButtons::YesNo,
                     EAnswer::No) != EAnswer::Yes)
        return false;
    return SendConfigurationToSdCard(logfile, true, settings, prompter, clock, chooseFolder);
}

} // namespace rlx
