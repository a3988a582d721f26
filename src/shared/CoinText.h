#pragma once
// Coin amounts as the stores show them: the shortest general decimal form (1500, 99.5).
#include <string>

#include <fmt/format.h>

namespace hb::menus {

inline std::string coinText(float amount) { return fmt::format("{}", amount); }

}  // namespace hb::menus
