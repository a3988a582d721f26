#pragma once
// The player's saved cash, "PLAYER_CASH": what a finished level pays and what the level clock's
// cash operation adds. The balance stops at the largest (or smallest) 32-bit value instead of
// wrapping round to the other end.

namespace hb {

namespace CashBalance {

// Adds `amount` to the saved balance in one step (read and write cannot be split by another
// writer) and returns the new balance.
int add(int amount);

}  // namespace CashBalance

}  // namespace hb
