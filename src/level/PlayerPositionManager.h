#pragma once
// Level setup: every vehicle level lives in the one gameplay scene. This piece keeps the current
// level index, moves the vehicle to that level's spawn point, switches it on, and destroys the
// other levels' objects, under a cover that hides the switching from the player.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hb {

class GameManager;

class PlayerPositionManager : public hb::Component {
public:
    hb::Ref<GameManager> mGameManager;  // set in the scene; nothing reads it
    static inline hb::Ref<PlayerPositionManager> instance;
    hb::Array<hb::Ref<hb::GameObject>> playerPositions;  // spawn point per level index
    hb::Vec3 trailerOffset{0, 0, 0};                     // set in the scene; nothing reads it
    hb::Array<hb::Ref<hb::GameObject>> levelItems;       // item root per level index
    hb::Ref<hb::GameObject> playerHolder;  // its first child is the vehicle that gets placed
    hb::Ref<hb::GameObject> blockOut;      // cover until the vehicle stands at its spawn point
    // The 0-based level being played; survives scene loads, not saved.
    static inline int currentLevel = 0;
    bool testing = false;  // when set, `num` replaces currentLevel on creation
    int num = 0;

    void awake() override;
    void start() override;

    void playerPosition();
    void setPlayerPosition(int num);
    void showHideLevelItems(int num);

    static void describe(hb::Describer<PlayerPositionManager>& d);
};

}  // namespace hb
