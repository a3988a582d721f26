// Animators as the game drives them: parameters by name, states played and reached through
// transitions, the IK pass in its place in the frame, and what the pass records for drawing.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {
namespace {

using engine::World;

// Exact in binary, so the one-second "opening" state of the door ends precisely on a frame.
constexpr float kFrame = 0.25f;

// Shared by the component hooks, which append to it, and the tests, which read it. Being static it
// outlives a test, so SetUp has to empty it.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Pins the right hand and bends the right elbow in the IK pass; notes every hook in order.
class HandRig : public Component {
public:
    Vec3 target{1, 2, 3};
    void update() override { journal().push_back("update"); }
    void lateUpdate() override { journal().push_back("lateUpdate"); }
    // The goals are set here because the IK setters count only during this hook. They are set
    // afresh on each pass, since a goal left out of a pass falls back to weight 0.
    void onAnimatorIK(int layer) override {
        journal().push_back("ik" + std::to_string(layer));
        auto* a = getComponent<Animator>();
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0.75f);
        a->setIKPosition(AvatarIKGoal::RightHand, target);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 2);  // more than full counts as full
        a->setIKRotation(AvatarIKGoal::RightHand, math::euler(0, 90, 0));
        a->setIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
        a->setIKHintPosition(AvatarIKHint::RightElbow, {0, 1, 0});
    }
    static void describe(Describer<HandRig>&) {}
};
HB_COMPONENT(HandRig);

class Animators : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        journal().clear();
        Log::clearCaptured();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Builds a transition with a single condition and leaves the exit time at its default. The
    // threshold matters to the comparing modes such as "greater"; the bool and trigger conditions
    // used here leave it at 0.
    static AnimatorTransition when(const std::string& to, const std::string& parameter, const std::string& mode,
                                   float threshold = 0) {
        AnimatorTransition t;
        t.to = to;
        t.conditions.push_back({parameter, mode, threshold});
        return t;
    }
    static AnimatorState stateNamed(const std::string& name, float length = 0, Array<AnimatorTransition> out = {}) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.transitions = std::move(out);
        return s;
    }
    // A back door: "open" swings it open over one second, "close" shuts it at once.
    Animator& door() {
        auto& a = createObject("BackGate").addComponent<Animator>();
        a.parameters = {{"open", "bool", 0}, {"close", "bool", 0}, {"slam", "trigger", 0}, {"speed", "float", 0},
                        {"stage", "int", 0}};
        // This transition has no condition, only an exit time: "opening" is left for "opened" once
        // its length of one second has been played.
        AnimatorTransition done;
        done.to = "opened";
        done.hasExitTime = true;
        a.states = {stateNamed("closed", 0, {when("opening", "open", "if")}), stateNamed("opening", 1, {done}),
                    stateNamed("opened", 0, {when("closed", "close", "if")})};
        // Applies whatever state the door is in, so "slam" can shut it without a transition of its
        // own in each state.
        a.anyStateTransitions = {when("closed", "slam", "if")};
        return a;
    }
};

TEST_F(Animators, ParametersKeepWhatTheGameSetsByName) {
    auto& a = door();
    a.setBool("open", true);
    a.setInteger("stage", 3);
    a.setFloat("speed", 0.5f);
    EXPECT_TRUE(a.getBool("open"));
    EXPECT_EQ(a.getInteger("stage"), 3);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0.5f);
    EXPECT_EQ(a.parameterText("open"), "true");
    EXPECT_EQ(a.parameterText("stage"), "3");
}

// `use` is a plain function pointer, so the lambdas in the table must not capture anything.
// `logged` is a part of the expected line, not necessarily the whole of it.
struct MisuseCase {
    const char* name;
    void (*use)(Animator&);
    const char* logged;
};

class AnimatorMisuse : public Animators, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(AnimatorMisuse, IsReportedOnceAndChangesNothing) {
    auto& a = door();
    GetParam().use(a);
    // The same mistake is made twice on purpose, as a call repeated every frame would otherwise
    // flood the log. One matching line has to remain.
    GetParam().use(a);
    int lines = 0;
    for (const auto& l : Log::captured()) lines += l.find(GetParam().logged) != std::string::npos;
    EXPECT_EQ(lines, 1) << GetParam().logged;
    // These two checks cover the side effects: the wrong-kind call must not turn "open" on, and
    // the unknown state must not replace the current one.
    EXPECT_FALSE(a.getBool("open"));
    EXPECT_EQ(a.currentState(), "closed");
}

// The first and third rows differ from a declared name by one capital letter, so they also pin
// down that parameter and state names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Names, AnimatorMisuse,
    ::testing::Values(MisuseCase{"unknownParameter", [](Animator& a) { a.setBool("Open", true); },
                                 "Animator on 'BackGate': setBool: no parameter \"Open\""},
                      MisuseCase{"wrongKind", [](Animator& a) { a.setFloat("open", 1); },
                                 "setFloat: parameter \"open\" is a bool"},
                      MisuseCase{"unknownState", [](Animator& a) { a.play("Opening"); }, "play: no state \"Opening\""},
                      MisuseCase{"ikOutsideThePass",
                                 [](Animator& a) { a.setIKPosition(AvatarIKGoal::LeftHand, {1, 1, 1}); },
                                 "setIKPosition counts only inside onAnimatorIK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animators, AGraphNamingWhatItDoesNotDeclareIsReportedWhenItWakes) {
    auto& object = createObject("Notification");
    // Switched off before the animator is added, so that it does not wake until its graph has been
    // filled in. The graph is checked on waking, and an active object would be checked while still
    // empty.
    object.setActive(false);
    auto& a = object.addComponent<Animator>();
    a.parameters = {{"FadeIN", "bool", 0}, {"Fadeout", "colour", 0}};
    // One transition carries three faults: the state "shown" is not declared, "FadeIn" differs
    // from the declared "FadeIN", and the second condition has a known parameter but an unknown
    // mode. Each must get its own log line, so checking may not stop at the first.
    AnimatorTransition typo = when("shown", "FadeIn", "if");
    typo.conditions.push_back({"FadeIN", "isTrue", 0});
    a.states = {stateNamed("hidden", 0, {typo})};
    object.setActive(true);
    EXPECT_TRUE(Log::contains("Animator on 'Notification': parameter \"Fadeout\" has an unknown type \"colour\" "
                              "(bool, int, float or trigger)"));
    EXPECT_TRUE(Log::contains("Animator on 'Notification': transition \"hidden\" -> \"shown\": no such state"));
    EXPECT_TRUE(Log::contains("Animator on 'Notification': transition \"hidden\" -> \"shown\": no parameter \"FadeIn\""));
    EXPECT_TRUE(Log::contains("Animator on 'Notification': transition \"hidden\" -> \"shown\": unknown condition "
                              "\"isTrue\" (if, ifNot, greater, less, equals, notEqual)"));
    EXPECT_EQ(a.currentState(), "hidden");
}

// With no parameters and no states declared there is nothing to check names against. Setting a
// parameter creates it and play simply takes the given name as the current state.
TEST_F(Animators, WithoutADeclaredGraphAnyNameServes) {
    auto& a = createObject("Passenger").addComponent<Animator>();
    a.setBool("walk", true);
    a.play("walk");
    EXPECT_TRUE(a.getBool("walk"));
    EXPECT_EQ(a.currentState(), "walk");
    EXPECT_FALSE(a.getBool("sit"));  // never set reads false
}

TEST_F(Animators, TransitionsFollowConditionsAndExitTime) {
    auto& a = door();
    frames(1);
    EXPECT_EQ(a.currentState(), "closed");
    a.setBool("open", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "opening");
    // The frame that entered "opening" does not count towards its length. Three more frames make
    // 0.75 s, and the fourth reaches 1 s and leaves the state.
    frames(3);  // three quarters of its second
    EXPECT_EQ(a.currentState(), "opening");
    frames(1);
    EXPECT_EQ(a.currentState(), "opened");
    // "open" is still true at this point, so "closed" could be left again at once. Finding
    // "closed" after one frame shows that a second transition is not chained on in the same frame.
    a.setBool("close", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "closed");
}

TEST_F(Animators, ATriggerIsUsedUpByTheTransitionItFires) {
    auto& a = door();
    // play jumps straight to the state, without its transitions or the time "opening" would take.
    a.play("opened");
    a.setTrigger("slam");
    frames(1);
    EXPECT_EQ(a.currentState(), "closed");
    EXPECT_FALSE(a.getBool("slam"));
    EXPECT_EQ(a.parameterText("slam"), "false");
    // Set and withdrawn before a frame runs, so no transition sees the trigger and the door stays
    // in "opened".
    a.setTrigger("slam");
    a.resetTrigger("slam");
    a.play("opened");
    frames(1);
    EXPECT_EQ(a.currentState(), "opened");
}

TEST_F(Animators, IKHookRunsAfterRoutinesAndBeforeLateUpdateAndIsRecorded) {
    auto& object = createObject("Driver");
    auto& a = object.addComponent<Animator>();
    object.addComponent<HandRig>();
    frames(1);
    // The IK hook comes after update, so it can use what the game decided this frame, and before
    // lateUpdate, which can then rely on the goals being set.
    EXPECT_EQ(journal(), (std::vector<std::string>{"update", "ik0", "lateUpdate"}));
    const IKGoal& hand = a.ikGoal(AvatarIKGoal::RightHand);
    EXPECT_EQ(hand.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(hand.positionWeight, 0.75f);
    // The rig asked for a rotation weight of 2 and it is recorded as 1.
    EXPECT_FLOAT_EQ(hand.rotationWeight, 1);
    EXPECT_FLOAT_EQ(a.ikHint(AvatarIKHint::RightElbow).positionWeight, 1);
    EXPECT_EQ(a.ikGoal(AvatarIKGoal::LeftHand).positionWeight, 0);
}

TEST_F(Animators, IKGoalsNotSetAgainFallBackToTheAnimation) {
    auto& object = createObject("Driver");
    auto& a = object.addComponent<Animator>();
    auto& rig = object.addComponent<HandRig>();
    frames(1);
    // A disabled rig gets no IK hook, so nobody sets the goal in the next frame. Its weight of
    // 0.75 must drop to 0 instead of lingering from the pass before.
    rig.setEnabled(false);
    frames(1);
    EXPECT_EQ(a.ikGoal(AvatarIKGoal::RightHand).positionWeight, 0);
    // The rig is enabled again, so the missing "ik0" entry can come only from the animator's own
    // switch.
    a.ikPass = false;
    rig.setEnabled(true);
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"update", "lateUpdate"}));
}

TEST_F(Animators, SwitchedOffAnimatorHoldsItsState) {
    auto& a = door();
    // The condition for leaving "closed" is already met, so the inactive object is all that holds
    // the transition back.
    a.setBool("open", true);
    a.gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(a.currentState(), "closed");
}

// Sets "open" in its frame hook, then waits for it in a routine.
class DoorWatcher : public Component {
public:
    // Filled in by the test before the first frame runs, because both the hook and the routine use
    // it without checking.
    Ref<Animator> door;
    // Stays 0 if the routine never gets past its wait, which a real result of 3 cannot be confused
    // with.
    std::uint64_t sawOpenInFrame = 0;
    std::uint64_t openedInFrame = 0;
    void start() override {
        // Started ahead of frame 3, so the routine is already waiting when the parameter changes.
        startRoutine("watch", watch());
    }
    void update() override {
        if (Time::frameCount() == 3) {
            door->setBool("open", true);
            openedInFrame = Time::frameCount();
        }
    }
    Routine watch() {
        // The condition is asked again until it holds. It captures `this`, so the component has to
        // outlive the wait.
        co_await waitUntil([this] { return door->getBool("open"); });
        sawOpenInFrame = Time::frameCount();
    }
    static void describe(Describer<DoorWatcher>&) {}
};
HB_COMPONENT(DoorWatcher);

TEST_F(Animators, ARoutineWaitingOnAParameterSeesItInTheSameFrame) {
    auto& a = door();
    auto& w = createObject("Watcher").addComponent<DoorWatcher>();
    w.door = Ref<Animator>(&a);
    // Runs two frames past the change, so a routine that woke late would record 4 or 5 instead of
    // still being at 0. Equal numbers mean that waiting routines are checked after update within a
    // frame.
    frames(5);
    EXPECT_EQ(w.openedInFrame, 3u);
    EXPECT_EQ(w.sawOpenInFrame, 3u);
}

}  // namespace
}  // namespace hb
