// Skid marks of one wheel: when it skids, the strip of pieces it lays, the bump values, and the
// pieces removing themselves.
#include <gtest/gtest.h>

#include "KitCar.h"
#include "carkit/destroyAfter.h"
#include "carkit/skidMarks.h"
#include "support/WorldFixture.h"

using namespace hb;
using namespace hb::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SkidMarks : public test::WorldFixture {
protected:
    car& owner = createObject("Car").addComponent<car>();
    GameObject& wheelObject = createObject("WheelRL");
    WheelCollider& wheel = wheelObject.addComponent<WheelCollider>();
    skidMarks& marks = wheelObject.addComponent<skidMarks>();
    BoxCollider& road = createObject("Road").addComponent<BoxCollider>();

    void SetUp() override {
        owner.setEnabled(false);  // only its `controlled` flag matters here
        marks.car1 = &owner;
        marks.rear = true;
    }

    // The wheel's contact as the physics would report it; the wheel has no body, so it stays.
    void contact(float sidewaysSlip, float force, Vec3 point = {0, 0, 0}, bool touching = true) {
        auto& c = wheel.contact();
        c.valid = touching;
        c.hit = WheelHit{};
        c.hit.point = point;
        c.hit.sidewaysSlip = sidewaysSlip;
        c.hit.force = force;
        c.collider = touching ? Ref<Collider>(&road) : Ref<Collider>();
        wheel.rpm = 500;
    }
    int pieces() const { return static_cast<int>(findObjectsOfType<destroyAfter>().size()); }
};

TEST_F(SkidMarks, WhatCountsAsASkid) {
    struct Case {
        const char* what;
        float slip, rpm, throttle;
        bool touching, rear, skids;
    };
    const Case cases[] = {
        {"slip at the limit", 5.5f, 500, 0, true, true, true},
        {"slip just below", 5.49f, 500, 0, true, true, false},
        {"rear wheel spinning slowly under throttle", 0, 149, 1, true, true, true},
        {"same without throttle", 0, 149, 0, true, true, false},
        {"same in the air", 0, 149, 1, false, true, false},
        {"same on a front wheel", 0, 149, 1, true, false, false},
    };
    for (const auto& c : cases) {
        engine::InputFeed::setAxis("Vertical", c.throttle);
        world.frame(kFrame);
        contact(c.slip, 9000, {0, 0, 0}, c.touching);
        wheel.rpm = c.rpm;
        marks.rear = c.rear;
        marks.update();
        EXPECT_EQ(marks.skid, c.skids) << c.what;
    }
}

TEST_F(SkidMarks, AStripStartsWithAnEmptyPieceAndJoinsTheNextToIt) {
    contact(8, 9000, {0, 0, 0});
    marks.update();
    contact(8, 9000, {0, 0, 1});
    marks.update();
    auto meshes = findObjectsOfType<MeshFilter>();
    ASSERT_EQ(meshes.size(), 2u);
    const auto& first = meshes[0]->mesh->vertices;
    const auto& second = meshes[1]->mesh->vertices;
    EXPECT_EQ(first[1], first[2]) << "the first piece has no area";
    EXPECT_EQ(first[0], first[3]);
    // The second piece runs from the first one's corners (right, left) to the new ones (left, right).
    EXPECT_EQ(second[0], first[3]);
    EXPECT_EQ(second[1], first[2]);
    EXPECT_NEAR(second[2].z, 1, 1e-5);
    EXPECT_NEAR(second[2].x, -0.2f, 1e-5);
    EXPECT_NEAR(second[3].x, 0.2f, 1e-5);
    EXPECT_NEAR(second[2].y, 0.01f, 1e-5);
    EXPECT_EQ(meshes[1]->gameObject().name, "Mark");
    // A frame without a skid ends the strip; the next skid starts a new one.
    contact(0, 9000);
    marks.update();
    EXPECT_EQ(marks.skidding, 0);
}

TEST_F(SkidMarks, BumpsComeFromSuddenDropsOfTheSuspensionForce) {
    struct Case {
        float drop;
        bool bump;
        float pitch, volume;
    };
    const Case cases[] = {{11000, true, 0.5f, 0.4f}, {18000, true, 1, 0.6f}, {30000, true, 1, 0.6f},
                          {4000, false, 0, 0},       {-5000, false, 0, 0}};
    for (const auto& c : cases) {
        marks.bumpPitch = marks.bumpVolume = 0;
        marks.BumpPlay(c.drop);
        EXPECT_EQ(marks.bump, c.bump) << c.drop;
        EXPECT_NEAR(marks.bumpPitch, c.pitch, 1e-5) << c.drop;
        EXPECT_NEAR(marks.bumpVolume, c.volume, 1e-5) << c.drop;
    }
    // Through the frame: the force of the last frame minus this one's.
    contact(0, 20000);
    marks.update();
    contact(0, 9000);
    marks.update();
    EXPECT_FLOAT_EQ(marks.stress, 11000);
    EXPECT_TRUE(marks.bump);
}

TEST_F(SkidMarks, AnUncontrolledCarLaysNothingAndKeepsItsValues) {
    contact(8, 9000);
    marks.update();
    ASSERT_TRUE(marks.skid);
    owner.controlled = false;
    world.frame(kFrame);
    contact(0, 0);
    marks.update();
    EXPECT_TRUE(marks.skid);
    EXPECT_EQ(pieces(), 1);
}

TEST_F(SkidMarks, PiecesRemoveThemselvesAfterFiveSeconds) {
    contact(8, 9000);
    marks.update();
    contact(0, 9000);  // the frames below lay nothing more
    ASSERT_EQ(pieces(), 1);
    for (int f = 0; f < 299; ++f) world.frame(kFrame);
    EXPECT_EQ(pieces(), 1);
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(pieces(), 0);
}

}  // namespace
