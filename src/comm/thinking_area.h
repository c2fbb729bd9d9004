#pragma once

#include "core/logfile_type.h"
#include "formats/legacy/legacy_calibration.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

// A channel name as the thinking area keeps it: ten characters padded with blanks.
inline constexpr std::size_t kThinkingNameWidth = 10;
using TThinkingName = std::array<char, kThinkingNameWidth>;

[[nodiscard]] TThinkingName MakeThinkingName(std::string_view text);
// The name without its trailing blanks.
[[nodiscard]] std::string ShownName(const TThinkingName& name);

inline constexpr std::size_t kVeltrixAnalogInputs = 32;
inline constexpr std::size_t kVeltrixConfigurationSize = 1024;
inline constexpr std::size_t kChronovaConfigurationSize = 512;

// The working copy of a Veltrix or Chronova configuration that every copy goes through and the
// calibration pages edit: what the loggers' configuration memories (the headers of their logfiles)
// hold, in one layout for all four kinds. Numbers are plain numbers here; the images hold them
// big-endian. Each field notes the kinds that use it (V Veltrix, PD Zav Iror, D Drag/Sportsman,
// S Standard).
struct SThinkingArea {
    std::uint8_t schema = 0;           // the configuration's kind: its image's byte 3
    std::uint8_t engineType = 0;       // all
    std::uint8_t cylinders = 0;        // all: the engine RPM divisor n
    std::uint8_t strokes = 0;          // all: 2 selects the second engine RPM table
    std::uint16_t redline = 0;         // all
    std::uint8_t inputShaftPulses = 0; // V, PD, D: magnets per revolution
    std::uint8_t driveshaftPulses = 0; // V, PD, D
    // S: the image's two bytes as they are. The settings file has always shown them read as a
    // little-endian number, so profiles keep that; the hardware reads them big-endian.
    std::array<std::uint8_t, 2> speedFactor{};
    std::uint8_t analogConfig = 0; // PD, D, S: a clear bit records an analog input
    std::uint8_t inputConfig = 0;  // PD, D: clear bits record engine RPM (1), driveshaft (0), input shaft (2)
    std::array<std::uint8_t, 5> recordBits{}; // V: clear bits record inputs, as a session sector's bytes 15 to 19
    std::uint8_t standardInputConfig = 0;     // S: as inputConfig (bit 0 the speed)
    std::uint8_t switchBits = 0;              // PD, D, S: bit 7 switch 1 (S: the brake), bit 6 switch 2
    std::uint8_t switchPolarity = 0;          // V: bits 0 to 3 for switches 1 to 4
    std::array<SLegacyCalibration, kVeltrixAnalogInputs> analogCalibrations{}; // V 32, PD 13, D and S 8
    std::array<std::uint8_t, 2> flowPulses{};                                  // V: F1, F2 pulses per unit
    std::array<SLegacyCalibration, 2> flowCalibrations{};                      // V
    std::array<TThinkingName, kVeltrixAnalogInputs> analogNames{};             // Chronova names are 4 characters long
    TThinkingName rpmName{};                                                   // V
    TThinkingName driveshaftName{};                                            // V
    TThinkingName inputShaftName{};                                            // V
    std::array<TThinkingName, 2> flowNames{};                                  // V
    std::array<TThinkingName, 4> switchNames{};                                // V
    std::uint16_t timerPeriod = 0;                                             // V: the sample clock's dividers
    std::uint8_t timerPerMs = 0;                                               // V
    std::uint8_t msps = 0;                                                     // V
    std::uint8_t mspsRpm = 0;                                                  // V
    std::uint8_t mspsSwt = 0;                                                  // V
    std::uint8_t mspsA16 = 0;                                                  // V
    std::uint8_t mspsA20 = 0;                                                  // V
    std::uint8_t mspsA32 = 0;                                                  // V
    std::uint16_t minRecordSamples = 0;                                        // V
    std::uint16_t autoStopCount = 0;                                           // V: the automatic-stop RPM as a count
    std::array<std::uint16_t, 5> shiftCounts{};                                // V: first to fourth gear and fallback
    std::uint16_t recordHoldSamples = 0;                                       // V

    bool operator==(const SThinkingArea&) const = default;
};

// Bits of a configuration's bytes; a recording bit records its input while clear.
void SetBit(std::uint8_t& bits, int bit, bool set);
[[nodiscard]] bool IsRecorded(std::uint8_t bits, int bit);
void SetRecorded(std::uint8_t& bits, int bit, bool recorded);

// The Veltrix recording bits (a clear bit records the input): the first byte of recordBits holds the
// engine, the shafts, the flows and, for all four switches, bit 0; the analog inputs follow, eight to a
// byte, the first in the top bit.
inline constexpr int kVeltrixEngineBit = 7;
inline constexpr int kVeltrixDriveshaftBit = 6;
inline constexpr int kVeltrixInputShaftBit = 5;
inline constexpr int kVeltrixFlowBits[] = {4, 3};
inline constexpr int kVeltrixSwitchesBit = 0;
[[nodiscard]] constexpr std::size_t VeltrixAnalogRecordByte(std::size_t input)
{
    return 1 + input / 8;
}
[[nodiscard]] constexpr int VeltrixAnalogRecordBit(std::size_t input)
{
    return static_cast<int>(7 - input % 8);
}

// The kind of configuration a schema byte names: 1 to 5 Standard, '2' Drag/Sportsman, '<' Zav Iror,
// 'F' Veltrix; none for any other.
[[nodiscard]] std::optional<ELogfileType> ConfigurationSchema(std::uint8_t schema);
// How many analog inputs a kind of configuration has.
[[nodiscard]] std::size_t AnalogInputCount(ELogfileType schema);
// The size of a kind's configuration image (the hardware's first pages, the logfile's header).
[[nodiscard]] std::size_t ConfigurationSize(ELogfileType schema);

// The thinking area of an image of the kind schema; image holds at least ConfigurationSize bytes.
[[nodiscard]] SThinkingArea ImageToThinkingArea(std::span<const std::uint8_t> image, ELogfileType schema);
// Writes the fields the kind holds into image, leaving every other byte as it is.
void ThinkingAreaToImage(const SThinkingArea& area, ELogfileType schema, std::span<std::uint8_t> image);

} // namespace rlx
