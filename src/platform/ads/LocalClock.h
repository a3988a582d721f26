#pragma once
// The device's local calendar date and time, read where the game compares against a date
// (the ads' release date). Automation and tests may set it; otherwise it is the system's.
#include <compare>

namespace hb::LocalClock {

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const DateTime&) const = default;
};

// The earliest date there is: 0001-01-01 00:00:00.
constexpr DateTime minValue() { return {}; }
bool isValidDate(int year, int month, int day);
DateTime now();
// Fixes the clock at `t` (it does not run on); clearFixed() returns to the system clock.
void setFixed(const DateTime& t);
void clearFixed();

}  // namespace hb::LocalClock
