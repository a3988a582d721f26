// Walkers' feet keep pace with the ground: a walk or run clip plays at the figure's ground speed
// over the stride measured from its model's foot bones, a figure that barely moves (or turns on
// the spot) fades to its idle pose, and a planted foot stays where it was put down.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.h"
#include "engine/anim/Gait.h"
#include "engine/model/Model.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace hb {
namespace {

using engine::World;

// Walks its object straight ahead, or turns it on the spot.
class Stroll : public Component {
public:
    float speed = 0;      // metres a second
    float turnSpeed = 0;  // degrees a second
    void update() override {
        transform().translate(Vec3(0, 0, 1) * speed * Time::deltaTime(), Space::Self);
        transform().rotate(Vec3(0, turnSpeed * Time::deltaTime(), 0), Space::Self);
    }
    static void describe(Describer<Stroll>&) {}
};
HB_COMPONENT(Stroll);

std::string modelPath(const char* model) { return engine::modelFile(World::current().assetRoot(), model); }

// A figure as the scenes build one: the animator and the walker on the object, the model on a
// child, showing `state`.
struct Figure {
    GameObject& object;
    Animator& animator;
    Stroll& stroll;
};
Figure figure(const char* model, const char* state) {
    auto& o = createObject("Figure");
    auto& a = o.addComponent<Animator>();
    for (const char* s : {"idle", "walk", "run", "aim"}) {
        AnimatorState st;
        st.name = s;
        st.loop = true;
        a.states.push_back(st);
    }
    a.defaultState = "idle";
    auto& stroll = o.addComponent<Stroll>();
    auto& body = createObject("Model");
    body.transform.setParent(&o.transform, false);
    body.addComponent<MeshRenderer>().model = model;
    a.play(state);
    return {o, a, stroll};
}

struct Walk {
    const char* model;
    const char* clip;
};
constexpr Walk kWalks[] = {
    {"models/people/passenger_01.glb", "walk"}, {"models/people/passenger_04.glb", "walk"},
    {"models/template/soldier.glb", "walk"},    {"models/template/soldier.glb", "run"},
    {"models/template/enemy.glb", "walk"},      {"models/template/enemy.glb", "run"},
};

TEST(Gait, WalkAndRunClipsHaveAStrideAndStandingClipsHaveNone) {
    World world;
    for (const Walk& w : kWalks) {
        const engine::Gait g = engine::gaitOf(modelPath(w.model), w.clip);
        EXPECT_GT(g.stride, 0.6f) << w.model << " " << w.clip;
        EXPECT_LT(g.stride, 5.0f) << w.model << " " << w.clip;
    }
    EXPECT_GT(engine::gaitOf(modelPath("models/template/soldier.glb"), "run").pace(),
              engine::gaitOf(modelPath("models/template/soldier.glb"), "walk").pace())
        << "running covers more ground a second than walking";
    for (const char* still : {"idle", "aim", "fire", "sit", "no such clip"})
        EXPECT_EQ(engine::gaitOf(modelPath("models/template/soldier.glb"), still).stride, 0.0f) << still;
    EXPECT_EQ(engine::gaitOf(modelPath("models/no_such_model.glb"), "walk").stride, 0.0f);
}

struct Pace {
    const char* model;
    const char* state;
    float share;  // of the clip's own pace; negative: metres a second
    float rate;   // the rate the cycle advances at, against the clip's own; negative: the
                  // speed over the clip's pace, however slow
    bool idles;
};

class GaitPace : public ::testing::TestWithParam<Pace> {};

TEST_P(GaitPace, TheCycleAdvancesWithTheGroundCovered) {
    const Pace& c = GetParam();
    World world;
    Figure f = figure(c.model, c.state);
    const float pace = engine::gaitOf(modelPath(c.model), c.state).pace();
    ASSERT_GT(pace, 0);
    f.stroll.speed = c.share >= 0 ? c.share * pace : -c.share;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);  // the speed settles
    const float from = f.animator.stateTime();
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
    const float rate = (f.animator.stateTime() - from) / 2.0f;
    const float expected = c.rate >= 0 ? c.rate : f.stroll.speed / pace;
    EXPECT_NEAR(rate, expected, 0.02f + 0.02f * expected);
    EXPECT_EQ(f.animator.currentState(), c.state) << "the state stays the one the game set";
    if (c.idles) EXPECT_FLOAT_EQ(f.animator.idleWeight(), 1.0f);
    else EXPECT_FLOAT_EQ(f.animator.idleWeight(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, GaitPace,
    ::testing::Values(Pace{"models/people/passenger_01.glb", "walk", 0.5f, 0.5f, false},
                      Pace{"models/people/passenger_01.glb", "walk", 1, 1, false},
                      Pace{"models/people/passenger_01.glb", "walk", 2, 2, false},
                      Pace{"models/template/soldier.glb", "walk", 0.5f, 0.5f, false},
                      Pace{"models/template/soldier.glb", "walk", 1, 1, false},
                      Pace{"models/template/soldier.glb", "walk", 2, 2, false},
                      Pace{"models/template/soldier.glb", "run", 0.5f, 0.5f, false},
                      Pace{"models/template/soldier.glb", "run", 2, 2, false},
                      // Far faster than its clip was made for: played as fast as it goes.
                      Pace{"models/template/soldier.glb", "walk", 5, Animator::kMaxClipRate, false},
                      // Shuffling below the idle speed: the figure stands.
                      Pace{"models/people/passenger_01.glb", "walk", -0.05f, -1, true},
                      Pace{"models/template/enemy.glb", "walk", -0.05f, -1, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Gait, StandingAndTurningOnTheSpotShowTheIdlePose) {
    World world;
    Figure f = figure("models/template/enemy.glb", "walk");
    f.stroll.turnSpeed = 180;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(f.animator.currentState(), "walk");
    EXPECT_FLOAT_EQ(f.animator.idleWeight(), 1.0f);

    // Setting off fades the idle pose out; stopping fades it back in.
    f.stroll.turnSpeed = 0;
    f.stroll.speed = 1.8f;
    world.frame(1.0f / 60);
    EXPECT_GT(f.animator.idleWeight(), 0.0f);
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(f.animator.idleWeight(), 0.0f);
    f.stroll.speed = 0;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(f.animator.idleWeight(), 1.0f);

    // The drawn pose is then the idle clip's, bone for bone.
    std::string error;
    auto model = engine::cachedModel(modelPath("models/template/enemy.glb"), error);
    ASSERT_TRUE(model) << error;
    std::vector<Mat4> pose = model->globalPose(model->findClip("walk"), 0.3f);
    engine::blendTowardIdle(*model, pose, f.animator);
    const std::vector<Mat4> idle = model->globalPose(model->findClip("idle"), std::fmod(f.animator.idleTime(), model->findClip("idle")->duration));
    for (std::size_t i = 0; i < pose.size(); ++i)
        EXPECT_LT(glm::length(Vec3(pose[i][3]) - Vec3(idle[i][3])), 1e-3f) << model->nodes[i].name;
}

TEST(Gait, AnAnimatorToldNotToMatchPlaysAtItsOwnRate) {
    World world;
    Figure f = figure("models/template/soldier.glb", "run");
    f.animator.matchStride = false;
    f.stroll.speed = 6.5f;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(f.animator.clipRate(), 1.0f);
    EXPECT_NEAR(f.animator.stateTime(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.animator.idleWeight(), 0.0f);
}

struct Slide {
    const char* model;
    const char* state;
    float speed;  // the game's own: a passenger boarding, the soldier walking and running
};

// Walks the figure for four seconds and returns the farthest a foot moved in the world while
// it stood: from where the clip ends its swing forward to where it lifts the foot, down within
// 2 cm of the lowest it gets.
float worstSlide(const Slide& c, bool matchStride) {
    World world;
    Figure f = figure(c.model, c.state);
    f.animator.matchStride = matchStride;
    f.stroll.speed = c.speed;
    std::string error;
    auto model = engine::cachedModel(modelPath(c.model), error);
    if (!model) return 1e9f;
    const engine::ModelClip* clip = model->findClip(c.state);
    const int feet[2] = {model->findNode("Foot.L"), model->findNode("Foot.R")};
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    struct Frame {
        Vec3 own[2];    // in the figure's frame, as the clip moves it
        Vec3 world[2];  // where it is drawn
    };
    std::vector<Frame> frames;
    float lowest[2] = {1e9f, 1e9f};
    for (int i = 0; i < 240; ++i) {
        world.frame(1.0f / 60);
        std::vector<Mat4> pose = model->globalPose(clip, std::fmod(f.animator.stateTime(), clip->duration));
        engine::blendTowardIdle(*model, pose, f.animator);
        const Mat4 toWorld = f.object.transform.localToWorld();
        Frame fr;
        for (int k = 0; k < 2; ++k) {
            fr.own[k] = Vec3(pose[static_cast<std::size_t>(feet[k])][3]);
            fr.world[k] = Vec3(toWorld * Vec4(fr.own[k], 1));
            lowest[k] = std::min(lowest[k], fr.own[k].y);
        }
        frames.push_back(fr);
    }
    float worst = 0;
    for (int k = 0; k < 2; ++k) {
        bool standing = false;
        Vec3 down{0};
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const Vec3 now = frames[i].own[k], before = frames[i - 1].own[k];
            const bool stands = now.y < lowest[k] + 0.02f && before.y < lowest[k] + 0.02f && now.z < before.z;
            if (stands && !standing) down = frames[i - 1].world[k];
            if (stands) worst = std::max(worst, glm::length(frames[i].world[k] - down));
            standing = stands;
        }
    }
    return worst;
}

class PlantedFeet : public ::testing::TestWithParam<Slide> {};

TEST_P(PlantedFeet, StayWhereTheyArePutDown) {
    const Slide& c = GetParam();
    // The clips lift a standing foot up to 2 cm as the leg swings under the hips, so "still"
    // is a few centimetres all told.
    EXPECT_LT(worstSlide(c, true), 0.05f) << c.model << " " << c.state << " at " << c.speed << " m/s";
    // The same walk at the clip's own rate slides: the check sees the fault.
    EXPECT_GT(worstSlide(c, false), 0.05f) << c.model << " " << c.state << " at " << c.speed << " m/s";
}

INSTANTIATE_TEST_SUITE_P(Walkers, PlantedFeet,
                         ::testing::Values(Slide{"models/people/passenger_01.glb", "walk", 1.5f},
                                           Slide{"models/template/soldier.glb", "walk", 3.5f},
                                           Slide{"models/template/soldier.glb", "run", 6.5f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace hb
