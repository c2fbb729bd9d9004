/*
 * Packs Zav Iror frames into a chain of sectors of a CChronovaImage, bit by bit from the most
 * significant. WriteFrame walks the frame table and, for each field, asks MakeRoom for its width;
 * MakeRoom opens and links a new sector when the field would pass the 251 data bytes, and Put then
 * writes the field. m_lastRaw keeps each row's last reading for the next frame's differences, and
 * m_bitsUsed counts the bits filled in the current sector.
 */
#include "synth/chronova_frame_writer.h"

#include <cstdlib>

namespace rlx {

namespace {

constexpr std::int32_t kDataBits = 251 * 8;
constexpr std::size_t kPhaseOffset = 251;
constexpr std::size_t kNextLinkOffset = 254;
constexpr std::int32_t kSwitch1 = 38;
constexpr std::int32_t kSwitch2 = 39;

// The two's-complement range of the given width: with 4 bits, -8 to 7.
bool FitsDifference(std::int32_t difference, std::int32_t bits)
{
    return difference >= -(1 << (bits - 1)) && difference < (1 << (bits - 1));
}

} // namespace

CDragProFrameWriter::CDragProFrameWriter(CChronovaImage& image, SDragProRecorded recorded)
    : m_image(image), m_recorded(recorded)
{
}

std::uint8_t CDragProFrameWriter::LastDataByte() const
{
    // The index of the last byte holding any bit: 9 bits used gives byte 1 and a full 2008 gives
    // 250; an empty sector gives 0.
    return static_cast<std::uint8_t>(m_bitsUsed == 0 ? 0 : (m_bitsUsed + 7) / 8 - 1);
}

bool CDragProFrameWriter::GroupFitsDifferences(EDragProGroup group, const Readings& readings) const
{
    const std::span<const SDragProRow> rows = DragProRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].group == group && m_recorded.IsRecorded(rows[row]) &&
            !FitsDifference(readings[row] - m_lastRaw[row], rows[row].deltaBits))
            return false;
    }
    return true;
}

bool CDragProFrameWriter::MakeRoom(std::int32_t bits, std::int32_t phase)
{
    if (m_current && m_bitsUsed + bits <= kDataBits)
        return true;
    const std::optional<SLocation> next = m_image.Allocate();
    if (!next)
        return false;
    // The full sector points to the new one from its link offset; the very first sector is kept
    // for the session instead.
    if (m_current)
        WriteLocation(m_image.Sector(*m_current), kNextLinkOffset, *next);
    else
        m_first = next;
    // The phase byte records the frame position of the field that opens this sector.
    m_image.Sector(*next)[kPhaseOffset] = static_cast<std::uint8_t>(phase);
    m_current = next;
    m_bitsUsed = 0;
    return true;
}

void CDragProFrameWriter::Put(std::uint32_t value, std::int32_t bits)
{
    // Put only ORs bits in, so it relies on the sector having been zero when MakeRoom opened it; a
    // negative difference keeps its low bits, so -3 in 4 bits is written as 1101.
    const std::span<std::uint8_t> sector = m_image.Sector(*m_current);
    for (std::int32_t bit = bits - 1; bit >= 0; --bit, ++m_bitsUsed) {
        if ((value >> bit) & 1u)
            sector[static_cast<std::size_t>(m_bitsUsed / 8)] |= static_cast<std::uint8_t>(0x80 >> (m_bitsUsed % 8));
    }
}

bool CDragProFrameWriter::WriteFrame(const Readings& readings)
{
    std::array<bool, 4> deltaMode{};
    std::int32_t phase = 1;
    const std::span<const SDragProRow> rows = DragProRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const SDragProRow& row = rows[index];
        const bool recorded = m_recorded.IsRecorded(row);
        // A grouped row counts while its group is active even if the row itself is not recorded,
        // so it can still write the group's flag and move the phase.
        const bool active = row.group == EDragProGroup::None ? recorded : m_recorded.IsGroupActive(row.group);
        if (!active)
            continue;
        const auto group = static_cast<std::size_t>(row.group);
        if (row.readsGroupFlag) {
            deltaMode[group] = GroupFitsDifferences(row.group, readings);
            if (!MakeRoom(1, phase))
                return false;
            Put(deltaMode[group] ? 1 : 0, 1);
        }
        if (recorded) {
            const bool delta = deltaMode[group];
            // Switch 1 asks for two bits of room whatever its width.
            if (!MakeRoom(row.cid == kSwitch1 ? 2 : (delta ? row.deltaBits : row.absoluteBits), phase))
                return false;
            // The decoder takes a reading that starts a sector as a whole one.
            if (delta && m_bitsUsed > 0)
                Put(static_cast<std::uint32_t>(readings[index] - m_lastRaw[index]), row.deltaBits);
            else
                Put(static_cast<std::uint32_t>(readings[index]), row.absoluteBits);
            m_lastRaw[index] = readings[index];
        }
        // Switch 2 does not move the phase, so it and the next active row share one frame
        // position; rows that are not active do not move it either.
        if (row.cid != kSwitch2)
            ++phase;
    }
    return true;
}

} // namespace rlx
