#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

class CSynthNoise;

// Identifier of a sample packet: bits 11..8 are 4, the low byte is the sensor id.
inline constexpr std::int32_t kSamplePacketBase = 0x0400;

// One sample packet as the sensor's module sent it onto the bus.
struct SSamplePacket {
    SCanRecord record;
    std::int64_t sentMs = 0; // the time of its last sample: packets of all sensors go into the file by it
};

// How the way to the SD card spoils a sensor's packets: now and then one is lost (a sequence gap) or
// sent twice in a row (a repeat).
struct SDeliveryFaults {
    bool gaps = false;
    bool repeats = false;
};

// What a sensor's samples became on the bus.
struct SEncodedSensor {
    std::vector<SSamplePacket> packets; // in sending order: repeats included, lost packets left out
    // Per sample what the decoder ends up with: the packed word (a switch state for switches). A lost
    // packet's samples read as the last sample before it, which is what the decoder fills gaps with;
    // switch states are padded to a whole number of bitmap packets with the last state.
    std::vector<std::uint16_t> delivered;
    int lostPackets = 0;
    int repeatedPackets = 0;
};

struct SSensorStream {
    int sensorId = 0;
    int intervalMs = 1;
    int forceFlushCount = 0; // at most this many samples per packet; 0: as many as fit
};

// Packed words as code streams: per packet the sequence nibble, a timestamp where one is due (with sync
// in the sensor's first packet and at each new second), then the shortest code for each word: a 5, 9 or
// 13-bit delta from the word before, or the absolute word at the start and after a lost packet.
// A packet is lost only where the decoder can tell and fill the gap: never the first one or two in a
// row, and only when the sequence nibble after it differs from the one before it.
[[nodiscard]] SEncodedSensor EncodeCodeStream(const SSensorStream& stream, std::span<const std::uint16_t> words,
                                              const SDeliveryFaults& faults, CSynthNoise& noise);

// Switch states as bitmap packets of up to 53 states each. Bitmaps are never lost: an unsynced switch
// gets no gap filling. They may be repeated.
[[nodiscard]] SEncodedSensor EncodeSwitchBitmaps(const SSensorStream& stream, std::span<const std::uint8_t> states,
                                                 const SDeliveryFaults& faults, CSynthNoise& noise);

} // namespace rlx
