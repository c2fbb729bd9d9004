#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rlx {

// Bytes of the record framing in a Runlogix logfile.
inline constexpr std::uint8_t kCanRecordTerminator = 0x0D;
inline constexpr std::uint8_t kCanEscape = 0x5C;
// After an escape byte this stands for the terminator value, so a reader may take it as data.
inline constexpr std::uint8_t kCanEscapedTerminator = 0x72;

// One CAN packet as the logfile holds it. The length is the byte as read, so it may exceed the
// 8 data bytes a packet can carry; excess bytes are not kept and missing ones are zero.
struct SCanRecord {
    static constexpr std::size_t kDataSize = 8;

    std::int32_t identifier = 0;
    std::uint8_t length = 0;
    std::array<std::uint8_t, kDataSize> data{};

    friend bool operator==(const SCanRecord&, const SCanRecord&) = default;
};

} // namespace rlx
