#pragma once

#include <cstdint>

namespace rlx {

// A small deterministic generator (splitmix64): the same seed gives the same file on every platform,
// which the standard distributions do not promise.
class CSynthNoise {
public:
    explicit CSynthNoise(std::uint64_t seed) : m_state(seed) {}

    [[nodiscard]] std::uint64_t NextBits()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    [[nodiscard]] double Unit() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

    // Uniform in [-amplitude, amplitude).
    [[nodiscard]] double Jitter(double amplitude) { return (2.0 * Unit() - 1.0) * amplitude; }

private:
    std::uint64_t m_state;
};

} // namespace rlx
