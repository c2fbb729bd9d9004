#pragma once

#include "logfile/run_notes_fields.h"
#include "logfile/run_notes_layout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace rlx {

class CFile;
class CRunlogixConfiguration;

// What only some logfile types can do. A logfile hands out the capabilities its type has (see
// CLgvLogfile::GetRunChoice and its neighbours), so that the viewer and the command line reach them
// without knowing the type's class.

// A type that asks which run to open (the legacy types, which keep several runs in one file).
class CLgvRunChoice {
public:
    virtual ~CLgvRunChoice() = default;

    // Asks the user which run to open, offering lastRun; none when the user cancels.
    using TRunChooser = std::function<std::optional<std::int32_t>(std::int32_t lastRun)>;

    // Without a chooser the last run opens.
    virtual void SetRunChooser(TRunChooser chooser) = 0;
};

// A type whose channels can be lined up after a sensor sent its samples late (Runlogix).
class CLgvTimeShiftRepair {
public:
    virtual ~CLgvTimeShiftRepair() = default;

    [[nodiscard]] virtual bool IsTimeShiftRepaired() const = 0;
    // Lines up channels whose samples ran on past the driveshaft's (or the engine's) by shifting them to
    // end where the run ends, in memory only; false without either reference channel.
    [[nodiscard]] virtual bool ApplyTimeShiftRepair() = 0;
    // ApplyTimeShiftRepair, remembered in the logfile so that the next opening repeats it.
    [[nodiscard]] virtual bool RepairTimeShift() = 0;
    // Takes a remembered repair back, in memory and in the logfile; false after the message when the
    // logfile could not be written.
    [[nodiscard]] virtual bool RestoreTimeShift() = 0;
};

// A type whose run notes are one block set field by field (Runlogix).
class CLgvRunNotesEditor {
public:
    virtual ~CLgvRunNotesEditor() = default;

    // A copy of the run notes, or none when the block was not received completely.
    [[nodiscard]] virtual std::optional<RunNotesBlock> GetRunNotesBlock() const = 0;
    // Stores the notes sheet's block in the open file; false after the error message.
    [[nodiscard]] virtual bool WriteRunNotes(CFile& file, const RunNotesBlock& block) = 0;
};

// A type that keeps notes blocks of its own: one for the logfile and one for each run (the legacy types).
class CLgvNotesBlocks {
public:
    enum class EBlock { Logfile, Run };

    virtual ~CLgvNotesBlocks() = default;

    // The block's size in the file.
    [[nodiscard]] virtual std::size_t NotesBlockSize(EBlock block) const = 0;
    // The logfile notes' fields: description, date, time and the text.
    [[nodiscard]] virtual std::span<const SNamedRunNotesField> LogfileNotesFields() const = 0;
    // What the type's run notes hold beyond the fields of NamedRunNotesFields() (temperatures, pressures,
    // readings at the finish); the field names are the notes pages' own.
    [[nodiscard]] virtual std::span<const SNamedRunNotesField> RunNotesReadings() const = 0;
    // The logfile's or the open run's block; none when there is none or it does not read as notes (a read
    // that fails says why).
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> ReadNotesBlock(CFile& file, EBlock block) = 0;
    // Writes the block over the existing one, or appends it and links it; false after the message. The
    // logfile notes record the number of runs the logfile holds.
    [[nodiscard]] virtual bool SaveNotesBlock(CFile& file, EBlock block, std::span<const std::uint8_t> bytes) = 0;
};

// A type that carries the configuration of the hardware that recorded it (Runlogix).
class CLgvConfigurationHolder {
public:
    virtual ~CLgvConfigurationHolder() = default;

    // For the configuration dialogs and the configuration file, which edit and encode it in place.
    virtual CRunlogixConfiguration& Configuration() = 0;
    // Keeps the edited configuration: the user calculated channels' definitions go to the settings and
    // the configuration records onto the end of the logfile, all of them or none, where the next opening
    // reads them. False after the message.
    [[nodiscard]] virtual bool StoreConfiguration() = 0;
};

// A type whose header is the configuration memory of the hardware that recorded it (the legacy types),
// which the configuration copy reads and rewrites.
class CLgvConfigurationImage {
public:
    virtual ~CLgvConfigurationImage() = default;

    // The header as the file holds it.
    [[nodiscard]] virtual std::span<const std::uint8_t> Header() const = 0;
    // Puts header (of the same size) in place of the logfile's and writes it into the file; false after
    // the message, the old header kept.
    [[nodiscard]] virtual bool RewriteHeader(CFile& file, std::span<const std::uint8_t> header) = 0;
};

} // namespace rlx
