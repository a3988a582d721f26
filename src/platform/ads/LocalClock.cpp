#include "platform/ads/LocalClock.h"

#include <ctime>
#include <optional>

#include "platform/WorldResets.h"

namespace hb::LocalClock {

namespace {
std::optional<DateTime>& fixed() {
    static std::optional<DateTime> t;
    return t;
}
}  // namespace

bool isValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : days[month - 1];
    return day <= last;
}

DateTime now() {
    if (fixed()) return *fixed();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void setFixed(const DateTime& t) { fixed() = t; }
void clearFixed() { fixed().reset(); }
// A clock fixed by a test or a script (`ads clock`) is the real one again in a new world.
HB_WORLD_RESET("fixed local clock", &clearFixed);

}  // namespace hb::LocalClock
