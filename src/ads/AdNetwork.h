#pragma once
// The ad networks a display point can ask, by the number the scenes store (1 and 6 are free).
#include <cstdint>
#include <string>

namespace hb {

enum class AdNetwork : std::int32_t {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 0,
    REELADS = 2,
    FACEBOOKINTERSTITIAL = 3,
    ADMOBREWARDEDVIDEO = 4,
    REELADSREWARDEDVIDEO = 5,
    FACEBOOKREWARDEDVIDEO = 7,
};

// The value's name as the log shows it; a number without a name prints as that number.
std::string toString(AdNetwork network);

}  // namespace hb
