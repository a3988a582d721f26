#pragma once
// The world: every live scene object, the clock, delayed calls, stepwise routines, scene
// switching and the frame loop. There is one current world; the platform functions the game
// calls (Time, findObject, SceneManager, ...) reach it.
//
// One frame, in order (World::frame in World.cpp is the one place that decides it):
//   1. a scene change asked for in the previous frame is carried out
//   2. start hooks of components that have not started
//   3. physics steps owed at the fixed step: physics-step hooks, each system's step, reports
//   4. frame hooks, due delayed calls, routines whose wait is over, systems' after-routines
//      pass (ad and store answers, animators and inverse kinematics), late frame hooks,
//      systems' after-late pass (widget presses, then sound)
//   5. drawing and the immediate-mode hooks (only when a system draws)
//   6. objects destroyed during the frame are removed, with their disable and destroy hooks
//
// Each pass over the systems takes them in one fixed order, laid down when the world is made
// (see World::placeSystems), however late or in whatever order each is first used. The jobs
// are split over files: World.cpp the frame and the systems, WorldObjects.cpp objects and
// their hooks of life, WorldDelayedCalls.cpp, WorldRoutines.cpp, WorldScenes.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Guard.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"

namespace hb::engine {

class PrefStore;
class World;

// A part of the engine that takes part in the frame: physics, sound, animators, drawing.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // One physics step of `dt` seconds, after the physics-step hooks; reports are delivered here.
    virtual void physicsStep(float /*dt*/) {}
    // After the routines of the frame, before the late frame hooks (animators, IK hooks).
    virtual void afterRoutines() {}
    // After the late frame hooks (sound follows its sources, cameras are final).
    virtual void afterLateUpdate() {}
    // Draws the frame; returns true when it drew, so the immediate-mode hooks run.
    virtual bool draw() { return false; }
    // Before the old scene's objects are removed for a scene switch.
    virtual void beforeSceneSwitch() {}
    // After a new scene's objects exist and have woken.
    virtual void afterSceneLoaded() {}
    // An object leaves the world (destroyed or its scene unloaded).
    virtual void objectRemoved(GameObject& /*object*/) {}
    // An object was put somewhere by hand (automation `place`): bodies stop where they stand.
    virtual void objectTeleported(GameObject& /*object*/) {}
};

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the scene folder
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    // ---- objects ----
    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    std::vector<GameObject*> objects() const;
    void setActive(GameObject& object, bool on);
    // Recomputes active-in-hierarchy under `object` and runs the hooks of what changed.
    void refreshActive(GameObject& object);
    void setEnabled(Component& component, bool on);
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);
    void componentAdded(Component& component);
    // Wakes the components of the active objects under `root` (creation and enable hooks).
    void wake(GameObject& root);
    // While loading a scene, new components wait to be woken until every field is set.
    void setLoading(bool on) { loading_ = on; }
    bool loading() const { return loading_; }
    // Removes objects that never woke (a refused scene load), without hooks.
    void discard(const std::vector<GameObject*>& roots);

    // ---- time ----
    struct Clock {
        double time = 0;
        double unscaledTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
        double physicsOwed = 0;
    };
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Runs one whole frame of `unscaledDt` seconds.
    void frame(float unscaledDt);

    // ---- delayed calls and routines ----
    void invoke(Component& owner, const std::string& op, float delay, float rate, bool repeating);
    void cancelInvoke(Component& owner, const std::string* op);
    bool isInvoking(const Component& owner, const std::string& op) const;
    void startRoutine(Component& owner, const std::string& name, Routine routine);
    void stopRoutines(Component& owner, const std::string* name);
    int runningRoutines(const Component& owner, const std::string& name) const;
    int routineCount() const;

    // ---- scenes ----
    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return assetRoot_; }
    std::string sceneFolder() const { return assetRoot_ + "/scenes"; }
    const std::vector<SceneEntry>& buildList();
    int sceneIndexOf(const std::string& name);
    // Asks for a switch at the start of the next frame.
    void requestScene(int buildIndex);
    std::shared_ptr<AsyncLoad> requestSceneAsync(int buildIndex);
    // Loads a scene at once (used by the runner's `scene` command and by tests); returns false
    // with a log line when it cannot be loaded.
    bool loadSceneNow(int buildIndex);
    // Loads a scene file that is not in the build list (tests).
    bool loadSceneFile(const std::string& path, int buildIndex = -1, const std::string& name = "");
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    bool scenePending() const { return pendingScene_ >= 0; }

    // ---- systems ----
    // The world's system of type T, made on first use. An engine system takes its place in
    // the passes from World::placeSystems; any other kind joins after them, in first-use order.
    template <class T>
    T& system() {
        const std::size_t i = slotOf(typeid(T));
        if (!slots_[i].system) {
            // Making a system may make others (and grow the table), so index it again after.
            auto made = std::make_shared<T>();
            slots_[i].system = made;
            systemsMade();
        }
        return static_cast<T&>(*slots_[i].system);
    }
    template <class T>
    T* findSystem() {
        for (auto& s : slots_)
            if (s.type == typeid(T)) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Every per-component hook of the frame that takes no argument.
    enum class Hook { FixedUpdate, Update, LateUpdate, OnGUI };
    // Runs `hook` on every active and enabled component that has it, in creation order; one
    // added during the pass waits for the next pass. The frame and a picture drawn on demand
    // both run their hooks through here.
    void runHook(Hook hook);

    // ---- application ----
    // The player asked to quit; the program's loop ends after this frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Whether the internet counts as reachable in a headless run.
    void setOnline(bool on) { online_ = on; }
    bool online() const { return online_; }

    // ---- preference store ----
    void setPrefs(std::shared_ptr<PrefStore> store) { prefs_ = std::move(store); }
    PrefStore& prefs();

    // Runs `f` as hook `hook` of `c`, logging (never raising) a broken reference or error.
    template <class F>
    void guard(Component& c, const char* hook, F&& f);
    void reportHookError(Component* c, const char* hook, const char* kind, const char* what);

    // Every component in creation order (engine bookkeeping, benchmarks).
    const std::vector<Component*>& components() const { return components_; }
    // Grows whenever components() loses any: a list of some of them kept from frame to frame
    // holds only live ones while this reads the same, and takes in new ones from the end.
    std::uint64_t componentErasures() const { return erasures_; }
    // Every component that `is` accepts, in the order findObjectsOfType gives them (objects in
    // creation order, each object's components in order), destroyed ones and those of inactive
    // or destroyed objects included: callers skip what they do not want. The list is kept per
    // `type` and made anew only after a component or object came or went, so the frame's many
    // searches by type (widgets, lights, mirrors, the game's own) do not each walk the scene.
    // It stays valid until the next call for the same type.
    const std::vector<Component*>& componentsOfType(const std::type_info& type, bool (*is)(const Component*));
    // The systems made so far, in the order they take part in each pass.
    const std::vector<WorldSystem*>& systems() const { return systemOrder_; }

private:
    // Two clock readings this close count as the same moment (sums of frame times drift).
    static constexpr double kTimeEpsilon = 1e-9;

    // A delayed call (`invoke`, `invokeRepeating`).
    struct Scheduled {
        std::weak_ptr<Lifetime> owner;
        Component* comp = nullptr;
        std::string op;
        double due = 0;
        float rate = 0;
        bool repeating = false;
        bool dead = false;
    };
    // A stepwise routine of a component.
    struct Running {
        std::weak_ptr<Lifetime> owner;
        Component* comp = nullptr;
        std::string name;
        Routine::Handle handle{};
        bool dead = false;
        bool running = false;
    };
    // A system's place in the passes, made or still waiting for its first use.
    struct SystemSlot {
        std::type_index type;
        std::shared_ptr<WorldSystem> system;
    };

    void placeSystems();
    template <class T>
    void place() {
        slots_.push_back({typeid(T), nullptr});
    }
    std::size_t slotOf(std::type_index type);
    void systemsMade();

    void switchScene();
    void removeSceneObjects();
    void runStarts();
    void runPhysics();
    void runInvokes();
    void runRoutines();
    void runPendingDestroys();
    void advanceAsyncLoads();
    void removeObjectTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void markActiveTree(GameObject& object);
    void wakeTree(GameObject& object);
    void wakeComponent(Component& c);
    void removeComponentNow(Component& c);
    void resumeRoutine(std::size_t index);
    void compactObjects();
    // Routines whose component was destroyed without its hooks' sweep (a scene swap) stop.
    void stopRoutinesOfDestroyed();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    bool componentsDirty_ = false;
    // The frame's passes over the components visit only those that may still have something
    // to do: per hook the ones not seen to leave it as the base class's, and for the start
    // hooks the ones not started yet. Each list keeps the order of components_, takes in what
    // was added since the last pass, and is made anew when components_ lost any (`erasures_`).
    struct PassList {
        std::vector<Component*> list;
        std::size_t seen = 0;  // components_ taken in so far
        std::uint64_t erasures = ~0ull;
        bool prune = false;  // some on the list have nothing more to do
    };
    PassList& passList(PassList& pass, bool (*keep)(const Component&));
    PassList hookPasses_[static_cast<int>(Hook::OnGUI) + 1];
    PassList startPass_;
    std::uint64_t erasures_ = 0;
    // componentsOfType's lists, each with the scene's counts it was made at.
    struct TypeList {
        const std::type_info* type = nullptr;
        std::size_t objects = 0, components = 0;
        std::uint64_t erasures = ~0ull;
        std::vector<Component*> list;
    };
    std::vector<std::unique_ptr<TypeList>> typeLists_;
    bool loading_ = false;
    std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
    std::vector<std::pair<double, std::weak_ptr<GameObject>>> delayedDestroy_;
    std::vector<std::weak_ptr<Component>> pendingComponentDestroy_;
    std::vector<Scheduled> scheduled_;
    std::vector<Running> routines_;
    std::uint64_t nextId_ = 1;
    Clock clock_;

    std::string assetRoot_;
    std::vector<SceneEntry> buildList_;
    bool buildListLoaded_ = false;
    int activeIndex_ = -1;
    std::string activeName_;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

    std::vector<SystemSlot> slots_;
    std::vector<WorldSystem*> systemOrder_;
    // Runs `f` on every system made, in its place: a hook inside the pass may make a system
    // (the first animator, the first web page), which joins the same pass if its place is
    // still ahead.
    template <class F>
    void eachSystem(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (WorldSystem* sys = slots_[i].system.get()) f(*sys);
    }
    std::shared_ptr<PrefStore> prefs_;
    World* previous_ = nullptr;
    bool quit_ = false;
    bool online_ = true;
};

template <class F>
void World::guard(Component& c, const char* hook, F&& f) {
    guarded(std::forward<F>(f), [&] { return hookSubject(&c, hook); });
}

}  // namespace hb::engine
