#pragma once

namespace rlx {

// A moment of the computer's local time, as a person reads it off the clock.
struct SLocalTime {
    int year = 0;  // e.g. 2024
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Where the domain reads the time of day; tests put a fixed clock in its place.
class CClock {
public:
    virtual ~CClock() = default;
    [[nodiscard]] virtual SLocalTime LocalTime() const = 0;
};

// The computer's own clock.
class CSystemClock final : public CClock {
public:
    [[nodiscard]] SLocalTime LocalTime() const override;
};

} // namespace rlx
