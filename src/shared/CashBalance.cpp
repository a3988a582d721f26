/*
 * Changes the saved cash by a read, a clamp and a write inside one preferences batch.
 */
#include "shared/CashBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Prefs.h"

namespace hb {

namespace CashBalance {

int add(int amount) {
    hb::Prefs::Batch together;
    // Widened first, because an int sum could overflow before the clamp: 2147483647 + 1 gives
    // 2147483648, saved as 2147483647.
    const std::int64_t sum = std::int64_t{hb::Prefs::getInt("PLAYER_CASH")} + amount;
    const int balance = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                  std::numeric_limits<int>::max()));
    hb::Prefs::setInt("PLAYER_CASH", balance);
    return balance;
}

}  // namespace CashBalance

}  // namespace hb
