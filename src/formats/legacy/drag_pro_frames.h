#pragma once

#include "formats/legacy/chronova_sectors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace rlx {

// The sample data of the Zav Iror logger: one bit stream over a chain of data sectors, a frame per
// sample period. Inputs come in groups whose first member carries a flag bit: when it is set every
// member of the group stores the difference from its previous reading instead of the reading.
// Each data sector names the position in the frame (its phase) of the input that continues in it.

enum class EDragProGroup { None, Rpm, AnalogA, AnalogB };

// One input of a frame, in the order frames hold them.
struct SDragProRow {
    std::int32_t cid = 0;
    std::int32_t absoluteBits = 0;
    std::int32_t deltaBits = 0;
    bool readsGroupFlag = false;
    EDragProGroup group = EDragProGroup::None;
    std::size_t enableByte = 0; // in the session sector; a clear bit means recorded
    std::uint8_t enableMask = 0;
};

// Switches 1 and 2, engine, driveshaft and input shaft, analog inputs 1 to 13.
[[nodiscard]] std::span<const SDragProRow> DragProRows();

// The session bytes that say what was recorded.
struct SDragProRecorded {
    static constexpr std::size_t kInputsOffset = 17;
    static constexpr std::size_t kAnalogsOffset = 18;

    std::uint8_t inputs = 0xFF;  // bit 1 engine, bit 0 driveshaft and the switches, bit 2 input shaft
    std::uint8_t analogs = 0xFF; // bits 7 and 6 analog inputs 1-4 and 5-8, bits 4 to 0 inputs 9 to 13

    [[nodiscard]] bool IsGroupActive(EDragProGroup group) const;
    [[nodiscard]] bool IsRecorded(const SDragProRow& row) const;
};

// Where the frames of a session lie and how many there are.
struct SDragProFrameSource {
    SDragProRecorded recorded;
    SLocation first;
    SLocation final;
    std::uint8_t lastDataByte = 0; // index of the last data byte in the final sector
    std::int32_t frameCount = 0;
    bool demonstration = false; // demonstration files have no flag bit for analog inputs 9 to 13
};

enum class EDragProStop {
    FrameCount,   // every frame asked for was decoded
    DataEnd,      // the final sector ended within a frame
    ZeroLink,     // a sector links to (0, 0)
    InvalidPhase, // a sector continues another input than the frame expects
    ReadFailed,   // a sector could not be read (the reader has said why)
    ChainLoop,    // the sector links visit more sectors than the file holds
};

struct SDragProDecodeResult {
    std::int32_t frames = 0; // frames decoded completely
    EDragProStop stop = EDragProStop::FrameCount;
    SLocation location; // the sector the stop concerns
    std::int32_t gotPhase = 0;
    std::int32_t expectedPhase = 0;
};

// Receives each reading (after differences are added) with its row in DragProRows() and its frame.
using DragProSampleSink = std::function<void(std::size_t row, std::int32_t reading, std::int32_t frame)>;

// Decodes up to source.frameCount frames, moving through at most sectorBound sectors (no chain of
// distinct sectors in the file is longer). A frame that can not be completed stops the decoding;
// its readings delivered so far stay delivered.
[[nodiscard]] SDragProDecodeResult DecodeDragProFrames(const SDragProFrameSource& source, std::int64_t sectorBound,
                                                       const ChronovaSectorReader& readSector,
                                                       const DragProSampleSink& sink);

} // namespace rlx
