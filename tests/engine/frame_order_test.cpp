// The frame's order: the engine's systems take their places in every pass whatever part of the
// game used them first, and a component's hooks and the systems' passes interleave as the
// frame loop documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/World.h"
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
#include "platform/GameObject.h"

namespace hb {
namespace {

using engine::World;
using engine::WorldSystem;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// A system of the test's own that writes each pass it gets into the journal.
class PassJournal : public WorldSystem {
public:
    void physicsStep(float) override { journal().push_back("physicsStep"); }
    void afterRoutines() override { journal().push_back("afterRoutines"); }
    void afterLateUpdate() override { journal().push_back("afterLateUpdate"); }
    bool draw() override {
        journal().push_back("draw");
        return true;
    }
};

// A component that writes its hooks, its delayed call and its routine's steps into the journal,
// and destroys its object from its immediate-mode hook.
class HookJournal : public Component {
public:
    void start() override { journal().push_back("start"); }
    void fixedUpdate() override { journal().push_back("fixedUpdate"); }
    void update() override { journal().push_back("update"); }
    void lateUpdate() override { journal().push_back("lateUpdate"); }
    void onGUI() override {
        journal().push_back("onGUI");
        destroy(gameObject());
    }
    void onDisable() override { journal().push_back("onDisable"); }
    void onDestroy() override { journal().push_back("onDestroy"); }
    void ping() { journal().push_back("delayed call"); }
    Routine step() {
        co_await nextFrame();
        journal().push_back("routine");
    }
    static void describe(Describer<HookJournal>& d) { d.op("ping", &HookJournal::ping); }
};
HB_COMPONENT(HookJournal);

// One engine system: its name for messages, its type, and a first use of it.
struct SystemUse {
    const char* name;
    std::type_index type;
    std::function<WorldSystem&(World&)> use;
};

template <class T>
SystemUse useOf(const char* name) {
    return {name, typeid(T), [](World& w) -> WorldSystem& { return w.system<T>(); }};
}

// The engine's systems in their documented places.
std::vector<SystemUse> placedSystems() {
    return {
        useOf<engine::PhysicsWorld>("PhysicsWorld"),
        useOf<engine::ads::AdSimulator>("AdSimulator"),
        useOf<engine::purchases::PurchaseSimulator>("PurchaseSimulator"),
        useOf<engine::AnimatorSystem>("AnimatorSystem"),
        useOf<engine::WidgetInput>("WidgetInput"),
        useOf<engine::audio::AudioSystem>("AudioSystem"),
        useOf<engine::Renderer>("Renderer"),
        useOf<engine::ui::AdPresses>("AdPresses"),
        useOf<engine::ui::SaveNotice>("SaveNotice"),
        useOf<engine::AppServices>("AppServices"),
    };
}

// The names of the systems made, in the order the passes take them.
std::vector<std::string> passOrder(World& world) {
    std::vector<std::string> out;
    for (WorldSystem* sys : world.systems()) {
        std::string name = "PassJournal";
        for (const SystemUse& s : placedSystems())
            if (std::type_index(typeid(*sys)) == s.type) name = s.name;
        out.push_back(name);
    }
    return out;
}

TEST(FrameOrder, SystemsTakeTheirPlacesWhateverWasUsedFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> firstUses;  // by name; "PassJournal" is the test's own
        std::vector<std::string> passes;
    };
    const std::vector<std::string> all = {"PhysicsWorld", "AdSimulator", "PurchaseSimulator", "AnimatorSystem",
                                          "WidgetInput",  "AudioSystem", "Renderer",          "AdPresses",
                                          "SaveNotice",   "AppServices"};
    std::vector<std::string> reversed(all.rbegin(), all.rend());
    const Case cases[] = {
        {"every one, in its own order", all, all},
        {"every one, last place first", reversed, all},
        {"the drawing before the physics", {"Renderer", "AudioSystem", "PhysicsWorld"},
         {"PhysicsWorld", "AudioSystem", "Renderer"}},
        {"the after-routines passes backwards", {"AnimatorSystem", "PurchaseSimulator", "AdSimulator"},
         {"AdSimulator", "PurchaseSimulator", "AnimatorSystem"}},
        {"sound before the widgets' input", {"AudioSystem", "WidgetInput"}, {"WidgetInput", "AudioSystem"}},
        {"a system of another kind follows the engine's, even used first",
         {"PassJournal", "Renderer", "PhysicsWorld"},
         {"PhysicsWorld", "Renderer", "PassJournal"}},
        {"nothing used yet", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        for (const std::string& name : c.firstUses) {
            if (name == "PassJournal") {
                world.system<PassJournal>();
                continue;
            }
            for (const SystemUse& s : placedSystems())
                if (name == s.name) s.use(world);
        }
        EXPECT_EQ(passOrder(world), c.passes);
        // Asking for them again makes nothing new and moves nothing.
        for (const SystemUse& s : placedSystems())
            if (std::find(c.firstUses.begin(), c.firstUses.end(), s.name) != c.firstUses.end()) s.use(world);
        EXPECT_EQ(passOrder(world), c.passes);
    }
}

TEST(FrameOrder, HooksAndPassesOfOneFrameRunInTheDocumentedOrder) {
    // Whether the systems were made before the scene's component or while it ran, one frame
    // of exactly one physics step runs the same sequence.
    for (bool systemsFirst : {true, false}) {
        SCOPED_TRACE(systemsFirst ? "systems made first" : "systems made after the component");
        World world;
        if (systemsFirst) world.system<PassJournal>();
        auto& hooks = createObject("journal").addComponent<HookJournal>();
        hooks.invoke("ping", 0);
        hooks.startRoutine("step", hooks.step());
        if (!systemsFirst) world.system<PassJournal>();
        journal().clear();
        world.frame(0.02f);
        EXPECT_EQ(journal(), (std::vector<std::string>{"start", "fixedUpdate", "physicsStep", "update", "delayed call",
                                                       "routine", "afterRoutines", "lateUpdate", "afterLateUpdate",
                                                       "draw", "onGUI", "onDisable", "onDestroy"}));
    }
}

TEST(FrameOrder, AdEventsComeBeforeTheStoresAnswersWhicheverWasUsedFirst) {
    // An ad's load and a purchase both answer in the same frame; the ad networks' pass runs
    // first whichever of the two the game touched first.
    for (bool storeFirst : {false, true}) {
        SCOPED_TRACE(storeFirst ? "store used first" : "ads used first");
        World world;
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        journal().clear();
        auto buy = [&] {
            auto& store = world.system<engine::purchases::PurchaseSimulator>();
            store.settings().answerSeconds = 0.05f;
            store.settings().products = {{"coins_500", "Handful", "0.99"}};
            store.buy("coins_500", [](purchases::PurchaseResult, const std::string&) { journal().push_back("store"); });
        };
        auto loadAd = [&] {
            auto& ads = world.system<engine::ads::AdSimulator>();
            ads.settings().of(engine::ads::Network::Google, engine::ads::AdKind::Interstitial).loadSeconds = 0.05f;
            const int id = ads.add(engine::ads::Network::Google, engine::ads::AdKind::Interstitial, "unit",
                                   [](engine::ads::Signal, const std::string&) { journal().push_back("ad"); });
            ads.load(id);
        };
        if (storeFirst) {
            buy();
            loadAd();
        } else {
            loadAd();
            buy();
        }
        for (int i = 0; i < 6; ++i) world.frame(1.0f / 60.0f);
        EXPECT_EQ(journal(), (std::vector<std::string>{"ad", "store"}));
    }
}

}  // namespace
}  // namespace hb
