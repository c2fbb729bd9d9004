/*
 * Names module types and stores a module's configuration memory as it arrives in packets.
 * StoreMemoryPacket copies each packet into the fixed image and marks the 5-byte chunk it starts
 * in. HasNoHoles checks those marks before the image is decoded.
 */
#include "config/module_generic.h"

#include <algorithm>

namespace rlx {

const char* ModuleTypeName(int moduleType)
{
    switch (moduleType) {
    case kModuleMainSdCardProcessor:
        return "Main SD Card Processor";
    case kModuleLcd:
        return "LCD Module";
    case kModuleLcdSdCardProcessor:
        return "LCD SD Card Processor";
    case kModuleMain:
        return "Main Module";
    case kModuleAnalog:
        return "Analog Module";
    case kModuleEgt:
        return "EGT Module";
    default:
        return "Unknown Module Type";
    }
}

bool IsSdCardProcessor(int moduleType)
{
    return moduleType == kModuleMainSdCardProcessor || moduleType == kModuleLcdSdCardProcessor;
}

CModuleGeneric::CModuleGeneric(int busAddress) : m_moduleId(busAddress), m_busAddress(busAddress) {}

bool CModuleGeneric::StoreMemoryPacket(std::span<const std::uint8_t> bytes, std::size_t startIndex)
{
    if (bytes.empty())
        return true;
    if (startIndex >= kImageSize)
        return false;
    // Example: startIndex 1020 with 10 bytes stores 4, sets the received length to 1024 and
    // returns false without marking chunk 204.
    const std::size_t stored = std::min(bytes.size(), kImageSize - startIndex);
    std::copy_n(bytes.begin(), stored, m_image.begin() + static_cast<std::ptrdiff_t>(startIndex));
    m_receivedLength = startIndex + stored;
    if (stored < bytes.size())
        return false;
    // The chunk is the start index over 5, so a packet at 15 marks chunk 3.
    m_chunkReceived.set(startIndex / kChunkSize);
    return true;
}

bool CModuleGeneric::HasNoHoles() const
{
    bool arrivedAbove = false;
    // Counts down from chunk 204. With chunks 0, 1 and 3 received, the missing chunk 2 lies below
    // 3 and fails the check, while missing chunks above the highest received one do not.
    for (std::size_t chunk = kChunkCount; chunk-- > 0;) {
        if (m_chunkReceived.test(chunk))
            arrivedAbove = true;
        else if (arrivedAbove)
            return false;
    }
    return true;
}

} // namespace rlx
