#include "formats/legacy/drag_pro_frames.h"

#include <algorithm>
#include <optional>

namespace rlx {

namespace {

constexpr std::int32_t kSectorDataBytes = 251;
constexpr std::size_t kPhaseOffset = 251;
constexpr std::size_t kNextLinkOffset = 254;
constexpr std::int32_t kSwitch1 = 38;
constexpr std::int32_t kSwitch2 = 39;
constexpr std::int32_t kFirstGroupBInput = 14;

constexpr std::array<SDragProRow, 18> kRows{{
    {38, 1, 1, false, EDragProGroup::None, 17, 0x01},
    {39, 1, 1, false, EDragProGroup::None, 17, 0x01},
    {1, 13, 7, true, EDragProGroup::Rpm, 17, 0x02},
    {2, 13, 7, false, EDragProGroup::Rpm, 17, 0x01},
    {3, 13, 7, false, EDragProGroup::Rpm, 17, 0x04},
    {6, 10, 4, true, EDragProGroup::AnalogA, 18, 0x80},
    {7, 10, 4, false, EDragProGroup::AnalogA, 18, 0x80},
    {8, 10, 4, false, EDragProGroup::AnalogA, 18, 0x80},
    {9, 10, 4, false, EDragProGroup::AnalogA, 18, 0x80},
    {10, 10, 4, false, EDragProGroup::AnalogA, 18, 0x40},
    {11, 10, 4, false, EDragProGroup::AnalogA, 18, 0x40},
    {12, 10, 4, false, EDragProGroup::AnalogA, 18, 0x40},
    {13, 10, 4, false, EDragProGroup::AnalogA, 18, 0x40},
    {14, 10, 4, true, EDragProGroup::AnalogB, 18, 0x10},
    {15, 10, 4, false, EDragProGroup::AnalogB, 18, 0x08},
    {16, 10, 4, false, EDragProGroup::AnalogB, 18, 0x04},
    {17, 10, 4, false, EDragProGroup::AnalogB, 18, 0x02},
    {18, 10, 4, false, EDragProGroup::AnalogB, 18, 0x01},
}};

std::int32_t SignExtend(std::uint32_t bits, std::int32_t width)
{
    const std::uint32_t signBit = 1u << (width - 1);
    return static_cast<std::int32_t>(bits ^ signBit) - static_cast<std::int32_t>(signBit);
}

// Reads bits most significant first through the chain of data sectors. Before each read the caller
// makes sure the bits are in the current sector (Locate), which moves on to the next sector when
// they would run past its data.
class CBitReader {
public:
    // The first data sector is read when the first bits are asked for: frames of a session that records
    // nothing hold none.
    CBitReader(const SDragProFrameSource& source, std::int64_t sectorBound, const ChronovaSectorReader& readSector)
        : m_source(source), m_sectorBound(sectorBound), m_readSector(readSector), m_location(source.first)
    {
    }

    // Makes sure bits more bits can be read; phase is the frame position of the input they belong to.
    // Nothing when they can, else why the data ends here.
    [[nodiscard]] std::optional<EDragProStop> Locate(std::int32_t bits, std::int32_t phase)
    {
        if (!m_started) {
            m_started = true;
            if (!Load())
                return EDragProStop::ReadFailed;
        }
        if ((bits - m_pending + 7) / 8 + m_position <= Limit())
            return std::nullopt;
        if (m_location == m_source.final)
            return EDragProStop::DataEnd;
        const SLocation next = ReadLocation(m_sector, kNextLinkOffset);
        if (next.IsNone())
            return EDragProStop::ZeroLink;
        if (++m_moves >= m_sectorBound)
            return EDragProStop::ChainLoop;
        m_location = next;
        if (!Load())
            return EDragProStop::ReadFailed;
        if (m_sector[kPhaseOffset] != phase)
            return EDragProStop::InvalidPhase;
        return std::nullopt;
    }

    [[nodiscard]] std::uint32_t Read(std::int32_t bits)
    {
        while (m_pending < bits) {
            m_accumulator = (m_accumulator << 8) | m_sector[static_cast<std::size_t>(m_position++)];
            m_pending += 8;
        }
        m_pending -= bits;
        return static_cast<std::uint32_t>(m_accumulator >> m_pending) & ((1u << bits) - 1);
    }

    // True before the first bit of the current sector is taken.
    [[nodiscard]] bool AtSectorStart() const { return m_position == 0 && m_pending == 0; }
    SLocation Location() const { return m_location; }
    std::int32_t Phase() const { return m_sector[kPhaseOffset]; }

private:
    bool Load()
    {
        m_position = 0;
        m_pending = 0;
        m_accumulator = 0;
        return m_readSector(m_location, m_sector);
    }

    // Data bytes of the current sector; the final sector's are named by the session.
    std::int32_t Limit() const
    {
        return m_location == m_source.final ? std::min<std::int32_t>(m_source.lastDataByte + 1, kSectorDataBytes)
                                            : kSectorDataBytes;
    }

    const SDragProFrameSource& m_source;
    std::int64_t m_sectorBound;
    const ChronovaSectorReader& m_readSector;
    std::array<std::uint8_t, kChronovaSectorSize> m_sector{};
    SLocation m_location;
    std::int32_t m_position = 0;
    std::int32_t m_pending = 0;
    std::uint64_t m_accumulator = 0;
    std::int64_t m_moves = 0;
    bool m_started = false;
};

class CFrameDecoder {
public:
    CFrameDecoder(const SDragProFrameSource& source, CBitReader& reader, const DragProSampleSink& sink)
        : m_source(source), m_reader(reader), m_sink(sink)
    {
    }

    // Nothing when the frame was decoded completely.
    [[nodiscard]] std::optional<EDragProStop> Decode(std::int32_t frame)
    {
        std::array<bool, 4> deltaMode{};
        std::int32_t phase = 1;
        const std::span<const SDragProRow> rows = DragProRows();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const SDragProRow& row = rows[index];
            const bool active = IsActive(row);
            if (active && HasGroupFlag(row)) {
                if (const auto stop = Locate(1, phase))
                    return stop;
                deltaMode[static_cast<std::size_t>(row.group)] = m_reader.Read(1) != 0;
            }
            if (!active)
                continue;
            if (m_source.recorded.IsRecorded(row)) {
                if (const auto stop =
                        ReadInput(index, row, deltaMode[static_cast<std::size_t>(row.group)], phase, frame))
                    return stop;
            }
            if (row.cid != kSwitch2) // the two switch bits share one position
                ++phase;
        }
        return std::nullopt;
    }

    // False when the session records nothing, so that every frame decodes alike without reading a bit.
    [[nodiscard]] bool FramesHoldBits() const
    {
        return std::ranges::any_of(DragProRows(), [&](const SDragProRow& row) {
            return IsActive(row) && (HasGroupFlag(row) || m_source.recorded.IsRecorded(row));
        });
    }

    SLocation StopLocation() const { return m_stopLocation; }
    std::int32_t StopPhase() const { return m_stopPhase; }

private:
    bool IsActive(const SDragProRow& row) const
    {
        return row.group == EDragProGroup::None ? m_source.recorded.IsRecorded(row)
                                                : m_source.recorded.IsGroupActive(row.group);
    }

    bool HasGroupFlag(const SDragProRow& row) const
    {
        return row.readsGroupFlag && !(m_source.demonstration && row.cid == kFirstGroupBInput);
    }

    std::optional<EDragProStop> Locate(std::int32_t bits, std::int32_t phase)
    {
        const SLocation before = m_reader.Location();
        const auto stop = m_reader.Locate(bits, phase);
        m_stopLocation = stop == EDragProStop::DataEnd || stop == EDragProStop::ZeroLink ? before : m_reader.Location();
        m_stopPhase = phase;
        return stop;
    }

    std::optional<EDragProStop> ReadInput(std::size_t index, const SDragProRow& row, bool delta, std::int32_t phase,
                                          std::int32_t frame)
    {
        // Switch 1 makes room for switch 2 as well, so that both bits lie in one sector.
        const std::int32_t room = row.cid == kSwitch1 ? 2 : (delta ? row.deltaBits : row.absoluteBits);
        if (const auto stop = Locate(room, phase))
            return stop;
        // A sector starts with whole readings, so that the data can be picked up at any sector.
        if (delta && m_reader.AtSectorStart()) {
            delta = false;
            if (const auto stop = Locate(row.absoluteBits, phase))
                return stop;
        }
        std::int32_t& lastRaw = m_lastRaw[index];
        if (delta)
            lastRaw += SignExtend(m_reader.Read(row.deltaBits), row.deltaBits);
        else
            lastRaw = static_cast<std::int32_t>(m_reader.Read(row.absoluteBits));
        m_sink(index, lastRaw, frame);
        return std::nullopt;
    }

    const SDragProFrameSource& m_source;
    CBitReader& m_reader;
    const DragProSampleSink& m_sink;
    std::array<std::int32_t, kRows.size()> m_lastRaw{};
    SLocation m_stopLocation;
    std::int32_t m_stopPhase = 0;
};

} // namespace

std::span<const SDragProRow> DragProRows()
{
    return kRows;
}

bool SDragProRecorded::IsGroupActive(EDragProGroup group) const
{
    switch (group) {
    case EDragProGroup::Rpm:
        return (inputs & 0x07) != 0x07;
    case EDragProGroup::AnalogA:
        return analogs < 0xC0;
    case EDragProGroup::AnalogB:
        return (analogs & 0x1F) != 0x1F;
    case EDragProGroup::None:
        break;
    }
    return true;
}

bool SDragProRecorded::IsRecorded(const SDragProRow& row) const
{
    const std::uint8_t bits = row.enableByte == kInputsOffset ? inputs : analogs;
    return (bits & row.enableMask) == 0;
}

SDragProDecodeResult DecodeDragProFrames(const SDragProFrameSource& source, std::int64_t sectorBound,
                                         const ChronovaSectorReader& readSector, const DragProSampleSink& sink)
{
    SDragProDecodeResult result;
    CBitReader reader(source, sectorBound, readSector);
    CFrameDecoder decoder(source, reader, sink);
    if (!decoder.FramesHoldBits()) {
        result.frames = std::max(source.frameCount, 0);
        return result;
    }
    for (; result.frames < source.frameCount; ++result.frames) {
        if (const auto stop = decoder.Decode(result.frames)) {
            result.stop = *stop;
            result.location = decoder.StopLocation();
            if (*stop == EDragProStop::InvalidPhase) {
                result.gotPhase = reader.Phase();
                result.expectedPhase = decoder.StopPhase();
            }
            return result;
        }
    }
    return result;
}

} // namespace rlx
