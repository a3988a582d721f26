// The two-bone limb solve that puts a figure's hands (and feet) where its animator's IK pass
// asks: reachable goals are reached with the bones' lengths kept, the elbow turns toward its
// hint, goals out of reach stretch the arm straight toward them, and a drawn rig follows.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/anim/LimbIK.h"
#include "engine/model/Model.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "support/PinLeftHand.h"

using namespace hb;
using engine::applyLimbIK;
using engine::solveTwoBone;
using engine::World;

namespace {

// How far `p` lies off the line from `a` through `b`, toward `toward` (positive) or away.
float sideOf(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& toward) {
    const Vec3 axis = glm::normalize(b - a);
    auto off = [&](const Vec3& q) { return (q - a) - axis * glm::dot(q - a, axis); };
    return glm::dot(off(p), glm::normalize(off(toward)));
}

struct ReachCase {
    const char* what;
    Vec3 goal, hint;
};

class TwoBoneReach : public ::testing::TestWithParam<ReachCase> {};

// An arm hanging from the shoulder at the origin: upper arm and forearm about 0.3, slightly bent.
const Vec3 kShoulder{0, 0, 0}, kElbow{0, -0.3f, 0.02f}, kWrist{0, -0.58f, 0.07f};

TEST_P(TwoBoneReach, HandReachesTheGoalAndTheElbowBendsTowardTheHint) {
    const ReachCase& c = GetParam();
    const auto p = solveTwoBone(kShoulder, kElbow, kWrist, c.goal, c.hint, 1);
    EXPECT_LT(glm::length(p.end - c.goal), 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(p.mid - p.root), glm::length(kElbow - kShoulder), 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(p.end - p.mid), glm::length(kWrist - kElbow), 1e-4f) << c.what;
    EXPECT_GT(sideOf(p.mid, p.root, p.end, c.hint), 0.02f) << c.what << ": the elbow bends away from its hint";
}

INSTANTIATE_TEST_SUITE_P(
    Goals, TwoBoneReach,
    ::testing::Values(ReachCase{"forward onto a wheel, elbow out and down", {0.15f, -0.2f, 0.4f}, {0.5f, -0.4f, 0}},
                      ReachCase{"the same goal, elbow up", {0.15f, -0.2f, 0.4f}, {0, 0.5f, 0}},
                      ReachCase{"across the chest", {-0.3f, -0.1f, 0.2f}, {0.2f, -0.4f, -0.2f}},
                      ReachCase{"close to the shoulder", {0.05f, -0.05f, 0.1f}, {0, -0.5f, -0.1f}},
                      ReachCase{"overhead", {0, 0.45f, 0.1f}, {0, 0, -0.5f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TwoBone, GoalOutOfReachStretchesTheArmStraightTowardIt) {
    const Vec3 goal{2, 1, 3};
    const auto p = solveTwoBone(kShoulder, kElbow, kWrist, goal, {1, 0, 0}, 1);
    const float upper = glm::length(kElbow - kShoulder), reach = upper + glm::length(kWrist - kElbow);
    const Vec3 dir = glm::normalize(goal - kShoulder);
    EXPECT_LT(glm::length(p.end - (kShoulder + dir * reach)), 1e-4f);
    EXPECT_LT(glm::length(p.mid - (kShoulder + dir * upper)), 1e-3f) << "the elbow stays on the straight line";
}

TEST(TwoBone, WithoutAHintTheElbowKeepsItsBend) {
    // The arm bends forward (+z) at rest; a goal straight below keeps it bending forward.
    const auto p = solveTwoBone(kShoulder, kElbow, kWrist, {0, -0.45f, 0}, {0, 0, -5}, 0);
    EXPECT_GT(p.mid.z, 0.05f);
}

engine::Model oneArm() {
    engine::Model m;
    auto add = [&](const char* name, int parent, Vec3 t) {
        engine::ModelNode n;
        n.name = name;
        n.parent = parent;
        n.translation = t;
        m.nodes.push_back(n);
        const int i = static_cast<int>(m.nodes.size() - 1);
        if (parent >= 0) m.nodes[static_cast<std::size_t>(parent)].children.push_back(i);
        else m.roots.push_back(i);
    };
    add("Chest", -1, {0, 1.4f, 0});
    add("UpperArm.L", 0, {-0.2f, 0, 0});
    add("LowerArm.L", 1, kElbow);
    add("Hand.L", 2, kWrist - kElbow);
    add("Finger.L", 3, {0, -0.08f, 0});
    m.skins.push_back({{1, 2, 3, 4}, std::vector<Mat4>(4, Mat4(1))});
    m.rest = m.globalPose();
    return m;
}

Vec3 placed(const Mat4& world, const std::vector<Mat4>& pose, const engine::Model& m, const char* node) {
    return Vec3(world * pose[static_cast<std::size_t>(m.findNode(node))][3]);
}

TEST(LimbIK, PosesTheRigsArmTowardTheRecordedGoalsWhereverTheFigureStands) {
    World world;
    auto& figure = createObject("Driver");
    auto& animator = figure.addComponent<Animator>();
    auto& goals = figure.addComponent<test::PinLeftHand>();
    goals.weight = 1;
    // The figure stands turned and away from the origin; the goals are in the world.
    const Mat4 modelToWorld = glm::translate(Mat4(1), Vec3(5, 0.3f, -2)) * glm::mat4_cast(math::euler(0, 90, 0));
    const engine::Model arm = oneArm();
    const Vec3 shoulder = placed(modelToWorld, arm.rest, arm, "UpperArm.L");
    goals.hand = shoulder + Vec3(0.35f, -0.15f, 0.1f);
    goals.elbow = shoulder + Vec3(0.1f, -0.6f, -0.3f);
    world.frame(0.02f);

    std::vector<Mat4> pose = arm.rest;
    ASSERT_TRUE(applyLimbIK(arm, pose, modelToWorld, animator));
    const Vec3 hand = placed(modelToWorld, pose, arm, "Hand.L"), elbow = placed(modelToWorld, pose, arm, "LowerArm.L");
    EXPECT_LT(glm::length(hand - goals.hand), 2e-3f);
    EXPECT_LT(glm::length(placed(modelToWorld, pose, arm, "UpperArm.L") - shoulder), 1e-5f) << "the shoulder stays";
    EXPECT_GT(sideOf(elbow, shoulder, hand, goals.elbow), 0.02f);
    EXPECT_NEAR(glm::length(placed(modelToWorld, pose, arm, "Finger.L") - hand), 0.08f, 1e-4f)
        << "what hangs on the hand moves with it";

    // With no weight the animation's own pose is drawn.
    goals.weight = 0;
    world.frame(0.02f);
    std::vector<Mat4> still = arm.rest;
    EXPECT_FALSE(applyLimbIK(arm, still, modelToWorld, animator));
    EXPECT_EQ(still, arm.rest);
}

// Both hands of the kit driver on grip points, elbows out to the sides.
class BothHands : public Component {
public:
    Vec3 left, right;
    void onAnimatorIK(int) override {
        auto* a = getComponent<Animator>();
        for (auto [goal, hint, at, side] :
             {std::tuple{AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, left, -1.0f},
              std::tuple{AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, right, 1.0f}}) {
            a->setIKPositionWeight(goal, 1);
            a->setIKPosition(goal, at);
            a->setIKHintPositionWeight(hint, 1);
            a->setIKHintPosition(hint, Vec3(-0.38f + 0.45f * side, 0.72f, 0.27f));
        }
    }
    static void describe(Describer<BothHands>&) {}
};
HB_COMPONENT(BothHands);

// The car kit's driver: both hands reach the grip points round the rim the hands component
// moves them to, from the rig as modelled.
TEST(LimbIK, TheKitDriversHandsReachTheWheel) {
    std::string error;
    engine::Model car;
    ASSERT_TRUE(engine::loadModel(std::string(HAULBAY_SOURCE_DIR) + "/assets/models/carkit/carkit_car.glb", car, error))
        << error;
    World world;
    auto& figure = createObject("Hands");
    auto& animator = figure.addComponent<Animator>();
    auto& hands = figure.addComponent<BothHands>();
    // Round the rim of the wheel at (-0.38, 1.02, 0.62), wrists a hand's width behind it:
    // level (where the rig holds them as modelled), a little up, well down.
    const Vec3 grip{-0.38f, 1.02f, 0.56f};
    for (const Vec3 offset : {Vec3(0.19f, 0, 0), Vec3(0.2f, 0.12f, 0), Vec3(0.12f, -0.15f, 0)}) {
        hands.right = grip + offset;
        hands.left = grip + Vec3(-offset.x, offset.y, offset.z);
        world.frame(0.02f);
        std::vector<Mat4> pose = car.rest;
        ASSERT_TRUE(applyLimbIK(car, pose, Mat4(1), animator));
        EXPECT_LT(glm::length(placed(Mat4(1), pose, car, "Hand.R") - hands.right), 5e-3f);
        EXPECT_LT(glm::length(placed(Mat4(1), pose, car, "Hand.L") - hands.left), 5e-3f);
    }
}

}  // namespace
