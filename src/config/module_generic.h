#pragma once

#include "config/calibration.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <vector>

namespace rlx {

class CSensorGeneric;

// Module types (image byte 14).
inline constexpr int kModuleMainSdCardProcessor = 1;
inline constexpr int kModuleLcd = 2;
inline constexpr int kModuleLcdSdCardProcessor = 3;
inline constexpr int kModuleMain = 11;
inline constexpr int kModuleAnalog = 30;
inline constexpr int kModuleEgt = 40;

[[nodiscard]] const char* ModuleTypeName(int moduleType);
[[nodiscard]] bool IsSdCardProcessor(int moduleType);

inline constexpr std::size_t kImageSize = 1024;
inline constexpr std::size_t kChunkSize = 5;
inline constexpr std::size_t kChunkCount = 205;

// Slots of an LCD page, in the order the image lists them.
enum ELcdSlot : std::size_t {
    kSlotL1,
    kSlotL2,
    kSlotL3,
    kSlotL4,
    kSlotR1,
    kSlotR2,
    kSlotR3,
    kSlotR4,
    kSlotCenter,
    kSlotGauge,
    kLcdSlotCount
};

// One LCD page: the sensor shown in each slot (0 = blank).
struct CLCDPage {
    std::array<int, kLcdSlotCount> m_slots{};
    bool operator==(const CLCDPage&) const = default;
};

// A calibration the LCD Module uses, with its position in the module's list.
struct CLCDUSC {
    CS_CALIB m_calib;
    int m_position = 0;
};

// A channel as the LCD Module shows it.
struct CLCDIS {
    static constexpr std::size_t kMaxNameLength = 10;
    static constexpr std::size_t kMaxCenterNameLength = 8;

    int m_sensorId = 0;
    const CLCDUSC* m_calibration = nullptr; // in the owning module's LCD calibration list
    std::string m_name;
};

// One module on the CAN bus and its configuration memory.
// Not copyable: sensors and LCD items point into it and into its lists.
class CModuleGeneric {
public:
    static constexpr std::array<int, 14> kDefaultLcdSettings{193, 51, 20, 20, 20, 0, 0, 15, 0, 153, 41, 10, 10, 4};

    // A module first named by a configuration packet: its ID is the address it was seen at.
    explicit CModuleGeneric(int busAddress);
    CModuleGeneric(const CModuleGeneric&) = delete;
    CModuleGeneric& operator=(const CModuleGeneric&) = delete;

    // Copies a configuration-memory packet into the image from startIndex, stopping at the image end.
    // The received length becomes the index after the last byte stored (the latest packet decides).
    // True, and the chunk's flag set, when every byte fitted; a packet without bytes changes nothing.
    [[nodiscard]] bool StoreMemoryPacket(std::span<const std::uint8_t> bytes, std::size_t startIndex);

    // True when, scanning from the top, no missing chunk lies below one that arrived.
    [[nodiscard]] bool HasNoHoles() const;

    [[nodiscard]] bool IsLcdModule() const { return m_moduleType == kModuleLcd; }

    int m_moduleId = 0;
    int m_busAddress = 0;
    int m_firmwareVersion = 0;
    int m_moduleType = 0;
    float m_frequencyNumerator = 0.0f;
    float m_directScale = 0.0f;
    std::size_t m_receivedLength = 0;
    bool m_decoded = false;
    std::array<std::uint8_t, kImageSize> m_image{};
    std::bitset<kChunkCount> m_chunkReceived;
    std::vector<CSensorGeneric*> m_sensors; // owned by the configuration

    // SD card processors.
    std::uint8_t m_sdStatus = 255;
    std::int32_t m_sdRetries = -1;

    // LCD Module. The page count is kept apart from the list because an image may announce more pages
    // than it holds.
    std::array<std::uint8_t, 16> m_lcdRawBlock{};
    std::array<int, 14> m_lcdSettings = kDefaultLcdSettings;
    int m_lcdPageCount = 0;
    std::vector<CLCDPage> m_pages;
    std::list<CLCDUSC> m_lcdCalibrations; // a list: items point at its elements
    std::vector<CLCDIS> m_lcdItems;
};

} // namespace rlx
