/*
 * Feeds the Veltrix bit stream to decoders through large sector reads. Hold checks whether enough
 * bits are buffered and, if not, calls HoldMore, which drops the consumed bytes and calls Refill
 * until enough bits arrive. Refill reads up to 128 sectors from m_next and keeps the 508 data
 * bytes of each. StreamBitsInMemory bounds the stream's length from the geometry alone.
 */
#include "formats/legacy/veltrix_bit_reader.h"

#include "formats/legacy/veltrix_format.h"
#include "platform/file.h"

#include <algorithm>

namespace rlx {

CVeltrixBitReader::CVeltrixBitReader(CFile& file, const CVeltrixGeometry& geometry, SLocation first)
    : m_file(file), m_geometry(geometry), m_next(first), m_bytes(kLoadSlack)
{
}

bool CVeltrixBitReader::HoldMore(std::size_t bits)
{
    // The bytes read so far make room; the byte holding the next bit stays.
    const std::size_t firstKept = m_bitPosition / 8;
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(firstKept));
    m_bitPosition -= 8 * firstKept;
    m_endBit -= 8 * firstKept;
    while (m_endBit - m_bitPosition < bits) {
        if (!Refill())
            return false;
    }
    return true;
}

bool CVeltrixBitReader::Refill()
{
    // After a failure, every later Refill fails at once without reading.
    if (m_failed)
        return false;
    constexpr std::int64_t kSectorSize = CVeltrixGeometry::kSectorSize;
    // Sectors up to the end of the memory; the file may end sooner.
    const std::int64_t firstSector = m_geometry.FileOffset(m_next) / kSectorSize;
    const std::int64_t wanted =
        m_geometry.IsValid(m_next) ? std::min(kSectorsPerRead, m_geometry.SectorCount() - firstSector) : 0;
    std::int64_t whole = 0;
    if (wanted > 0 && m_file.Seek(firstSector * kSectorSize)) {
        m_raw.resize(static_cast<std::size_t>(wanted * kSectorSize));
        // A partial last sector is dropped by the integer division.
        whole = static_cast<std::int64_t>(m_file.Read(m_raw.data(), m_raw.size())) / kSectorSize;
    }
    if (whole == 0) {
        m_failed = m_next;
        return false;
    }
    // The new bytes go where the slack was; the slack follows them.
    std::size_t held = m_endBit / 8;
    m_bytes.resize(held + static_cast<std::size_t>(whole) * veltrix::kDataBytesPerSector + kLoadSlack);
    for (std::int64_t sector = 0; sector < whole; ++sector) {
        const auto start = m_raw.begin() + static_cast<std::ptrdiff_t>(sector * kSectorSize);
        std::copy_n(start, veltrix::kDataBytesPerSector, m_bytes.begin() + static_cast<std::ptrdiff_t>(held));
        held += veltrix::kDataBytesPerSector;
        m_next = CVeltrixGeometry::Next(m_next);
    }
    m_endBit = 8 * held;
    return true;
}

std::int64_t StreamBitsInMemory(const CVeltrixGeometry& geometry, SLocation first)
{
    if (!geometry.IsValid(first))
        return 0;
    const std::int64_t sectors =
        geometry.SectorCount() - geometry.FileOffset(first) / static_cast<std::int64_t>(CVeltrixGeometry::kSectorSize);
    // Example: 10 sectors left give 10 * 508 * 8 = 40640 bits.
    return sectors * static_cast<std::int64_t>(veltrix::kDataBytesPerSector) * 8;
}

} // namespace rlx
