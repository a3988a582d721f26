// The follow camera stays behind and above its vehicle on the ground plane and eases after it.
#include <gtest/gtest.h>

#include "VehicleScene.h"
#include "platform/vehicle/VehicleCamera.h"

using namespace hb;
using namespace hb::test;

TEST(VehicleCamera, SitsBehindAndAboveTheFollowedVehicleLookingAtIt) {
    struct Case {
        float yaw;
        float roll;  // a tilted vehicle does not tip the view
        Vec3 expected;
    };
    const Case cases[] = {
        {0, 0, {0, 4.6f, -9}},
        {90, 0, {-9, 4.6f, 0}},
        {180, 25, {0, 4.6f, 9}},
    };
    for (const Case& c : cases) {
        engine::World world;
        TruckParts t = truck("Truck");
        t.root->transform.setEulerAngles({0, c.yaw, c.roll});
        auto& cam = createObject("Main Camera").addComponent<VehicleCamera>();
        cam.setTarget(t.controller);
        const Vec3 at = cam.transform().position();
        EXPECT_NEAR(glm::distance(at, c.expected), 0, 1e-3f) << "yaw " << c.yaw;
        const Vec3 look = glm::normalize(t.root->transform.position() + Vec3(0, cam.TPSLookHeight, 0) - at);
        EXPECT_NEAR(glm::dot(cam.transform().forward(), look), 1, 1e-4f) << "yaw " << c.yaw;
    }
}

TEST(VehicleCamera, EasesAfterTheVehicleAndTakesNewTowingSettings) {
    engine::World world;
    TruckParts t = truck("Truck");
    t.body->isKinematic = true;
    auto& cam = createObject("Main Camera").addComponent<VehicleCamera>();
    cam.setTarget(t.controller);
    t.root->transform.setPosition({0, 0.62f, 20});
    world.frame(kFrame);
    const float gap = glm::distance(cam.transform().position(), Vec3(0, 4.62f, 11));
    EXPECT_GT(gap, 1);  // not there in one frame
    runSeconds(world, 3);
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 4.62f, 11)), 0, 0.01f);
    // A coupled trailer pulls the camera further back and up.
    cam.TPSHeight = 6;
    cam.TPSDistance = 16;
    runSeconds(world, 3);
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 6.62f, 4)), 0, 0.01f);
    // Without a vehicle it stays where it is.
    destroy(*t.root);
    runSeconds(world, 0.5f);
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 6.62f, 4)), 0, 0.01f);
}
