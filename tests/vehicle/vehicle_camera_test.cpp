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

// A trailer waiting to be coupled (and any other collider) never has the camera inside it or
// just above it, and never stands between the camera and the vehicle: the camera rises over
// it, or comes in when it is too tall to rise over.
TEST(VehicleCamera, KeepsClearOfTheWaitingTrailerAndWalls) {
    struct Case {
        const char* what;
        Vec3 centre, size;  // of the obstacle; the truck stands at the origin facing +z
        bool risesOver;
    };
    const Case cases[] = {
        {"trailer 2 m behind", {0, 1.4f, -6}, {2.5f, 2.6f, 8}, true},
        {"trailer under the camera", {0, 1.7f, -9}, {2.5f, 4, 10}, true},
        {"tall wall behind", {0, 15, -7}, {30, 30, 1}, false},
    };
    for (const Case& c : cases) {
        engine::World world;
        TruckParts t = truck("Truck");
        GameObject& block = createObject("Obstacle");
        block.transform.setPosition(c.centre);
        block.addComponent<BoxCollider>().size = c.size;
        auto& cam = createObject("Main Camera").addComponent<VehicleCamera>();
        cam.setTarget(t.controller);
        world.frame(kFrame);
        const Vec3 at = cam.transform().position();
        const Vec3 lo = c.centre - c.size / 2.0f, hi = c.centre + c.size / 2.0f;
        const bool over = at.x > lo.x && at.x < hi.x && at.z > lo.z && at.z < hi.z;
        EXPECT_FALSE(over && at.y < hi.y + cam.clearance - 1e-3f) << c.what << ": y " << at.y;
        const Vec3 look = t.root->transform.position() + Vec3(0, cam.TPSLookHeight, 0);
        RaycastHit hit;
        const bool seen = !Physics::raycast(at, look - at, glm::distance(look, at), hit) ||
                          hit.rigidbody == t.body;
        EXPECT_TRUE(seen) << c.what;
        if (c.risesOver) {
            EXPECT_GT(at.y, 4.6f) << c.what;          // higher than it would stand
            EXPECT_NEAR(at.z, -9, 1e-3f) << c.what;   // as far back as ever
        } else {
            EXPECT_GT(at.z, hi.z) << c.what;  // come in, in front of the wall
        }
    }
}
