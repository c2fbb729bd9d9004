#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rlx {

// Where a sector of a legacy logger's memory lies: a block (Veltrix) or bank (Chronova), and a sector
// within it. The files store it as two bytes, block first.
struct SLocation {
    std::int32_t block = 0;
    std::int32_t sector = 0;

    // (0, 0) ends a chain and stands for "none" in the header's and the sessions' links.
    [[nodiscard]] bool IsNone() const { return block == 0 && sector == 0; }
    bool operator==(const SLocation&) const = default;
};

// The caller checks that both bytes exist.
[[nodiscard]] SLocation ReadLocation(std::span<const std::uint8_t> bytes, std::size_t offset);
void WriteLocation(std::span<std::uint8_t> bytes, std::size_t offset, SLocation location);

// How a logger's memory is laid out in the file: the sector size, which locations exist, where each
// lies in the file and where a block appended at the end of the file would be.
class CSectorGeometry {
public:
    virtual ~CSectorGeometry() = default;

    [[nodiscard]] virtual std::size_t SectorSize() const = 0;
    [[nodiscard]] virtual bool IsValid(SLocation location) const = 0;
    // The file offset of a valid location.
    [[nodiscard]] virtual std::int64_t FileOffset(SLocation location) const = 0;
    // The location of a block appended to a file of fileLength bytes (a multiple of the sector size);
    // none when the header would be overwritten or the memory does not reach that far.
    [[nodiscard]] virtual std::optional<SLocation> AppendLocation(std::int64_t fileLength) const = 0;
    // How many sectors the memory holds: no chain of distinct sectors is longer.
    [[nodiscard]] virtual std::int64_t SectorCount() const = 0;
};

// Veltrix: 512-byte sectors, 256 to a 128 KiB block; the header names the number of blocks.
class CVeltrixGeometry final : public CSectorGeometry {
public:
    static constexpr std::size_t kSectorSize = 512;
    static constexpr std::int32_t kSectorsPerBlock = 256;
    static constexpr std::int64_t kBlockSize = kSectorSize * kSectorsPerBlock;
    // The header takes the first two sectors; nothing is appended before them.
    static constexpr std::int64_t kFirstAppendOffset = 1024;

    explicit CVeltrixGeometry(std::int32_t blockCount) : m_blockCount(blockCount) {}

    [[nodiscard]] std::size_t SectorSize() const override { return kSectorSize; }
    [[nodiscard]] bool IsValid(SLocation location) const override;
    [[nodiscard]] std::int64_t FileOffset(SLocation location) const override;
    [[nodiscard]] std::optional<SLocation> AppendLocation(std::int64_t fileLength) const override;
    [[nodiscard]] std::int64_t SectorCount() const override;

    // The sector after location in memory order: the next sector, or sector 0 of the next block.
    [[nodiscard]] static SLocation Next(SLocation location);

private:
    std::int32_t m_blockCount;
};

// Whether a bank's last sector number (header bytes 4 to 7) is itself a usable sector.
enum class EBankLimit {
    Inclusive, // sector <= last (Zav Iror)
    Exclusive, // sector < last (Drag/Sportsman, Standard)
};

// Chronova: 256-byte sectors in four banks, bank k holding lastSectors[k] + 1 sectors, one after the
// other in the file.
class CBankGeometry final : public CSectorGeometry {
public:
    static constexpr std::size_t kSectorSize = 256;
    static constexpr std::int32_t kBankCount = 4;
    // The header takes the first two sectors; nothing is appended before them.
    static constexpr std::int64_t kFirstAppendOffset = 512;

    CBankGeometry(std::array<std::uint8_t, kBankCount> lastSectors, EBankLimit limit)
        : m_lastSectors(lastSectors), m_limit(limit)
    {
    }

    [[nodiscard]] std::size_t SectorSize() const override { return kSectorSize; }
    [[nodiscard]] bool IsValid(SLocation location) const override;
    [[nodiscard]] std::int64_t FileOffset(SLocation location) const override;
    [[nodiscard]] std::optional<SLocation> AppendLocation(std::int64_t fileLength) const override;
    [[nodiscard]] std::int64_t SectorCount() const override;

private:
    // Sectors in the banks before bank.
    [[nodiscard]] std::int64_t SectorsBefore(std::int32_t bank) const;

    std::array<std::uint8_t, kBankCount> m_lastSectors;
    EBankLimit m_limit;
};

} // namespace rlx
