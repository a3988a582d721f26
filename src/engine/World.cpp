// The frame: the one place its order is decided, the systems' places in its passes, and the
// loop that runs each component hook; also making and ending the world itself.
#include "engine/World.h"

#include <iterator>

#include "engine/FrameBreakdown.h"
#include "engine/InputFeed.h"
#include "engine/LogSinks.h"
#include "engine/PrefStore.h"
#include "engine/ads/AdSimulator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/purchases/PurchaseSimulator.h"
#include "engine/render/Renderer.h"
#include "engine/services/AppServices.h"
#include "engine/ui/AdOverlayPainter.h"
#include "engine/ui/SaveNotice.h"
#include "engine/ui/WidgetInput.h"
#include "platform/Time.h"
#include "platform/WorldResets.h"

namespace hb::engine {

FrameBreakdown& frameBreakdown() {
    static FrameBreakdown breakdown;
    return breakdown;
}

namespace {
World* gCurrent = nullptr;
}  // namespace

World::World() : previous_(gCurrent) {
    gCurrent = this;
#ifdef HAULBAY_SOURCE_DIR
    assetRoot_ = std::string(HAULBAY_SOURCE_DIR) + "/assets";
#endif
    if (const char* env = std::getenv("HAULBAY_ASSETS")) assetRoot_ = env;
    WorldResets::runAll();
    placeSystems();
}

World::~World() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scheduled_.clear();
    // Tear down without hooks: the world is going away, nothing may run any more.
    for (auto& o : objects_) o->markDestroyed();
    for (auto* sys : systemOrder_)
        for (auto& o : objects_) sys->objectRemoved(*o);
    objects_.clear();
    components_.clear();
    systemOrder_.clear();
    // The systems go in reverse of their places, each outside the table: one going away may
    // still look another up.
    while (!slots_.empty()) {
        std::shared_ptr<WorldSystem> last = std::move(slots_.back().system);
        slots_.pop_back();
        last.reset();
    }
    gCurrent = previous_;
}

World& World::current() {
    if (!gCurrent) throw MissingReference("no world is running");
    return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

PrefStore& World::prefs() {
    if (!prefs_) prefs_ = std::make_shared<PrefStore>(":memory:");
    return *prefs_;
}

void World::reportHookError(Component* c, const char* hook, const char* kind, const char* what) {
    reportGuarded(hookSubject(c, hook), kind, what);
}

// ---- systems ------------------------------------------------------------------------------

// The engine's systems in the order every pass of the frame takes them. Each is made on first
// use (making one may read the ad or store settings from the asset folder, open the sound
// device or start Bullet, and a world that never needs it pays nothing), but it always works
// at its own place here, not at the place of its first use.
void World::placeSystems() {
    place<PhysicsWorld>();               // physics step and its reports
    place<ads::AdSimulator>();           // after the routines: ad events
    place<purchases::PurchaseSimulator>();  // after the routines: the store's answers
    place<AnimatorSystem>();             // after the routines: animators and IK hooks
    place<WidgetInput>();                // after the late hooks: presses on the widgets
    place<audio::AudioSystem>();         // after the late hooks: sound follows its sources
    place<Renderer>();                   // drawing; fits its quality once a scene loaded
    // Records only, no pass of their own.
    place<ui::AdPresses>();
    place<ui::SaveNotice>();
    place<AppServices>();
}

std::size_t World::slotOf(std::type_index type) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].type == type) return i;
    slots_.push_back({type, nullptr});
    return slots_.size() - 1;
}

void World::systemsMade() {
    systemOrder_.clear();
    for (auto& s : slots_)
        if (s.system) systemOrder_.push_back(s.system.get());
}

// ---- the frame ----------------------------------------------------------------------------

World::PassList& World::passList(PassList& pass, bool (*keep)(const Component&)) {
    if (pass.erasures != erasures_) {
        pass.list.clear();
        pass.seen = 0;
        pass.erasures = erasures_;
        pass.prune = false;
    } else if (pass.prune) {
        std::erase_if(pass.list, [keep](const Component* c) { return !keep(*c); });
        pass.prune = false;
    }
    for (; pass.seen < components_.size(); ++pass.seen)
        if (keep(*components_[pass.seen])) pass.list.push_back(components_[pass.seen]);
    return pass;
}

void World::runStarts() {
    PassList& pass = passList(startPass_, [](const Component& c) { return !c.state().started && !c.state().destroyed; });
    // Those added by a start hook wait for the next pass; should a hook make the world drop
    // components (and so free them), the pass ends there.
    const std::size_t n = pass.list.size();
    const std::uint64_t erasures = erasures_;
    for (std::size_t i = 0; i < n && erasures_ == erasures; ++i) {
        Component* c = pass.list[i];
        auto& st = c->state();
        if (st.started || st.destroyed) {
            pass.prune = true;
            continue;
        }
        if (!st.awoken || !c->isActiveAndEnabled()) continue;
        st.started = true;
        pass.prune = true;
        guard(*c, "start", [&] { c->start(); });
    }
}

namespace {
// What each argument-free hook is called in log lines, which flag says a component left it
// as the base class's, and the call itself; in the order of World::Hook.
struct HookCall {
    unsigned char plainFlag;
    const char* name;
    void (Component::*call)();
};
constexpr HookCall kHookCalls[] = {
    {Component::State::kPlainFixedUpdate, "fixedUpdate", &Component::fixedUpdate},
    {Component::State::kPlainUpdate, "update", &Component::update},
    {Component::State::kPlainLateUpdate, "lateUpdate", &Component::lateUpdate},
    {Component::State::kPlainOnGUI, "onGUI", &Component::onGUI},
};
static_assert(std::size(kHookCalls) == static_cast<std::size_t>(World::Hook::OnGUI) + 1, "one entry per hook");
}  // namespace

void World::runHook(Hook hook) {
    const HookCall& h = kHookCalls[static_cast<int>(hook)];
    static constexpr bool (*kKeep[])(const Component&) = {
        [](const Component& c) { return !(c.state().plainHooks & Component::State::kPlainFixedUpdate); },
        [](const Component& c) { return !(c.state().plainHooks & Component::State::kPlainUpdate); },
        [](const Component& c) { return !(c.state().plainHooks & Component::State::kPlainLateUpdate); },
        [](const Component& c) { return !(c.state().plainHooks & Component::State::kPlainOnGUI); },
    };
    static_assert(std::size(kKeep) == std::size(kHookCalls), "one entry per hook");
    PassList& pass = passList(hookPasses_[static_cast<int>(hook)], kKeep[static_cast<int>(hook)]);
    const std::size_t n = pass.list.size();
    const std::uint64_t erasures = erasures_;
    for (std::size_t i = 0; i < n && erasures_ == erasures; ++i) {
        Component* c = pass.list[i];
        if (c->state().runs(h.plainFlag) && c->isActiveAndEnabled()) {
            guard(*c, h.name, [&] { (c->*h.call)(); });
            if (erasures_ != erasures) break;  // the hook made the world drop components
        }
        if (c->state().plainHooks & h.plainFlag) pass.prune = true;
    }
}

void World::runPhysics() {
    clock_.physicsOwed += clock_.deltaTime;
    int steps = 0;
    while (clock_.physicsOwed + kTimeEpsilon >= Time::kFixedStep && steps < 10) {
        clock_.physicsOwed -= Time::kFixedStep;
        ++steps;
        clock_.inFixedStep = true;
        {
            BreakdownTimer hooks(FrameBreakdown::Hooks);
            runHook(Hook::FixedUpdate);
        }
        {
            // The world's step and its reports (trigger and collision hooks count here too).
            BreakdownTimer physics(FrameBreakdown::Physics);
            eachSystem([](WorldSystem& sys) { sys.physicsStep(Time::kFixedStep); });
        }
        clock_.inFixedStep = false;
    }
    if (steps == 10) clock_.physicsOwed = 0;  // a long stall is not worth catching up
}

void World::frame(float unscaledDt) {
    // 1. scene changes asked for in the previous frame
    BreakdownTimer hooks(FrameBreakdown::Hooks);
    advanceAsyncLoads();
    if (pendingScene_ >= 0) switchScene();

    InputFeed::beginFrame(unscaledDt);
    clock_.unscaledDeltaTime = unscaledDt;
    clock_.deltaTime = unscaledDt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += unscaledDt;
    ++clock_.frameCount;

    // 2. start hooks
    runStarts();
    hooks.stop();
    // 3. physics
    runPhysics();
    BreakdownTimer frameHooks(FrameBreakdown::Hooks);
    // 4. frame hooks, delayed calls, routines, animators, late frame hooks
    runHook(Hook::Update);
    runInvokes();
    runRoutines();
    eachSystem([](WorldSystem& sys) { sys.afterRoutines(); });
    runHook(Hook::LateUpdate);
    eachSystem([](WorldSystem& sys) { sys.afterLateUpdate(); });
    frameHooks.stop();
    // 5. drawing and the immediate-mode hooks (the renderer times its own parts)
    bool drew = false;
    eachSystem([&](WorldSystem& sys) { drew = sys.draw() || drew; });
    if (drew) {
        BreakdownTimer widgets(FrameBreakdown::Widgets);
        runHook(Hook::OnGUI);
    }
    // 6. destroyed objects leave
    BreakdownTimer leaving(FrameBreakdown::Hooks);
    runPendingDestroys();
    flushLog();
}

}  // namespace hb::engine
