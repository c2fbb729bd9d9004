#pragma once

#include "formats/legacy/drag_pro_frames.h"
#include "synth/chronova_image.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rlx {

// Writes the frames of a Zav Iror session as the logger does: the inputs of the frame table in order,
// each group's flag set when every recorded member's reading differs from its last by what a difference
// holds, a reading that starts a sector written whole, and each new sector marked with the frame
// position of the input that continues in it.
class CDragProFrameWriter {
public:
    static constexpr std::size_t kRows = 18;
    using Readings = std::array<std::int32_t, kRows>; // one per row of DragProRows()

    CDragProFrameWriter(CChronovaImage& image, SDragProRecorded recorded);

    // False when the memory is full; the frame is then incomplete and must not be counted.
    [[nodiscard]] bool WriteFrame(const Readings& readings);

    // Session bytes 9 to 13: the last data byte of the final sector, the final and the first sector.
    [[nodiscard]] std::optional<SLocation> First() const { return m_first; }
    [[nodiscard]] std::optional<SLocation> Final() const { return m_current; }
    [[nodiscard]] std::uint8_t LastDataByte() const;

private:
    [[nodiscard]] bool MakeRoom(std::int32_t bits, std::int32_t phase);
    void Put(std::uint32_t value, std::int32_t bits);
    [[nodiscard]] bool GroupFitsDifferences(EDragProGroup group, const Readings& readings) const;

    CChronovaImage& m_image;
    SDragProRecorded m_recorded;
    std::optional<SLocation> m_first;
    std::optional<SLocation> m_current;
    std::int32_t m_bitsUsed = 0;
    Readings m_lastRaw{};
};

} // namespace rlx
