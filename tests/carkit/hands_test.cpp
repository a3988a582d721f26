// The driver's hands: where the live targets stand for a turn of the wheel, which hand is
// open, and the goals handed to the inverse-kinematics pass.
#include <gtest/gtest.h>

#include "KitCar.h"
#include "carkit/hands.h"

using namespace hb;
using namespace hb::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DriverHands : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world stands before the figure is created,
    // and the figure before its components are added.
    engine::World world;
    GameObject& figure = createObject("Driver");
    Animator& animator = figure.addComponent<Animator>();
    hands& h = figure.addComponent<hands>();

    // The closing frame runs after all twelve targets are assigned, so the component does not meet
    // a frame with one still unset.
    void SetUp() override {
        // Grip targets spread round the wheel, each with its own place and turn.
        auto target = [&](const std::string& name, Vec3 at, float yaw) {
            GameObject& t = child(figure, name, at);
            t.transform.localRotation = math::euler(0, yaw, 0);
            return &t;
        };
        h.rightIkTarget = target("R1", {0.2f, 0, 0}, 0);
        h.rightIkTarget2 = target("R2", {0.25f, 0.1f, 0}, 10);
        h.rightIkTarget3 = target("R3", {0.15f, 0.2f, 0.05f}, 20);
        h.rightIkTarget4 = target("R4", {0.1f, -0.2f, 0}, 30);
        h.rightIkTarget5 = target("R5", {0.0f, -0.25f, 0}, 40);
        // The left grips mirror the right ones: x and yaw change sign, y and z stay. The fifth
        // grips therefore share one place, (0, -0.25, 0), and differ by their yaw, 40 against -40.
        h.leftIkTarget = target("L1", {-0.2f, 0, 0}, 0);
        h.leftIkTarget2 = target("L2", {-0.25f, 0.1f, 0}, -10);
        h.leftIkTarget3 = target("L3", {-0.15f, 0.2f, 0.05f}, -20);
        h.leftIkTarget4 = target("L4", {-0.1f, -0.2f, 0}, -30);
        h.leftIkTarget5 = target("L5", {0.0f, -0.25f, 0}, -40);
        h.hintLeft = target("HintL", {-0.5f, -0.3f, -0.3f}, 0);
        h.hintRight = target("HintR", {0.5f, -0.3f, -0.3f}, 0);
        world.frame(kFrame);
    }
    // The frame both reads and may rewrite steerangle, so a test that needs the angle actually
    // used reads the field back afterwards.
    void turn(float s) {
        h.steerangle = s;
        world.frame(kFrame);
    }
    static Vec3 at(const Ref<GameObject>& o) { return o->transform.position(); }
};

TEST_F(DriverHands, StraightAheadBothHandsRestAndGrip) {
    turn(0);
    EXPECT_NEAR(glm::length(at(h.rightIkTarget) - Vec3{0.2f, 0, 0}), 0, 1e-5);
    EXPECT_NEAR(glm::length(at(h.leftIkTarget) - Vec3{-0.2f, 0, 0}), 0, 1e-5);
    EXPECT_FALSE(animator.getBool("rightOpen"));
    EXPECT_FALSE(animator.getBool("leftOpen"));
}

TEST_F(DriverHands, WhichHandIsOpenFollowsTheTurn) {
    struct Case {
        float s;
        bool rightOpen, leftOpen;
    };
    // Neighbours one degree apart pin each change: 60 opens neither hand and 61 the right, 110
    // still the right and 111 the left, 190 still the left and 191 neither. A negative turn swaps
    // the hands, as -110 opens the left and -111 the right.
    const Case cases[] = {{-250, false, false}, {-190, true, false}, {-111, true, false}, {-110, false, true},
                          {-61, false, true},   {-60, false, false}, {60, false, false},   {61, true, false},
                          {110, true, false},   {111, false, true},  {190, false, true},   {191, false, false}};
    // The cases share one figure, so a flag set by one turn has to be cleared by the next, within
    // a single frame.
    for (const auto& c : cases) {
        turn(c.s);
        EXPECT_EQ(animator.getBool("rightOpen"), c.rightOpen) << "turn " << c.s;
        EXPECT_EQ(animator.getBool("leftOpen"), c.leftOpen) << "turn " << c.s;
    }
}

TEST_F(DriverHands, AHundredToTheLeftSlidesTheRightHandAndSendsTheLeftAcross) {
    turn(-100);
    EXPECT_FLOAT_EQ(h.rightHandAngle, 60);
    // The left hand stands a third of the way from its second grip target to its third.
    const Vec3 expected = math::lerp(at(h.leftIkTarget2), at(h.leftIkTarget3), 1.0f / 3);
    EXPECT_NEAR(glm::length(at(h.leftIkTarget) - expected), 0, 1e-5);
    EXPECT_TRUE(animator.getBool("leftOpen"));
}

TEST_F(DriverHands, AHundredAndFiftyToTheRightReachesTheFourthLeftGrip) {
    turn(150);
    // The third grip has local position (0.15, 0.2, 0.05), so the live right target belongs at
    // (0.15, 0.2, 0.128).
    const Vec3 right = h.rightIkTarget3->transform.localPosition + Vec3{0, 0, 0.078f};
    EXPECT_NEAR(glm::length(h.rightIkTarget->transform.localPosition - right), 0, 1e-5);
    // The extra turn is multiplied on the right, so it acts in the grip's own axes, before the
    // grip's yaw of 20. Swapping the factors would give another pose.
    const Quat rightTurn = h.rightIkTarget3->transform.localRotation * math::euler(-60, 0, 30);
    EXPECT_NEAR(math::angle(h.rightIkTarget->transform.localRotation, rightTurn), 0, 0.05);
    EXPECT_NEAR(glm::length(at(h.leftIkTarget) - at(h.leftIkTarget4)), 0, 1e-5);
    EXPECT_TRUE(animator.getBool("leftOpen"));
}

TEST_F(DriverHands, ATurnPastTheStopIsHeldAtThreeHundredAndForty) {
    // Two frames at full lock: the re-posed fifth grip targets settle after the first.
    turn(340);
    turn(340);
    const Vec3 left = at(h.leftIkTarget), right = at(h.rightIkTarget);
    // The component writes the limited angle back into its own field, so 400 reads as 340 and the
    // hands must stay where full lock left them.
    turn(400);
    EXPECT_FLOAT_EQ(h.steerangle, 340);
    EXPECT_NEAR(glm::length(at(h.leftIkTarget) - left), 0, 1e-5);
    EXPECT_NEAR(glm::length(at(h.rightIkTarget) - right), 0, 1e-5);
}

TEST_F(DriverHands, TheIkPassPinsBothHandsAndBendsTheElbows) {
    // Only the left weight is cleared. The right goal must keep its full weight, which shows that
    // the hands are weighted separately.
    h.ikWeightLeft1 = 0;
    turn(30);
    const IKGoal& right = animator.ikGoal(AvatarIKGoal::RightHand);
    EXPECT_NEAR(glm::length(right.position - at(h.rightIkTarget)), 0, 1e-5);
    EXPECT_FLOAT_EQ(right.positionWeight, 1);
    EXPECT_FLOAT_EQ(animator.ikGoal(AvatarIKGoal::LeftHand).positionWeight, 0);
    const IKHint& elbow = animator.ikHint(AvatarIKHint::RightElbow);
    EXPECT_NEAR(glm::length(elbow.position - at(h.hintRight)), 0, 1e-5);
}

}  // namespace
