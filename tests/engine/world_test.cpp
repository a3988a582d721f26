// The frame loop's order and the lifetime rules the game relies on, each on a small scene.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

using namespace hb;

namespace {

// Runs small scenes through a world and reads back what happened, mostly from a shared journal
// where Recorder writes one "label.hook" line per hook. Counter covers routines and delayed calls
// with plain counts. The fixture owns the world and empties journal and log before each test; the
// test then builds objects, runs frames of a sixtieth of a second and compares order or counts. A
// label set through nextLabel is in place before any hook can run, while one assigned to the
// component afterwards may miss the earliest hooks.
constexpr float kFrame = 1.0f / 60.0f;

// One list for the whole program, made at first use and handed out by reference. It outlives each
// test's world, so entries stay until someone clears them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook it receives into the journal.
std::string nextLabel = "r";

class Recorder : public Component {
public:
    // Copied when the component is made, so changing nextLabel later renames nobody.
    std::string label = nextLabel;
    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".onEnable"); }
    void start() override { journal().push_back(label + ".start"); }
    void fixedUpdate() override { journal().push_back(label + ".fixedUpdate"); }
    void update() override { journal().push_back(label + ".update"); }
    void lateUpdate() override { journal().push_back(label + ".lateUpdate"); }
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void onDestroy() override { journal().push_back(label + ".onDestroy"); }
    void ping() { journal().push_back(label + ".ping"); }
    static void describe(Describer<Recorder>& d) {
        d.field("label", &Recorder::label);
        d.op("ping", &Recorder::ping);
    }
};
HB_COMPONENT(Recorder);

// Adds a recorder to its own object in its first frame hook.
class Spawner : public Component {
public:
    bool done = false;
    void update() override {
        // Without the flag the second frame would add another recorder, and "late" would show two
        // sets of hooks.
        if (done) return;
        done = true;
        // Set just around the adding and put back after it, so recorders made later get the usual
        // "r".
        nextLabel = "late";
        gameObject().addComponent<Recorder>();
        nextLabel = "r";
        journal().push_back("spawned");
    }
    static void describe(Describer<Spawner>&) {}
};
HB_COMPONENT(Spawner);

// Uses an empty handle in its frame hook.
class Broken : public Component {
public:
    Ref<GameObject> target;
    int reached = 0;
    void update() override {
        // An empty target raises MissingReference here, so the count below stays at 0 unless the
        // hook gets past this line.
        target->setActive(true);
        ++reached;
    }
    static void describe(Describer<Broken>& d) { d.field("target", &Broken::target); }
};
HB_COMPONENT(Broken);

class Counter : public Component {
public:
    int routineSteps = 0;
    int frameSteps = 0;
    int pings = 0;
    void ping() { ++pings; }
    // Counts after each wait, so the first step comes at 0.5 s of scaled time and the second at
    // 1.0 s. The loop has no end of its own; it runs until it is stopped.
    Routine timed() {
        for (;;) {
            co_await waitSeconds(0.5f);
            ++routineSteps;
        }
    }
    // Waits before it counts, so starting the routine adds nothing by itself.
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            ++frameSteps;
        }
    }
    // The name given here is the one the tests pass to invoke, invokeRepeating and cancelInvoke.
    static void describe(Describer<Counter>& d) { d.op("ping", &Counter::ping); }
};
HB_COMPONENT(Counter);

class WorldTest : public ::testing::Test {
protected:
    // Runs after the member world is made, so lines logged by its making are dropped too.
    // nextLabel is not touched: a test that changes it puts it back itself.
    void SetUp() override {
        journal().clear();
        Log::clearCaptured();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // The hooks `label` received, physics steps left out unless asked for (they depend on how
    // much time the frames owe).
    std::vector<std::string> hooksOf(const std::string& label, bool withPhysics = false) {
        // The label must stand at the very start and be followed by a dot, so "a" does not pick up
        // "after.update". Label and dot are cut off: "late.start" gives "start".
        std::vector<std::string> out;
        for (auto& e : journal())
            if (e.rfind(label + ".", 0) == 0 && (withPhysics || e != label + ".fixedUpdate"))
                out.push_back(e.substr(label.size() + 1));
        return out;
    }
    engine::World world;
};

TEST_F(WorldTest, EveryStartRunsBeforeTheFirstFrameHook) {
    for (const char* label : {"a", "b", "c"}) {
        nextLabel = label;
        createObject(label).addComponent<Recorder>();
    }
    nextLabel = "r";
    frames(1);
    const auto& j = journal();
    // The last object's start is compared with the first object's update; if those two are in
    // order, the starts between them are as well.
    auto lastStart = std::find(j.begin(), j.end(), "c.start");
    auto firstUpdate = std::find(j.begin(), j.end(), "a.update");
    auto firstStep = std::find(j.begin(), j.end(), "a.fixedUpdate");
    // Sixty frames give 50 physics steps further down, one per 0.02 s, so a single frame of about
    // 0.0167 s may owe none. The order is checked only when a step ran.
    if (firstStep != j.end()) EXPECT_LT(lastStart - j.begin(), firstStep - j.begin());
    ASSERT_NE(lastStart, j.end());
    ASSERT_NE(firstUpdate, j.end());
    EXPECT_LT(lastStart - j.begin(), firstUpdate - j.begin());
    EXPECT_EQ(hooksOf("a"), (std::vector<std::string>{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(WorldTest, AComponentAddedDuringAFrameStartsBeforeItsFirstFrameHook) {
    createObject("spawner").addComponent<Spawner>();
    // The recorder is added during the first frame's update. One update and one lateUpdate over
    // two frames mean it sat out the rest of that frame and began in the second.
    frames(2);
    EXPECT_EQ(hooksOf("late"),
              (std::vector<std::string>{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(WorldTest, FrameHooksKeepCreationOrderAsComponentsComeGoAndWake) {
    // The order of one frame's update hooks, by label.
    auto updates = [&] {
        journal().clear();
        frames(1);
        std::vector<std::string> out;
        // ".update" is seven characters long, and the size test keeps the subtraction from going
        // below zero. The dot and the small u leave out fixedUpdate and lateUpdate.
        for (auto& e : journal())
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ".update") == 0) out.push_back(e.substr(0, e.size() - 7));
        return out;
    };
    auto recorder = [](const char* label, bool on = true) -> GameObject& {
        nextLabel = label;
        GameObject& o = createObject(label);
        // Switched before the component is added, so a recorder on an object that is off has not
        // woken yet.
        o.setActive(on);
        o.addComponent<Recorder>();
        nextLabel = "r";
        return o;
    };
    recorder("a");
    createObject("quiet").addComponent<Counter>();  // has no frame hooks of its own
    GameObject& b = recorder("b");
    GameObject& sleeper = recorder("s", false);
    recorder("c");
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "c"}));
    destroy(b);
    // Destruction takes effect at the end of a frame, so one passes before the order is read.
    frames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c"}));
    recorder("d");
    sleeper.setActive(true);  // made before c and d: runs before them from now on
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "s", "c", "d"}));
    // awake and onEnable are missing because they ran inside setActive, before updates() cleared
    // the journal.
    EXPECT_EQ(hooksOf("s"), (std::vector<std::string>{"start", "update", "lateUpdate"}));
}

TEST_F(WorldTest, TimeScaleZeroStopsPhysicsDelaysAndTimedWaitsButNotFramesOrFrameWaits) {
    auto& o = createObject("o");
    auto& rec = o.addComponent<Recorder>();
    auto& counter = o.addComponent<Counter>();
    counter.startRoutine("timed", counter.timed());
    counter.startRoutine("frames", counter.everyFrame());
    counter.invoke("ping", 0.1f);
    rec.label = "r";
    Time::setTimeScale(0);
    // Two seconds' worth of frames, well past the 0.1 s delay and the 0.5 s wait, so zeros below
    // mean stopped and not merely early.
    frames(120);
    auto hooks = hooksOf("r", true);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "fixedUpdate"), 0);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "update"), 120);
    EXPECT_EQ(counter.pings, 0);
    EXPECT_EQ(counter.routineSteps, 0);
    EXPECT_EQ(counter.frameSteps, 120);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);

    Time::setTimeScale(1);
    // One scaled second: the ping falls at 0.1, the timed steps at 0.5 and 1.0, and 50 physics
    // steps fit. Time owed from the frozen frames would push these counts higher.
    frames(60);
    EXPECT_EQ(counter.pings, 1);
    EXPECT_EQ(counter.routineSteps, 2);
    hooks = hooksOf("r", true);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "fixedUpdate"), 50);
}

TEST_F(WorldTest, SwitchingOffRunsDisableAtOnceAndStopsRoutines) {
    auto& parent = createObject("parent");
    auto& child = world.create("child", &parent);
    child.addComponent<Recorder>().label = "child";
    auto& counter = child.addComponent<Counter>();
    counter.startRoutine("frames", counter.everyFrame());
    frames(3);
    const int before = counter.frameSteps;
    // Drops the hooks of the first three frames, so the next list starts with the switching off.
    journal().clear();
    parent.setActive(false);
    // No frame has run since the switch, so onDisable came from setActive itself, and it reached a
    // child whose own switch is still on.
    EXPECT_EQ(hooksOf("child"), (std::vector<std::string>{"onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    frames(5);
    EXPECT_EQ(counter.frameSteps, before);
    EXPECT_EQ(counter.runningRoutines("frames"), 0);
    parent.setActive(true);
    // The journal was not cleared in between, so this also shows that the five frames while off
    // brought no hooks and that waking again repeats neither awake nor start.
    EXPECT_EQ(hooksOf("child"), (std::vector<std::string>{"onDisable", "onEnable"}));
}

TEST_F(WorldTest, AnObjectThatStartsOffWakesOnlyWhenSwitchedOn) {
    auto& o = createObject("sleeper");
    o.setActive(false);
    nextLabel = "s";
    o.addComponent<Recorder>();
    nextLabel = "r";
    frames(3);
    // Even awake is held back while the object is off.
    EXPECT_TRUE(hooksOf("s").empty());
    o.setActive(true);
    frames(1);
    EXPECT_EQ(hooksOf("s"), (std::vector<std::string>{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(WorldTest, ADestroyedObjectIsGoneAtTheEndOfTheFrameAndHandlesReadEmpty) {
    auto& parent = createObject("doomed");
    auto& child = world.create("kid", &parent);
    auto& rec = child.addComponent<Recorder>();
    rec.label = "kid";
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Recorder> recRef(&rec);
    frames(1);
    // Only the parent is destroyed; the child and its recorder must go with it.
    destroy(parent);
    EXPECT_TRUE(parentRef);  // still here until the frame ends
    frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    // A handle whose target is gone raises the error instead of reaching the old component.
    EXPECT_THROW(recRef->ping(), MissingReference);
    auto hooks = hooksOf("kid");
    EXPECT_EQ(hooks.back(), "onDestroy");
    EXPECT_EQ(findObject("doomed"), nullptr);
}

TEST_F(WorldTest, HandlesMadeEveryWayReadTheirTargetUntilItIsGone) {
    auto& o = createObject("target");
    auto& rec = o.addComponent<Recorder>();
    const Ref<Recorder> direct(&rec);
    const Ref<Component> asBase(direct);  // the same target seen as its base type
    const Ref<Recorder> copied = direct;
    Ref<Recorder> cleared(&rec);
    cleared.reset();
    const Ref<GameObject> object(&o);
    frames(1);
    EXPECT_EQ(direct.tryGet(), &rec);
    EXPECT_EQ(asBase.tryGet(), static_cast<Component*>(&rec));
    EXPECT_EQ(copied.tryGet(), &rec);
    EXPECT_EQ(cleared.tryGet(), nullptr) << "a reset handle is empty while its target lives";
    EXPECT_EQ(object.tryGet(), &o);
    // Handles of different types are equal when they point at the same target.
    EXPECT_TRUE(asBase == direct);
    destroy(o);
    frames(1);
    EXPECT_EQ(asBase.tryGet(), nullptr);
    EXPECT_EQ(direct.tryGet(), nullptr);
    EXPECT_EQ(copied.tryGet(), nullptr);
    EXPECT_EQ(object.tryGet(), nullptr);
    // get() raises where tryGet() gives null.
    EXPECT_THROW(copied.get(), MissingReference);
}

TEST_F(WorldTest, AnEmptyHandleLogsOneLineStopsThatHookAndTheNextHookRuns) {
    auto& o = createObject("broken");
    auto& broken = o.addComponent<Broken>();
    // Made after the broken object, so its hooks come later in the order and would be lost if the
    // error ended the frame.
    createObject("after").addComponent<Recorder>().label = "after";
    frames(1);
    EXPECT_EQ(broken.reached, 0);
    int lines = 0;
    for (auto& l : Log::captured())
        if (l.find("MissingReference in Broken.update on 'broken'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(hooksOf("after").back(), "lateUpdate");
}

TEST_F(WorldTest, DelayedCallsCancelByNameAndRepeat) {
    auto& c = createObject("c").addComponent<Counter>();
    c.invokeRepeating("ping", 0.1f, 0.25f);
    frames(30);  // 0.5 s: calls at 0.1, 0.35
    EXPECT_EQ(c.pings, 2);
    EXPECT_TRUE(c.isInvoking("ping"));
    c.cancelInvoke("ping");
    // Left running, the call would have come four more times by 1.5 s: at 0.6, 0.85, 1.1 and 1.35.
    frames(60);
    EXPECT_EQ(c.pings, 2);
    EXPECT_FALSE(c.isInvoking("ping"));
}

TEST_F(WorldTest, RoutinesStopByNameAndStartRunningAtOnce) {
    auto& c = createObject("c").addComponent<Counter>();
    c.startRoutine("frames", c.everyFrame());
    // A second routine of the same name joins the first instead of replacing it: two routines over
    // two frames give 4 steps, and one stop by name ends both.
    c.startRoutine("frames", c.everyFrame());
    EXPECT_EQ(c.runningRoutines("frames"), 2);
    frames(2);
    EXPECT_EQ(c.frameSteps, 4);
    c.stopRoutine("frames");
    frames(2);
    EXPECT_EQ(c.frameSteps, 4);
}

TEST_F(WorldTest, ArraysRaiseMissingReferenceOutsideTheirBounds) {
    Array<int> a{1, 2, 3};
    EXPECT_EQ(a[2], 3);
    // With three elements the last index is 2. A bad index raises the same error as an empty
    // handle, and a negative one is caught too.
    EXPECT_THROW(a[3], MissingReference);
    EXPECT_THROW(a[-1], MissingReference);
}

}  // namespace
