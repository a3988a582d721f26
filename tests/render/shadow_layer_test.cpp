// Shadows of what stands still are kept from frame to frame, and still follow the scene: a wall
// that the game moves, hides or destroys takes its shadow with it at once, and a body that
// moves casts its shadow where it is every frame. A model's parts cast where they stand, glass
// lets the sun through, and a part another object draws casts at that object.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/FixedCasters.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Quality.h"
#include "platform/Render.h"
#include "support/GltfFixture.h"

using namespace hb;
using hb::engine::Image;
using hb::engine::Renderer;
using hb::test::GltfFixture;

namespace {

constexpr int kWidth = 200, kHeight = 120;

// A grey ground seen from above and behind, the sun low in the west throwing shadows east (+x).
class ShadowScene : public ::testing::Test {
protected:
    void SetUp() override {
        Quality::setLevel(2);
        GameObject& cameraObject = world.create("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.addComponent<Camera>();
        cameraObject.transform.setPosition({0, 9, -9});
        cameraObject.transform.lookAt(Vec3(0, 0, 0));
        GameObject& sun = world.create("Sun");
        sun.addComponent<Light>();
        sun.transform.setEulerAngles({45, 90, 0});
        GameObject& ground = world.create("Ground");
        ground.transform.localScale = {400, 1, 400};
        auto& r = ground.addComponent<MeshRenderer>();
        r.mesh = "plane";
        r.material.color = Color{0.6f, 0.6f, 0.6f, 1};
        world.system<Renderer>().resize(kWidth, kHeight);
    }

    GameObject& pillar(const std::string& name, Vec3 at) {
        GameObject& o = world.create(name);
        o.transform.setPosition(at + Vec3(0, 1.5f, 0));
        o.transform.localScale = {1, 3, 1};
        o.addComponent<MeshRenderer>().mesh = "box";
        return o;
    }

    Image frame() { return world.system<Renderer>().capture(); }
    void settle() {
        for (int i = 0; i <= engine::FixedCasters::kSettleFrames; ++i) frame();
    }
    // Brightness of the ground where the camera sees a world point.
    int brightness(const Image& image, Vec3 point) {
        const Vec3 v = camera->worldToViewportPoint(point);
        const int x = std::clamp(static_cast<int>(v.x * kWidth), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>((1 - v.y) * kHeight), 0, kHeight - 1);
        const std::uint8_t* p = image.at(x, y);
        return p[0] + p[1] + p[2];
    }
    // Whether the ground just east of a pillar standing at `at` lies in shadow, against the
    // ground just west of it.
    bool shadowEastOf(const Image& image, Vec3 at) {
        return brightness(image, at + Vec3(1.6f, 0, 0)) + 60 < brightness(image, at - Vec3(1.6f, 0, 0));
    }
    int fixedCasters() { return world.system<Renderer>().stats().fixedCasters; }

    engine::World world;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(ShadowScene, AStillWallKeepsItsShadowAndLosesItWhenItIsMovedHiddenOrDestroyed) {
    enum class Change { Move, Hide, Destroy };
    const struct {
        const char* what;
        Change change;
    } cases[] = {{"moved", Change::Move}, {"switched off", Change::Hide}, {"destroyed", Change::Destroy}};
    const Vec3 here{-3, 0, 0}, there{3, 0, 0}, aside{-3, 0, 5};
    pillar("Keeper", aside);  // stays in the fixed layer throughout
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = pillar(std::string("Wall ") + c.what, here);
        frame();
        EXPECT_TRUE(shadowEastOf(frame(), here)) << "before it settles it is drawn each frame";
        settle();
        EXPECT_EQ(fixedCasters(), 2) << "then it stands in the fixed layer";
        EXPECT_TRUE(shadowEastOf(frame(), here));
        EXPECT_FALSE(shadowEastOf(frame(), there));
        switch (c.change) {
            case Change::Move: wall.transform.setPosition(there + Vec3(0, 1.5f, 0)); break;
            case Change::Hide: wall.setActive(false); break;
            case Change::Destroy: destroy(wall); break;
        }
        world.frame(1.0f / 60);  // destroying takes effect at the end of a frame
        const Image after = frame();
        EXPECT_EQ(fixedCasters(), 1);
        EXPECT_TRUE(shadowEastOf(after, aside)) << "the other wall's shadow stays";
        EXPECT_FALSE(shadowEastOf(after, here)) << "its old shadow is gone at once";
        EXPECT_EQ(shadowEastOf(after, there), c.change == Change::Move) << "and shows where it went";
        if (c.change != Change::Destroy) destroy(wall);
        world.frame(1.0f / 60);
    }
}

TEST_F(ShadowScene, AMovingBodyCastsWhereItIsEveryFrameBesideTheFixedOnes) {
    pillar("Wall", {-4, 0, 5});
    GameObject& crate = pillar("Crate", {0, 0, 0});
    crate.addComponent<Rigidbody>().isKinematic = true;
    settle();
    EXPECT_EQ(fixedCasters(), 1) << "the wall, not the body";
    for (float x : {0.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(x);
        crate.transform.setPosition({x, 1.5f, 0});
        const Image image = frame();
        EXPECT_TRUE(shadowEastOf(image, {x, 0, 0}));
        EXPECT_TRUE(shadowEastOf(image, {-4, 0, 5})) << "the fixed shadow stays";
    }
    EXPECT_FALSE(shadowEastOf(frame(), {0, 0, 0})) << "nothing is left where the body was";
}

TEST_F(ShadowScene, AModelsPartsCastWhereTheyStandAndGlassCastsNothing) {
    hb::test::GltfFixture f;
    const int grey = f.material("Concrete", {0.5f, 0.5f, 0.5f, 1});
    const int glass = f.material("Glass", {0.7f, 0.8f, 0.9f, 0.3f}, {0, 0, 0}, true);
    const auto pillarPart = [&](int material) { return GltfFixture::box({-0.5f, 0, -0.5f}, {0.5f, 3, 0.5f}, material); };
    const int stand = f.node("Stand");
    f.node("Post", {0, 0, -3}, f.mesh("Post", {pillarPart(grey)}), stand);
    f.node("Pane", {0, 0, 0}, f.mesh("Pane", {pillarPart(glass)}), stand);
    f.node("Flag", {0, 0, 3}, f.mesh("Flag", {pillarPart(grey)}), stand);
    const std::string path = f.write("stand.glb");
    GameObject& standObject = world.create("Stand");
    standObject.addComponent<MeshRenderer>().model = path;
    GameObject& flagObject = world.create("Flag", &standObject);
    flagObject.transform.setPosition({3, 0, 6});
    auto& flag = flagObject.addComponent<MeshRenderer>();
    flag.model = path;
    flag.node = "Flag";
    for (const char* when : {"drawn each frame", "in the fixed layer"}) {
        SCOPED_TRACE(when);
        const Image image = frame();
        EXPECT_TRUE(shadowEastOf(image, {0, 0, -3})) << "the post";
        EXPECT_FALSE(shadowEastOf(image, {0, 0, 0})) << "the glass pane";
        EXPECT_TRUE(shadowEastOf(image, {3, 0, 6})) << "the flag, where its object stands";
        EXPECT_FALSE(shadowEastOf(image, {0, 0, 3})) << "not where the model would have it";
        settle();
    }
    EXPECT_EQ(fixedCasters(), 2);
}

TEST_F(ShadowScene, FixedShadowsStayPutWhileTheViewTravelsPastThemAndBeyond) {
    const float walls[] = {-3, 9, 21, 33};
    for (float x : walls) pillar("Wall", {x, 0, 0});
    GameObject& crate = pillar("Crate", {0, 0, 3});
    crate.addComponent<Rigidbody>().isKinematic = true;
    settle();
    ASSERT_EQ(fixedCasters(), 4);
    GameObject& eye = camera->gameObject();
    // Out past the last wall and back, the crate riding along.
    for (float cx = 0; cx <= 120; cx += 4) {
        for (float x : {cx, 120 - cx}) {
            SCOPED_TRACE(x);
            eye.transform.setPosition({x, 9, -9});
            eye.transform.lookAt(Vec3(x, 0, 0));
            crate.transform.setPosition({x, 1.5f, 3});
            const Image image = frame();
            for (float wall : walls) {
                if (std::abs(wall - x) > 5) continue;
                EXPECT_TRUE(shadowEastOf(image, {wall, 0, 0})) << "the wall at " << wall;
                EXPECT_FALSE(shadowEastOf(image, {wall + 6, 0, 0})) << "the open ground past " << wall;
            }
            EXPECT_TRUE(shadowEastOf(image, {x, 0, 3})) << "the crate";
            EXPECT_FALSE(shadowEastOf(image, {x - 4, 0, 3})) << "where the crate was";
        }
    }
}
