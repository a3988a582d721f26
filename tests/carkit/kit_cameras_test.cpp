// The kit's orbit and chase cameras, its crash sounds and its help box.
#include <gtest/gtest.h>

#include "KitCar.h"
#include "carkit/cameraControl.h"
#include "carkit/carCamera.h"
#include "carkit/collisionSound.h"
#include "carkit/help.h"
#include "platform/AudioClip.h"
#include "platform/GUI.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/WorldFixture.h"

using namespace hb;
using namespace hb::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(OrbitCamera, ClampAngleWrapsOnceThenLimits) {
    struct Case {
        float angle, expected;
    };
    // One full circle is added or taken off first, then the limits apply: -400 becomes -40 and is
    // raised to -20, while 370 becomes 10 and stays. An angle of -30 is within one circle, so it
    // is limited without wrapping.
    const Case cases[] = {{-400, -20}, {370, 10}, {45, 45}, {90, 80}, {-30, -20}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(cameraControl::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class KitCameras : public test::WorldFixture {
protected:
    // The base fixture is built before this member, so its world already exists when the car is
    // put together.
    KitCar kit;
    void SetUp() override {
        kit.body->getComponent<Rigidbody>()->isKinematic = true;  // the cameras only read the body
    }
};

TEST_F(KitCameras, ScrollingFarEnoughPutsTheOrbitCameraBeyondTheTarget) {
    auto& orbit = kit.drive->cams[0]->addComponent<cameraControl>();
    orbit.car1 = kit.drive;
    orbit.target = kit.body;
    orbit.zoomSpeed = 1;
    // The first frame places the camera, which gives an offset from before the scroll to compare
    // with.
    world.frame(kFrame);
    const Vec3 before = kit.mainCamera->transform.position() - kit.body->transform.position();
    engine::InputFeed::addMouseMotion(0, 0, 8);
    world.frame(kFrame);
    // The distance is expected to pass through zero and turn negative, not to stop at the target.
    EXPECT_FLOAT_EQ(orbit.distance, -3);
    const Vec3 after = kit.mainCamera->transform.position() - kit.body->transform.position();
    // A negative dot product means the two offsets lie more than a right angle apart. Both are
    // taken from the body, so movement of the body itself would not count.
    EXPECT_LT(glm::dot(before, after), 0) << "the camera crossed to the other side";
}

TEST_F(KitCameras, ChaseCameraWidensAndClosesInWithSpeed) {
    auto& chase = kit.drive->cams[0]->addComponent<carCamera>();
    chase.car1 = kit.drive;
    chase.target = kit.body;
    world.frame(kFrame);
    auto* body = kit.body->getComponent<Rigidbody>();
    body->velocity = {0, 0, 30};
    // The velocity is set again before each frame, so the camera sees 30 whatever the physics did
    // to it in between. The 120 frames make two seconds, and the checks look at where the camera
    // ends up.
    for (int f = 0; f < 120; ++f) {
        body->velocity = {0, 0, 30};
        world.frame(kFrame);
    }
    auto* camera = kit.mainCamera->getComponent<Camera>();
    EXPECT_NEAR(camera->fieldOfView, 52.5f, 1e-3);
    // The distance of 7 is measured from a point chase.height above the body, not from the body's
    // own origin.
    const Vec3 lookAt = kit.body->transform.position() + Vec3{0, chase.height, 0};
    EXPECT_NEAR(glm::length(kit.mainCamera->transform.position() - lookAt), 7.0f, 0.05f);
    EXPECT_LT(kit.mainCamera->transform.position().z, lookAt.z) << "behind the direction of travel";
}

TEST_F(KitCameras, ChaseCameraPullsInFrontOfAWall) {
    auto& chase = kit.drive->cams[0]->addComponent<carCamera>();
    chase.car1 = kit.drive;
    chase.target = kit.body;
    GameObject& wall = createObject("Wall");
    // The wall is centred 4 behind the body and is 0.5 thick, so its near face lies at 3.75. The
    // final check asks that the camera stay on the car's side of the wall's middle.
    wall.transform.setPosition(kit.body->transform.position() + Vec3{0, 0, -4});
    wall.addComponent<BoxCollider>().size = {20, 10, 0.5f};
    // The car sits on a layer of its own that the obstacle test ignores.
    for (GameObject* part : {kit.body, &kit.body->transform.getChild(0).gameObject()}) part->layer = 8;
    // The mask has one bit for each layer, so layer 8 is bit 8. Without it the car's own box could
    // be taken for an obstacle.
    chase.ignoreLayers = 1 << 8;
    // The body has no velocity here, so this supplies a direction of travel along +z, which puts
    // the camera's place on the wall's side.
    chase.prevVelocity = {0, 0, 1};
    world.frame(kFrame);
    EXPECT_GT(kit.mainCamera->transform.position().z, kit.body->transform.position().z - 4);
}

TEST_F(KitCameras, WithoutAMainCameraTheChaseCameraSaysSo) {
    auto& chase = kit.drive->cams[0]->addComponent<carCamera>();
    chase.car1 = kit.drive;
    chase.target = kit.body;
    // The tag goes before the first frame, so the chase camera has no tagged camera to find from
    // the start.
    kit.mainCamera->tag = "Untagged";
    // Earlier messages are dropped so that the match below can come only from this frame.
    Log::clearCaptured();
    world.frame(kFrame);
    EXPECT_TRUE(Log::contains("please add a camera to the scene with tag 'MainCamera' "));
}

class CrashSounds : public KitCameras {
protected:
    collisionSound* crash = nullptr;
    void SetUp() override {
        // Hiding the base SetUp would leave the body under physics, so it is called explicitly
        // before the sounds are added.
        KitCameras::SetUp();
        crash = &kit.body->addComponent<collisionSound>();
        // Each list holds a single clip, so whichever way the component picks from a list, the
        // clip's name tells which list it used. The clips last a tenth of a second, 2205 samples
        // at 22050.
        crash->middleSound.push_back(AudioClip::create("thud", 22050, std::vector<float>(2205, 0.2f)));
        crash->greatSound.push_back(AudioClip::create("bang", 22050, std::vector<float>(2205, 0.5f)));
        world.frame(kFrame);
    }
    // One evaluation of what was gathered since the last.
    void evaluate(Vec3 gathered) {
        crash->sumImpactVelocity = gathered;
        // A time before the world's start makes the last evaluation look long past, so the call
        // below does not have to wait its turn.
        crash->lastTime = -1;
        // Without the stop, the thud from the case at 60 could still be playing at 100, where
        // silence is expected.
        crash->colAudio->stop();
        // Calling update directly runs no physics step, so no real contact can add to the gathered
        // value.
        crash->update();
    }
};

TEST_F(CrashSounds, HowHardTheHitWasPicksTheSound) {
    struct Case {
        float speed;
        const char* clip;  // nullptr: nothing plays
        float volume;
    };
    // The middle and great ranges do not meet: 100 is harder than 60 and yet plays nothing.
    const Case cases[] = {{20, nullptr, 0}, {60, "thud", 0.9f}, {100, nullptr, 0}, {150, "bang", 1}};
    for (const auto& c : cases) {
        evaluate({0, 0, c.speed});
        EXPECT_EQ(crash->colAudio->isPlaying(), c.clip != nullptr) << c.speed;
        // A silent case has no clip to compare, and the source may still hold the one from an
        // earlier case.
        if (!c.clip) continue;
        EXPECT_EQ(crash->colAudio->clip->name(), c.clip) << c.speed;
        EXPECT_NEAR(crash->colAudio->volume, c.volume, 1e-5) << c.speed;
    }
}

TEST_F(CrashSounds, OwnCollidersAndWheelsNeverCountAndLaterContactsCountMore) {
    Collider* shell = kit.body->transform.getChild(0).gameObject().getComponent<BoxCollider>();
    Collider* wheel = kit.drive->WheelFrontLeft.tryGet();
    GameObject& rock = createObject("Rock");
    Collider* stone = &rock.addComponent<BoxCollider>();
    Collision hit;
    hit.relativeVelocity = {0, 0, 10};
    // In order: the car against itself, a wheel against the stone, then the shell against the
    // stone twice. Skipped contacts must not raise the weight either, or the last two would count
    // three and four times and give 70 instead of 30.
    hit.contacts = {{{}, {}, 0, shell, shell}, {{}, {}, 0, wheel, stone}, {{}, {}, 0, shell, stone},
                    {{}, {}, 0, shell, stone}};
    // The frame in SetUp may already have gathered something, so the sum starts from zero.
    crash->sumImpactVelocity = {0, 0, 0};
    crash->ProcessContact(hit);
    // Two counting contacts: the first adds the velocity once, the second twice.
    EXPECT_NEAR(glm::length(crash->sumImpactVelocity), 30, 1e-4);
}

TEST(HelpBox, KeyHHidesAndShowsTheHelp) {
    engine::World world;
    auto& box = createObject("Help").addComponent<help>();
    box.onGUI();
    // This has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(GUI::boxes().empty());
    EXPECT_EQ(GUI::boxes().back().text,
              "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ");
    EXPECT_EQ(GUI::boxes().back().rect, (Rect{0, 0, 300, 80}));
    engine::InputFeed::setKey(Key::H, true);
    world.frame(Time::kFixedStep);  // the key is read in the physics step
    EXPECT_TRUE(box.hide);
}

// At 60 frames a second some frames hold no physics step and slow frames hold several: every
// press still toggles the help exactly once.
TEST(HelpBox, EveryPressOfHCountsOnceWhateverTheFrameRate) {
    for (float frame : {1.0f / 60.0f, 1.0f / 144.0f, 0.05f}) {
        SCOPED_TRACE(frame);
        // A new world and box for each rate start with the help shown, so the parity check below
        // begins from a known state.
        engine::World world;
        auto& box = createObject("Help").addComponent<help>();
        world.frame(frame);
        // Thirty presses let the key fall at varying points between two physics steps, including
        // frames that hold no step at all.
        for (int press = 1; press <= 30; ++press) {
            engine::InputFeed::setKey(Key::H, true);
            world.frame(frame);
            engine::InputFeed::setKey(Key::H, false);
            for (int f = 0; f < 3; ++f) world.frame(frame);  // the next physics step has come
            // The help starts visible, so odd presses hide it and even ones bring it back. One
            // lost or doubled press would upset the later checks too.
            EXPECT_EQ(box.hide, press % 2 == 1) << "press " << press;
        }
    }
}

}  // namespace
