#include "formats/legacy/veltrix_bit_reader.h"

#include "formats/legacy/veltrix_format.h"
#include "platform/file.h"

#include <algorithm>

namespace rlx {

CVeltrixBitReader::CVeltrixBitReader(CFile& file, const CVeltrixGeometry& geometry, SLocation first)
    : m_file(file), m_geometry(geometry), m_next(first)
{
}

bool CVeltrixBitReader::Fill(int bits)
{
    constexpr int kRoomForAByte = 56;
    // Eight bytes at once while the buffer holds them, as many of them as fit.
    if (m_bytes.size() - m_position >= 8) {
        std::uint64_t word = 0;
        for (std::size_t k = 0; k < 8; ++k)
            word = (word << 8) | m_bytes[m_position + k];
        const int taken = (64 - m_pendingBits) / 8;
        m_pending = taken == 8 ? word : (m_pending << (8 * taken)) | (word >> (64 - 8 * taken));
        m_position += static_cast<std::size_t>(taken);
        m_pendingBits += 8 * taken;
        return true;
    }
    while (m_pendingBits <= kRoomForAByte) {
        if (m_position == m_bytes.size() && !Refill())
            return m_pendingBits >= bits;
        m_pending = (m_pending << 8) | m_bytes[m_position++];
        m_pendingBits += 8;
    }
    return true;
}

bool CVeltrixBitReader::Refill()
{
    m_bytes.clear();
    m_position = 0;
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
        whole = static_cast<std::int64_t>(m_file.Read(m_raw.data(), m_raw.size())) / kSectorSize;
    }
    if (whole == 0) {
        m_failed = m_next;
        return false;
    }
    for (std::int64_t sector = 0; sector < whole; ++sector) {
        const auto start = m_raw.begin() + static_cast<std::ptrdiff_t>(sector * kSectorSize);
        m_bytes.insert(m_bytes.end(), start, start + veltrix::kDataBytesPerSector);
        m_next = CVeltrixGeometry::Next(m_next);
    }
    return true;
}

} // namespace rlx
