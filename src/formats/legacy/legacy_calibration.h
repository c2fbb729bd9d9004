#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rlx {

// The 16-byte calibration record of the legacy loggers, big-endian in the file: e, flags, a, b, c, d.
// A record either holds a polynomial in the reading (flags bit 15 set, bit 14 clear, the low three
// bits giving the decimals) or the rational form (a y + b) y + c - 65536 d / y with y = reading + e.
struct SLegacyCalibration {
    static constexpr std::size_t kSize = 16;

    std::int16_t e = 0;
    std::uint16_t flags = 0;
    std::int16_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int16_t d = 0;

    // The caller checks that kSize bytes exist from offset.
    [[nodiscard]] static SLegacyCalibration Read(std::span<const std::uint8_t> bytes, std::size_t offset);
    // A polynomial of the coefficients with decimals decimals, as sensor libraries and hand-made
    // calibrations give it.
    [[nodiscard]] static SLegacyCalibration MakePolynomial(std::int16_t a, std::int32_t b, std::int32_t c,
                                                           std::int16_t d, std::int16_t e, int decimals);
    void Write(std::span<std::uint8_t> bytes, std::size_t offset) const;

    [[nodiscard]] bool IsPolynomial() const { return (flags & 0xC000u) == 0x8000u; }
    [[nodiscard]] int PolynomialDecimals() const { return flags & 0x7; }
    bool operator==(const SLegacyCalibration&) const = default;
};

// The engineering value (times 10000) of reading with the record, shown with decimals: the record's
// result has decimals implied decimals. Kept within the integer sample range.
[[nodiscard]] std::int32_t CalibrateReading(const SLegacyCalibration& record, std::int32_t reading, int decimals);

// The decimals of an analog input of CID cid without a sensor override: the polynomial's own, else the
// loggers' defaults for the inputs that usually carry pressures and voltages.
[[nodiscard]] int AnalogDecimals(const SLegacyCalibration& record, std::int32_t cid);

} // namespace rlx
