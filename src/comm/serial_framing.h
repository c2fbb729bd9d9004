#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rlx {

// The byte level of the legacy loggers' serial line, the same in both directions: escaping, data
// blocks with end marker and checksum, the download anthem and the command bytes. The transfer's
// state machine lives elsewhere (CDownload); the simulated logger speaks the other side with these.

inline constexpr std::size_t kSerialBlockSize = 256;
inline constexpr std::uint8_t kBlockEndMarker = 190;
// An unescaped ">" is the hardware's prompt: it has stopped the transfer.
inline constexpr std::uint8_t kHardwarePrompt = '>';
inline constexpr std::uint8_t kXon = 17;
inline constexpr std::uint8_t kXoff = 19;

// Appends byte as the line carries it: the bytes the line treats specially (flow control, the prompt,
// the end marker, the escape codes themselves) travel as codes.
void AppendEscaped(std::vector<std::uint8_t>& out, std::uint8_t byte);

// The low 8 bits of the sum of a block's data bytes.
[[nodiscard]] std::uint8_t BlockChecksum(std::span<const std::uint8_t> data);

// A data block as the hardware sends it: the escaped data, the end marker, the escaped checksum.
[[nodiscard]] std::vector<std::uint8_t> FrameBlock(std::span<const std::uint8_t, kSerialBlockSize> data);

// Takes a data block apart byte by byte. Never holds more than one block: a longer one is only
// counted as malformed.
class CBlockReceiver {
public:
    enum class EEvent {
        None,      // the block goes on
        GoodBlock, // Block() holds its 256 bytes
        BadBlock,  // too short, too long or with the wrong checksum
        Prompt,    // the hardware stopped the transfer
    };

    [[nodiscard]] EEvent Feed(std::uint8_t byte);
    // The data of the block just received.
    [[nodiscard]] std::span<const std::uint8_t, kSerialBlockSize> Block() const { return m_data; }
    // Nothing of a block has arrived since the last one ended (or since Reset).
    [[nodiscard]] bool IsEmpty() const { return !m_started; }
    // The bytes received so far can not belong to a block still on its way: its end marker has come
    // (only the checksum is missing) or it is already too long.
    [[nodiscard]] bool IsOverdue() const;
    void Reset();

private:
    enum class EStage { Data, EscapedData, Checksum, EscapedChecksum };

    [[nodiscard]] EEvent TakeData(std::uint8_t value);
    [[nodiscard]] EEvent Finish(std::uint8_t checksum);

    std::array<std::uint8_t, kSerialBlockSize> m_data{};
    std::size_t m_count = 0;
    bool m_tooLong = false;
    std::uint8_t m_sum = 0;
    EStage m_stage = EStage::Data;
    bool m_started = false;
};

// The hardware's answer to "d": "!d Schema: %d\r\nNo. Samples: %d\r\nNo. Blocks: %d\r\n", the data
// blocks following at once.
struct SAnthem {
    std::int64_t schema = 0;
    std::int64_t samples = 0;
    std::int64_t blocks = 0;
    std::size_t dataStart = 0; // where the first block starts in the bytes received
};

// The anthem within what was received so far; none while its block count or the line end after it
// is missing. Numbers too long for 64 bits read as the largest one.
[[nodiscard]] std::optional<SAnthem> ParseAnthem(std::span<const std::uint8_t> received);
[[nodiscard]] std::string AnthemText(std::int64_t schema, std::int64_t samples, std::int64_t blocks);

// Line speeds and the code bytes that ask the hardware for them.
[[nodiscard]] std::optional<std::uint8_t> SpeedCode(int baud);
[[nodiscard]] std::optional<int> SpeedOfCode(std::uint8_t code);

// "B" and the escaped speed code.
[[nodiscard]] std::vector<std::uint8_t> SpeedCommand(std::uint8_t code);
// "D" and the escaped page (high, low), 0, offset and value that write one configuration byte.
[[nodiscard]] std::vector<std::uint8_t> WriteByteCommand(std::size_t index, std::uint8_t value);

} // namespace rlx
