#pragma once

#include "core/byte_order.h"
#include "formats/legacy/legacy_logfile.h"
#include "formats/legacy/sector_geometry.h"
#include "formats/legacy/veltrix_format.h"
#include "synth/veltrix_bit_writer.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace rlx::test {

// Where most tests put a one-run image: the session sector, and the run's data right after it.
inline constexpr SLocation kSession{0, 2};
inline constexpr SLocation kData{0, 3};

// A small Veltrix memory image built byte by byte: a header for 200 frames per second (dividers
// 108 x 16 x 16, 60,000 ticks per frame), engine RPM divisor 8, every other byte 0. Session sectors
// start with nothing recorded and a normal stop.
class CVeltrixTestImage {
public:
    static constexpr std::size_t kSectorSize = CVeltrixGeometry::kSectorSize;

    explicit CVeltrixTestImage(std::size_t sectors = 16, std::uint8_t blockCount = 1) : m_bytes(sectors * kSectorSize)
    {
        std::span<std::uint8_t> header = Header();
        header[3] = veltrix::kTypeByte;
        header[veltrix::kBlockCount] = blockCount;
        header[veltrix::kRpmDivisor] = 8;
        WriteBE16(header, veltrix::kClockDividerA, 108);
        header[veltrix::kClockDividerB] = 16;
        header[veltrix::kClockDividerC] = 16;
    }

    std::span<std::uint8_t> Header() { return std::span(m_bytes).first(veltrix::kHeaderSize); }
    std::span<std::uint8_t> Sector(SLocation at)
    {
        const auto sector = static_cast<std::size_t>(at.block * CVeltrixGeometry::kSectorsPerBlock + at.sector);
        return std::span(m_bytes).subspan(sector * kSectorSize, kSectorSize);
    }

    // A session sector at location, linked to the next older one; the header's newest session when asked.
    std::span<std::uint8_t> AddSession(SLocation at, SLocation link, std::int32_t number, bool newest = true)
    {
        std::span<std::uint8_t> session = Sector(at);
        WriteLocation(session, SSessionSector::kLinkOffset, link);
        session[SSessionSector::kNumberOffset] = static_cast<std::uint8_t>(number);
        std::fill_n(session.begin() + veltrix::kEnableBits, 5, std::uint8_t{0xFF});
        session[veltrix::kStopReason] = veltrix::kNormalStop;
        if (newest)
            WriteLocation(Header(), veltrix::kNewestSession, at);
        return session;
    }

    static void Record(std::span<std::uint8_t> session, const veltrix::SInput& input)
    {
        session[input.enableByte] &= static_cast<std::uint8_t>(~(1u << input.enableBit));
    }

    // A recording of frames at 200 frames per second: 5 ms each, an even number of them.
    static void SetFrames(std::span<std::uint8_t> session, int frames)
    {
        const int hundredths = frames / 2;
        session[veltrix::kDuration + 2] = static_cast<std::uint8_t>(hundredths / 100);
        session[veltrix::kDuration + 3] = static_cast<std::uint8_t>(hundredths % 100);
    }

    // The frames' bits in the data sectors from first on, 508 bytes to a sector; the image grows to hold
    // them, which leaves session (a span into the image) dangling.
    void WriteData(std::span<std::uint8_t> session, SLocation first, const CVeltrixBitWriter& bits)
    {
        WriteLocation(session, veltrix::kFirstDataSector, first);
        const std::vector<std::uint8_t>& bytes = bits.Bytes();
        const std::size_t sectors = (bytes.size() + veltrix::kDataBytesPerSector - 1) / veltrix::kDataBytesPerSector;
        const auto firstSector =
            static_cast<std::size_t>(first.block * CVeltrixGeometry::kSectorsPerBlock + first.sector);
        m_bytes.resize(std::max(m_bytes.size(), (firstSector + sectors) * kSectorSize));
        for (std::size_t done = 0; done < bytes.size(); done += veltrix::kDataBytesPerSector) {
            const std::size_t count = std::min(veltrix::kDataBytesPerSector, bytes.size() - done);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), count, Sector(first).begin());
            first = CVeltrixGeometry::Next(first);
        }
    }

    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace rlx::test
