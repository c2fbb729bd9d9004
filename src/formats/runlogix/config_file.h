#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rlx {

class CClock;
class CIniFile;
class CLgvLogfile;
class CPrompter;
class CRunlogixConfiguration;
struct SLocalTime;

// Where the configuration records go.
enum class EConfigWriteMode {
    NewFile = 0,     // a named file (the SD card's Runlogix.cfg), replaced as a whole
    OpenLogfile = 1, // the open logfile itself, appended
    AppendToFile = 2 // a named existing file (a logfile being repaired), appended
};

// The name the hardware looks for in the card's root.
inline constexpr const char* kConfigFileName = "Runlogix.cfg";

// A module's configuration image as packets: a memory packet for every 5 bytes (bus address, offset
// little-endian, the bytes; the last one padded with zeros), then the packet that completes it with the
// image length and the 16-bit sum of the image bytes. The hardware sends its memory this way when it
// starts recording and loads it from the card the same way, under other identifiers.
[[nodiscard]] std::vector<SCanRecord> ImagePacketRecords(int busAddress, std::span<const std::uint8_t> image,
                                                         std::int32_t memoryIdentifier,
                                                         std::int32_t completeIdentifier);

// The packets that load one module's configuration image.
[[nodiscard]] std::vector<SCanRecord> ModuleImageRecords(int busAddress, std::span<const std::uint8_t> image);

// The packet that sets the hardware clock; none for a time before 2000, which the hardware can not hold.
[[nodiscard]] std::optional<SCanRecord> ClockRecord(const SLocalTime& time);

// The one record of the factory-reset file.
[[nodiscard]] SCanRecord FactoryResetRecord();

// Everything the configuration file carries, module by module in the configuration's order: Version,
// the image packets, for the Main SD Card Processor of a new file the clock (when the user wants it set)
// and the start and stop recording packets. Modules whose image was never decoded are left out: their
// image is unknown, and loading an empty one would wipe the module. nullopt (after the message) when an
// image does not fit the module's memory.
[[nodiscard]] std::optional<std::vector<SCanRecord>> ConfigurationRecords(CRunlogixConfiguration& configuration,
                                                                          EConfigWriteMode mode, CPrompter& prompter,
                                                                          const CClock& clock);

// What a configuration write puts into its file: the factory-reset record, or ConfigurationRecords.
[[nodiscard]] std::optional<std::vector<SCanRecord>> RecordsToWrite(CRunlogixConfiguration& configuration,
                                                                    EConfigWriteMode mode, bool factoryReset,
                                                                    CPrompter& prompter, const CClock& clock);

// Writes a new configuration file (or the factory-reset file) at path, replacing any file there at
// once and whole. False after the message naming the failed step.
[[nodiscard]] bool WriteNewConfigurationFile(CRunlogixConfiguration& configuration, const std::string& path,
                                             bool factoryReset, CPrompter& prompter, const CClock& clock);

// Asks the user for a folder to put the card's file in, starting at startFolder; none when cancelled.
using CardFolderChooser = std::function<std::optional<std::string>(const std::string& startFolder)>;

// Puts the open logfile's configuration (or the factory-reset file) on the SD card the settings name,
// telling the user how to load it into the hardware. logfile is null without an open document. When the
// file can not be written there the user may try another folder, chosen with chooseFolder; without a
// chooser the user learns how the card's location is taught. True once the file is on the card.
[[nodiscard]] bool SendConfigurationToSdCard(CLgvLogfile* logfile, bool factoryReset, CIniFile& settings,
                                             CPrompter& prompter, const CClock& clock,
                                             const CardFolderChooser& chooseFolder = {});

// The factory-reset command: after two confirmations, the factory-reset file goes to the SD card. True
// once it is there.
[[nodiscard]] bool SendFactoryResetToSdCard(CLgvLogfile* logfile, CIniFile& settings, CPrompter& prompter,
                                            const CClock& clock, const CardFolderChooser& chooseFolder = {});

} // namespace rlx
