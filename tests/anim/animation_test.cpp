// The legacy animation component playing keyframed clips from data assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/World.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {
namespace {

using engine::World;

// A quarter is exact in binary, so four frames add up to one second with no rounding and a clip's
// end falls on a frame.
constexpr float kFrame = 0.25f;

class Clips : public ::testing::Test {
protected:
    World world;
    // One folder per test process: CTest runs the cases side by side.
    std::string root = ::testing::TempDir() + "/anim_assets_" + std::to_string(::getpid());

    // Both clips are on disk before the world is pointed at the folder. Each stream is a temporary
    // that closes at the end of its statement, so the files are complete when a clip is first
    // looked up.
    void SetUp() override {
        std::filesystem::create_directories(root + "/data");
        // A weapon on its stand turns once in a second and rises; the sight is pushed out.
        std::ofstream(root + "/data/testDemoSpin.json") << R"({"length": 1, "loop": false, "tracks": [
            {"property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
            {"property": "localPosition", "keys": [{"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 2, 0]}]},
            {"path": "Sight", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]}]})";
        // Moves 4 units along x in one second, so the x position divided by 4 tells how far into
        // its cycle the clip is.
        std::ofstream(root + "/data/testDemoSway.json") << R"({"length": 1, "loop": true, "tracks": [
            {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}]})";
        world.setAssetRoot(root);
        Log::clearCaptured();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // The child has to be called "Sight", because the spin clip's third track finds its target by
    // that path below the animated object.
    GameObject& weapon() {
        auto& w = createObject("Weapon");
        auto& sight = createObject("Sight");
        sight.transform.setParent(&w.transform, false);
        return w;
    }
};

TEST_F(Clips, PlaysANamedClipToItsEndAndHoldsTheLastPose) {
    auto& w = weapon();
    auto& anim = w.addComponent<Animation>();
    anim.play("testDemoSpin");
    EXPECT_TRUE(anim.isPlaying("testDemoSpin"));
    // At 0.25 s the turn is a quarter of the way from 0 to 90 degrees, which gives 22.5. The
    // position track has no key before 0.5 s.
    frames(1);
    EXPECT_NEAR(w.transform.localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_NEAR(w.transform.localPosition.y, 1, 1e-5f);  // before its first key: that key
    frames(1);
    EXPECT_NEAR(w.transform.localEulerAngles().y, 45, 1e-3f);
    // Four frames make 1 s, the clip's full length. It does not loop, so it stops, and the final
    // keys must stay applied: 90 degrees, height 2 and, on the child, scale 2.
    frames(2);
    EXPECT_FALSE(anim.isPlaying("testDemoSpin"));
    EXPECT_NEAR(w.transform.localEulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(w.transform.localPosition.y, 2, 1e-5f);
    EXPECT_NEAR(w.transform.find("Sight")->localScale.x, 2, 1e-5f);
}

TEST_F(Clips, ALoopingClipStartsOver) {
    auto& w = weapon();
    auto& anim = w.addComponent<Animation>();
    anim.play("testDemoSway");
    // One second completes the cycle and the remaining 0.25 s runs from its start again, so x is 4
    // * 0.25 = 1. A clip that held its end would read 4.
    frames(5);  // 1.25 s
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(w.transform.localPosition.x, 1, 1e-4f);
}

TEST_F(Clips, UnknownClipIsReportedAndNothingPlays) {
    auto& anim = weapon().addComponent<Animation>();
    // A missing clip must not leave the component claiming to play. The log line names both the
    // object and the clip, so the faulty asset can be found.
    anim.play("noSuchClip");
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(Log::contains("Animation on 'Weapon': no clip \"noSuchClip\" to play"));
}

TEST_F(Clips, StandsStillWhileTheGameIsPaused) {
    auto& w = weapon();
    auto& anim = w.addComponent<Animation>();
    anim.play("testDemoSpin");
    // Frames still run at time scale 0 but the clip's time gains nothing from them. Pausing is not
    // stopping: the clip still counts as playing and the turn stays at its first key.
    world.clock().timeScale = 0;
    frames(3);
    EXPECT_TRUE(anim.isPlaying("testDemoSpin"));
    EXPECT_NEAR(w.transform.localEulerAngles().y, 0, 1e-3f);
}

}  // namespace
}  // namespace hb
