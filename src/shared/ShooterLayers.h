#pragma once
// Physics layers of the template levels' fight: the player's own body is left out of the rays
// it shoots and looks along, an enemy's body out of its own line of sight.
namespace hb::shooter {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kAllButPlayer = ~(1 << kPlayerLayer);
inline constexpr int kAllButEnemies = ~(1 << kEnemyLayer);

}  // namespace hb::shooter
