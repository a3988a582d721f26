// The rear-view mirrors drawn off-screen and read back: at the higher quality levels the glass
// shows what the mirror's eye sees, left and right turned round as a mirror shows them; below
// them the glass keeps its own colour.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/MirrorViews.h"
#include "engine/render/Renderer.h"
#include "platform/GameObject.h"
#include "platform/Quality.h"
#include "platform/RearMirror.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hb {
namespace {

TEST(RearMirrors, TheGlassShowsWhatIsBehindTurnedRoundFromHighUp) {
    struct Case {
        int level;
        bool picture;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE("quality level " + std::to_string(c.level));
        engine::World world;
        Quality::setLevel(c.level);
        auto& renderer = world.system<engine::Renderer>();
        ASSERT_TRUE(renderer.startOffscreen(640, 360));

        GameObject& main = world.create("Main Camera");
        main.tag = "MainCamera";
        main.addComponent<Camera>();
        main.transform.setPosition({0, 1, 0});
        main.transform.lookAt(Vec3{0, 1, 10});

        // The mirror's eye looks back, with a red block on its right and nothing on its left.
        GameObject& eye = world.create("MirrorEye");
        eye.transform.setPosition({0, 1, 0});
        eye.transform.lookAt(Vec3{0, 1, -10});
        auto& eyeCamera = eye.addComponent<Camera>();
        eyeCamera.setEnabled(false);
        eyeCamera.fieldOfView = 30;
        eyeCamera.solidBackground = true;
        eyeCamera.backgroundColor = {0, 0, 1, 1};
        GameObject& block = world.create("Block");
        block.transform.setPosition(eye.transform.position() + eye.transform.forward() * 10.0f +
                                    eye.transform.right() * 2.0f);
        block.transform.localScale = {2, 4, 1};
        auto& paint = block.addComponent<MeshRenderer>();
        paint.material.color = {1, 0, 0, 1};
        paint.material.unlit = true;

        GameObject& canvas = world.create("HUD");
        canvas.addComponent<Canvas>();
        GameObject& glassObject = world.create("Glass", &canvas);
        auto& rt = glassObject.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {100, -100};
        rt.sizeDelta = {256, 128};
        auto& glass = glassObject.addComponent<Image>();
        glass.color = {0, 1, 0, 1};
        auto& mirror = eye.addComponent<RearMirror>();
        mirror.glass = &glass;

        world.frame(1.0f / 60);
        world.frame(1.0f / 60);
        const engine::Image shot = renderer.capture();
        ASSERT_FALSE(shot.rgba.empty());
        // The canvas is drawn at 1280 x 720 units on a 640 x 360 frame: half a unit a pixel.
        const std::uint8_t* left = shot.at((100 + 64) / 2, (100 + 64) / 2);
        const std::uint8_t* right = shot.at((100 + 192) / 2, (100 + 64) / 2);
        if (c.picture) {
            EXPECT_GT(left[0], 180) << "the block, on the eye's right, shows on the glass's left";
            EXPECT_LT(left[1], 80);
            EXPECT_GT(right[2], 180) << "the mirror's own sky on the other side";
            EXPECT_LT(right[0], 80);
        } else {
            for (const std::uint8_t* p : {left, right}) {
                EXPECT_GT(p[1], 180) << "plain glass";
                EXPECT_LT(p[0], 80);
            }
        }
        renderer.releaseGl();
    }
    Quality::setLevel(3);
}

TEST(RearMirrors, AMirrorWhoseGlassIsOffTheScreenIsNotDrawnAndShowsAtOnceWhenItComesBack) {
    engine::World world;
    Quality::setLevel(3);
    auto& renderer = world.system<engine::Renderer>();
    ASSERT_TRUE(renderer.startOffscreen(320, 180));
    GameObject& main = world.create("Main Camera");
    main.tag = "MainCamera";
    main.addComponent<Camera>();
    GameObject& eye = world.create("MirrorEye");
    eye.addComponent<Camera>().setEnabled(false);
    GameObject& canvas = world.create("HUD");
    canvas.addComponent<Canvas>();
    GameObject& glassObject = world.create("Glass", &canvas);
    glassObject.addComponent<RectTransform>().sizeDelta = {256, 128};
    auto& glass = glassObject.addComponent<Image>();
    eye.addComponent<RearMirror>().glass = &glass;

    glassObject.setActive(false);  // the follow camera's view: no glass on the screen
    world.frame(1.0f / 60);
    ASSERT_NE(renderer.mirrors(), nullptr);
    EXPECT_EQ(renderer.mirrors()->pictureOn(glass), 0u);
    glassObject.setActive(true);  // the cab's view
    world.frame(1.0f / 60);
    EXPECT_NE(renderer.mirrors()->pictureOn(glass), 0u);
    renderer.releaseGl();
}

}  // namespace
}  // namespace hb
