// Class-wide values start from their launch state in every new world, so each test and each
// fresh start sees the game as it is at launch; background loads hold at 0.9 until allowed.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

using namespace hb;

namespace {

// Keeper names its statics to the engine through describe(), and the first two tests change them
// and read them back, once across two Worlds and once across a scene load inside one World. The
// load tests step a World by hand with frame() and check the active scene only after a frame has
// run.
class Keeper : public Component {
public:
    static inline int level = 0;
    static inline Ref<Keeper> instance;
    static inline float remaining = 120.0f;
    void awake() override { instance = Ref<Keeper>(this); }
    static void describe(Describer<Keeper>& d) {
        d.shared("level", &Keeper::level);
        d.shared("instance", &Keeper::instance);
        d.shared("remaining", &Keeper::remaining);
    }
};
HB_COMPONENT(Keeper);

TEST(ClassWide, ANewWorldPutsEveryValueBackToItsLaunchState) {
    {
        engine::World world;
        createObject("k").addComponent<Keeper>();
        Keeper::level = 7;
        Keeper::remaining = 3.5f;
        // No frame has run yet, so this holds only if awake() ran inside addComponent.
        EXPECT_TRUE(Keeper::instance);
    }
    // The inner block has ended the first World, so the two never overlap; 7 and 3.5 must read 0
    // and 120 again.
    engine::World fresh;
    EXPECT_EQ(Keeper::level, 0);
    EXPECT_FLOAT_EQ(Keeper::remaining, 120.0f);
    EXPECT_FALSE(Keeper::instance);
}

TEST(ClassWide, ValuesSurviveASceneLoadWithinOneRun) {
    engine::World world;
    Keeper::level = 4;
    world.requestScene(1);
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.activeSceneName(), "splash");
    EXPECT_EQ(Keeper::level, 4);
}

TEST(BackgroundLoad, HoldsAtNineTenthsUntilActivationIsAllowed) {
    engine::World world;
    world.requestScene(0);
    world.frame(1 / 60.0f);
    auto op = SceneManager::loadSceneAsync(1);
    op->allowSceneActivation = false;
    // Thirty frames are half a second of game time, and "consent" must still be the active scene
    // after them.
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeSceneName(), "consent");
    op->allowSceneActivation = true;
    world.frame(1 / 60.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.activeSceneName(), "splash");
}

TEST(BackgroundLoad, PersistentObjectsSurviveEveryLoad) {
    engine::World world;
    world.requestScene(0);
    world.frame(1 / 60.0f);
    auto& keep = createObject("AdManager");
    dontDestroyOnLoad(keep);
    auto& lose = createObject("Temporary");
    // Handles are taken before the load, since the plain references can't tell whether their
    // objects still exist.
    Ref<GameObject> keepRef(&keep), loseRef(&lose);
    SceneManager::loadScene("splash");
    world.frame(1 / 60.0f);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
}

}  // namespace
