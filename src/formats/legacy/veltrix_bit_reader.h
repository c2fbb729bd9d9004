#pragma once

#include "formats/legacy/sector_geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rlx {

class CFile;

// A place in bytes held in memory, from which values are taken without a check: the bytes from it on
// are followed by at least eight more than the values take.
class CVeltrixBitCursor {
public:
    // The widest value PeekAt returns: a value starting anywhere in a byte fits in one 64-bit load.
    static constexpr int kMaxTakeBits = 57;

    CVeltrixBitCursor(const std::uint8_t* bytes, std::size_t bitPosition) : m_bytes(bytes), m_bitPosition(bitPosition)
    {
    }

    // The bits (1 to kMaxTakeBits) that lie offset bits past the next one, most significant first; the
    // cursor stays where it is.
    [[nodiscard]] std::uint64_t PeekAt(std::size_t offset, int bits) const
    {
        const std::size_t position = m_bitPosition + offset;
        const std::uint8_t* at = m_bytes + position / 8;
        // Spelled out byte by byte, which the compiler turns into one load.
        std::uint64_t word = std::uint64_t{at[0]} << 56 | std::uint64_t{at[1]} << 48 | std::uint64_t{at[2]} << 40 |
                             std::uint64_t{at[3]} << 32 | std::uint64_t{at[4]} << 24 | std::uint64_t{at[5]} << 16 |
                             std::uint64_t{at[6]} << 8 | std::uint64_t{at[7]};
        word <<= position % 8;
        return word >> (64 - bits);
    }

    void Advance(std::size_t bits) { m_bitPosition += bits; }

    std::size_t BitPosition() const { return m_bitPosition; }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_bitPosition;
};

// The bit stream of a Veltrix recording: from its first data sector on, bytes 0 to 507 of each sector
// in memory order, bits most significant first. Sectors lie one after the other in the file, so it
// reads many at once. The stream ends at the first sector it can not read whole (past the end of the
// file or of the logger's memory); where that was is kept for the message.
//
// The bytes not yet read are held in one piece: a caller who made sure of a frame's bits with Hold takes
// them through a cursor, without a check per value, and moves the reader on with Skip.
class CVeltrixBitReader {
public:
    CVeltrixBitReader(CFile& file, const CVeltrixGeometry& geometry, SLocation first);

    // Whether the next bits are held, reading on when they are not; false once the stream ends before.
    [[nodiscard]] bool Hold(std::size_t bits) { return m_endBit - m_bitPosition >= bits || HoldMore(bits); }
    // The bits held from the next one on: all that is left of the stream once Hold said false.
    [[nodiscard]] std::size_t HeldBits() const { return m_endBit - m_bitPosition; }
    // The next bit; values may be taken from it as far as Hold made sure of.
    [[nodiscard]] CVeltrixBitCursor Cursor() const { return {m_bytes.data(), m_bitPosition}; }
    // Moves on to where a cursor of Cursor() has got to.
    void Skip(const CVeltrixBitCursor& cursor) { m_bitPosition = cursor.BitPosition(); }

    // The sector that could not be read, once the stream has ended.
    const std::optional<SLocation>& FailedSector() const { return m_failed; }

private:
    static constexpr std::int64_t kSectorsPerRead = 128;
    // A cursor loads eight bytes from the byte of its next bit: the bytes held are followed by as many.
    static constexpr std::size_t kLoadSlack = 8;

    // Hold when the bits held fall short: drops the bytes read and appends sectors.
    [[nodiscard]] bool HoldMore(std::size_t bits);
    // Appends the data bytes of the next sectors; false when not even one more can be read.
    [[nodiscard]] bool Refill();

    CFile& m_file;
    const CVeltrixGeometry& m_geometry;
    SLocation m_next;
    std::vector<std::uint8_t> m_raw;
    // The stream's bytes from the one holding the next bit on, then kLoadSlack bytes of slack.
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_bitPosition = 0;
    std::size_t m_endBit = 0;
    std::optional<SLocation> m_failed;
};

// The most bits a stream from first can hold: those of the sectors from first to the end of the memory.
[[nodiscard]] std::int64_t StreamBitsInMemory(const CVeltrixGeometry& geometry, SLocation first);

} // namespace rlx
