/*
 * Turns raw readings of the legacy loggers into engineering values through a calibration record,
 * which is also read from and written to its 16-byte big-endian form. CalibrateReading picks the
 * polynomial or the rational evaluation from the record's flags. It floors the sum by 65536,
 * rescales the result to four implied decimals and clamps it to the integer sample range.
 * AnalogDecimals supplies decimals when a caller has no others.
 */
#include "formats/legacy/legacy_calibration.h"

#include "core/byte_order.h"
#include "core/cid.h"
#include "core/sample.h"

#include <algorithm>

namespace rlx {

namespace {

// The records hold the result with 4 implied decimals at most; more decimals divide it down.
std::int64_t ScaleToDecimals(std::int64_t value, int decimals)
{
    constexpr int kSampleDecimals = 4;
    // Example: decimals 1 multiply by 1000, so 123 becomes 123000. Decimals 6 divide 1234567 by
    // 100 to give 12345, truncating toward zero.
    for (int n = decimals; n < kSampleDecimals; ++n)
        value *= 10;
    for (int n = kSampleDecimals; n < decimals; ++n)
        value /= 10;
    return value;
}

// In 64 bits: the loggers' coefficients with 16-bit readings reach beyond 32 bits in the higher powers.
// A reading beyond what any logger records is held at that edge, so that the powers stay within 64 bits.
std::int64_t Polynomial(const SLegacyCalibration& record, std::int64_t reading)
{
    constexpr std::int64_t kLargestReading = (1 << 18) - 1;
    // The powers are divided down as they grow: x² by 64, x³ by 65536 and x⁴ by 2^26. With x =
    // 1024, each of x2, x3 and x4 is 16384.
    const std::int64_t x = std::clamp(reading, -kLargestReading, kLargestReading);
    const std::int64_t x2 = x * x / 64;
    const std::int64_t x3 = x * x2 / 1024;
    const std::int64_t x4 = x * x3 / 1024;
    return x3 * record.e + std::int64_t{record.b} * x + record.c + std::int64_t{record.a} * x2 + x4 * record.d;
}

std::int64_t Rational(const SLegacyCalibration& record, std::int32_t reading)
{
    // y wraps into 16 bits: a reading of 40000 with e = 0 becomes -25536. When y is 0 the d term
    // is left out rather than divided by zero.
    const std::int64_t y = static_cast<std::int16_t>(reading + record.e);
    std::int64_t s = (std::int64_t{record.a} * y + record.b) * y + record.c;
    if (y != 0)
        s += std::int64_t{record.d} * -65536 / y;
    return s;
}

} // namespace

SLegacyCalibration SLegacyCalibration::Read(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    SLegacyCalibration record;
    // Fields sit at offsets 0, 2, 4, 6, 10 and 14 and fill all 16 bytes; Write uses the same
    // layout.
    record.e = static_cast<std::int16_t>(ReadBE16(bytes, offset));
    record.flags = ReadBE16(bytes, offset + 2);
    record.a = static_cast<std::int16_t>(ReadBE16(bytes, offset + 4));
    record.b = static_cast<std::int32_t>(ReadBE32(bytes, offset + 6));
    record.c = static_cast<std::int32_t>(ReadBE32(bytes, offset + 10));
    record.d = static_cast<std::int16_t>(ReadBE16(bytes, offset + 14));
    return record;
}

SLegacyCalibration SLegacyCalibration::MakePolynomial(std::int16_t a, std::int32_t b, std::int32_t c, std::int16_t d,
                                                      std::int16_t e, int decimals)
{
    SLegacyCalibration record;
    record.e = e;
    // Bit 15 set and bit 14 kept clear make IsPolynomial true for the new record.
    record.flags = static_cast<std::uint16_t>((decimals & 0x3FFF) | 0x8000);
    record.a = a;
    record.b = b;
    record.c = c;
    record.d = d;
    return record;
}

void SLegacyCalibration::Write(std::span<std::uint8_t> bytes, std::size_t offset) const
{
    WriteBE16(bytes, offset, static_cast<std::uint16_t>(e));
    WriteBE16(bytes, offset + 2, flags);
    WriteBE16(bytes, offset + 4, static_cast<std::uint16_t>(a));
    WriteBE32(bytes, offset + 6, static_cast<std::uint32_t>(b));
    WriteBE32(bytes, offset + 10, static_cast<std::uint32_t>(c));
    WriteBE16(bytes, offset + 14, static_cast<std::uint16_t>(d));
}

std::int32_t CalibrateReading(const SLegacyCalibration& record, std::int32_t reading, int decimals)
{
    const std::int64_t s = record.IsPolynomial() ? Polynomial(record, reading) : Rational(record, reading);
    // An arithmetic shift: floor division by 65536 also for negative sums.
    const std::int64_t shifted = s >= 0 ? s / 65536 : -((-s + 65535) / 65536);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(ScaleToDecimals(shifted, decimals), kSampIntMin, kSampIntMax));
}

int AnalogDecimals(const SLegacyCalibration& record, std::int32_t cid)
{
    // A polynomial's decimals come from its flags whatever the CID; the per-input defaults apply
    // only to rational records.
    if (record.IsPolynomial())
        return record.PolynomialDecimals();
    switch (cid) {
    case CID_A5:
    case CID_A6:
    case CID_A8:
        return 1;
    case CID_A7:
        return 2;
    default:
        return 0;
    }
}

} // namespace rlx
