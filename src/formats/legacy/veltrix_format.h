#pragma once

#include "core/cid.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace rlx::veltrix {

// Header (1024 bytes).
inline constexpr std::size_t kHeaderSize = 1024;
inline constexpr std::uint8_t kTypeByte = 'F';
inline constexpr std::size_t kBlockCount = 4;
inline constexpr std::size_t kRpmDivisor = 10;
inline constexpr std::size_t kRpmTable = 11; // 2: the second engine RPM table
inline constexpr std::size_t kInputShaftPulses = 12;
inline constexpr std::size_t kDriveshaftPulses = 13;
inline constexpr std::size_t kSwitchPolarity = 21;
inline constexpr std::size_t kNameWidth = 10;
inline constexpr std::size_t kRpmName = 24;
inline constexpr std::size_t kDriveshaftName = 34;
inline constexpr std::size_t kInputShaftName = 44;
inline constexpr std::size_t kF1Name = 54;
inline constexpr std::size_t kF2Name = 64;
inline constexpr std::size_t kSwitchNames = 74;    // + 10 per switch
inline constexpr std::size_t kAnalogNames = 114;   // + 10 per input
inline constexpr std::size_t kClockDividerA = 434; // 16 bits
inline constexpr std::size_t kClockDividerB = 436;
inline constexpr std::size_t kClockDividerC = 437;
inline constexpr std::size_t kF1Pulses = 443;
inline constexpr std::size_t kF2Pulses = 444;
inline constexpr std::size_t kF1Calibration = 445;
inline constexpr std::size_t kF2Calibration = 461;
inline constexpr std::size_t kOldestSession = 484;
inline constexpr std::size_t kNewestSession = 486;
inline constexpr std::size_t kLogfileNotes = 506;
inline constexpr std::size_t kAnalogCalibrations = 512; // + 16 per input

// Session sector (512 bytes).
inline constexpr std::size_t kFirstDataSector = 13;
inline constexpr std::size_t kEnableBits = 15;       // clear = recorded
inline constexpr std::size_t kAnalogEnableBits = 16; // 4 bytes, clear = recorded
inline constexpr std::size_t kZeroTime = 26;         // hours, minutes, seconds, hundredths
inline constexpr std::size_t kFaultCode = 34;
inline constexpr std::size_t kStopReason = 35;
inline constexpr std::size_t kDuration = 36; // hours, minutes, seconds, hundredths
inline constexpr std::size_t kVrt = 189;     // 24 bits
inline constexpr std::size_t kRunNotes = 506;

// Notes blocks.
inline constexpr std::size_t kLogfileNotesSize = 2816;
inline constexpr std::size_t kRunNotesSize = 3840;

// Data sectors carry the bit stream in their first bytes.
inline constexpr std::size_t kDataBytesPerSector = 508;

inline constexpr std::int32_t kAnalogInputs = 32;
inline constexpr std::int32_t kSwitches = 4;
inline constexpr std::uint8_t kNormalStop = 4;
// A logger whose memory filled up stops at this location, which lies just past its memory.
inline constexpr std::uint8_t kMemoryFull1 = 6;
inline constexpr std::uint8_t kMemoryFull2 = 7;
inline constexpr std::int32_t kMemoryEndBlock = 8;
// The sample clock's crystal; its clock dividers divide a quarter of it.
inline constexpr std::int64_t kCrystalHz = 22'118'400;
// Six base positions per frame in a super-sampled run.
inline constexpr std::int32_t kSuperSamples = 6;

// How a frame carries an input.
enum class EKind : std::uint8_t {
    EveryFrame = 0,     // one sample per frame
    Suspension = 1,     // six 8-bit samples per frame, each times 4
    AlternateFrame = 2, // one sample every other frame, by the parity of the CID
};

// One recorded input of the frame: its CID, how and how wide it is, and the bit of the session sector
// that says it was recorded (clear = recorded).
struct SInput {
    std::int32_t cid;
    EKind kind;
    std::int32_t bits;
    std::size_t enableByte;
    std::int32_t enableBit;
};

inline constexpr std::int32_t kSuspensionSampleBits = 8;
inline constexpr std::int32_t kSuspensionScale = 4;

// Analog input n (1 to 32) has the CID n + 5 and its record-enable bit in bytes 16 to 19.
[[nodiscard]] constexpr SInput AnalogInput(std::int32_t n)
{
    const std::int32_t i = n - 1;
    const EKind kind = n <= 16 ? EKind::AlternateFrame : n <= 20 ? EKind::Suspension : EKind::EveryFrame;
    return {CID_A1 + i, kind, kind == EKind::Suspension ? kSuspensionSampleBits * kSuperSamples : 10,
            kAnalogEnableBits + static_cast<std::size_t>(i / 8), 7 - i % 8};
}

// Every input of the frame, in the order the frame carries them (CID order).
[[nodiscard]] constexpr std::array<SInput, 41> FrameInputs()
{
    std::array<SInput, 41> inputs{};
    inputs[0] = {CID_RPM, EKind::EveryFrame, 13, kEnableBits, 7};
    inputs[1] = {CID_DRV, EKind::EveryFrame, 13, kEnableBits, 6};
    inputs[2] = {CID_INP, EKind::EveryFrame, 13, kEnableBits, 5};
    inputs[3] = {CID_F1, EKind::EveryFrame, 13, kEnableBits, 4};
    inputs[4] = {CID_F2, EKind::EveryFrame, 13, kEnableBits, 3};
    for (std::int32_t n = 1; n <= kAnalogInputs; ++n)
        inputs[static_cast<std::size_t>(4 + n)] = AnalogInput(n);
    for (std::int32_t k = 0; k < kSwitches; ++k)
        inputs[static_cast<std::size_t>(37 + k)] = {CID_S1 + k, EKind::EveryFrame, 1, kEnableBits, 0};
    return inputs;
}

} // namespace rlx::veltrix
