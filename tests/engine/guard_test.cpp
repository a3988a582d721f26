// One broken reference in game code the engine runs (a widget's binding or listener, an ad's
// event, the store's answer, a hook) is one log line naming what ran and the type the handle was for, as the scene
// files name it; the next thing in line still runs and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ads/AdSimulator.h"
#include "engine/purchases/PurchaseSimulator.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using engine::World;

constexpr const char* kEmptyText = "the reference to a Text is empty (not set, or destroyed)";

// Known to the game by another name than its class: messages use the game's.
class TowHook : public Component {
public:
    Ref<GameObject> hitch;
    void update() override { hitch->setActive(true); }
    static void describe(Describer<TowHook>& d) { d.field("hitch", &TowHook::hitch); }
};
[[maybe_unused]] const bool kTowHookKnown = Registry::addComponent<TowHook>("towHookController");

// Not known to the registry at all.
namespace deep::inside {
struct Unlisted : Lifetime {};
}  // namespace deep::inside

// A label the scene forgot to wire: touching it breaks; counting does not.
class Scoreboard : public Component {
public:
    Ref<Text> label;
    int counted = 0;
    void touch() { label->text = "0"; }
    void count() { ++counted; }
    static void describe(Describer<Scoreboard>& d) {
        d.field("label", &Scoreboard::label);
        d.op("touch", &Scoreboard::touch);
        d.op("count", &Scoreboard::count);
    }
};
HB_COMPONENT(Scoreboard);

// Runs `fire` once from its first frame hook, as a pressed button fires its event in the frame.
class Trigger : public Component {
public:
    std::function<void()> fire;
    int lateHooks = 0;
    void update() override {
        if (!fire) return;
        auto once = std::move(fire);
        fire = nullptr;
        once();
    }
    void lateUpdate() override { ++lateHooks; }
    static void describe(Describer<Trigger>&) {}
};
HB_COMPONENT(Trigger);

int linesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

Binding bindingTo(Scoreboard& board, const char* op) {
    Binding b;
    b.target = Ref<Lifetime>(static_cast<Lifetime*>(&board));
    b.type = board.typeInfo();
    b.op = b.type->findOp(op);
    b.where = std::string("Canvas/Score.") + op;
    return b;
}

TEST(Guard, ABrokenReferenceInGameCodeIsOneLineAndTheNextOneStillRuns) {
    struct Case {
        const char* what;
        // Wires the broken piece and a sound one after it; the sound one counts on `board`.
        std::function<void(World&, Scoreboard& board, Event& event)> wire;
        std::string line;
        bool oneAfter = true;  // a sound one is wired after the broken one
    };
    const Case cases[] = {
        {"a binding",
         [](World&, Scoreboard& board, Event& event) {
             event.bindings = {bindingTo(board, "touch"), bindingTo(board, "count")};
         },
         std::string("MissingReference in binding Canvas/Score.touch: ") + kEmptyText},
        {"a binding whose target is gone",
         [](World&, Scoreboard& board, Event& event) {
             Binding gone = bindingTo(board, "touch");
             gone.target.reset();
             event.bindings = {gone, bindingTo(board, "count")};
         },
         "MissingReference in binding Canvas/Score.touch: its target is gone"},
        {"a listener",
         [](World&, Scoreboard& board, Event& event) {
             event.addListener([&board] { board.touch(); });
             event.addListener([&board] { board.count(); });
         },
         std::string("MissingReference in a listener: ") + kEmptyText},
        {"an ad's event",
         [](World& world, Scoreboard& board, Event&) {
             auto& ads = world.system<engine::ads::AdSimulator>();
             using engine::ads::AdKind;
             using engine::ads::Network;
             ads.settings().of(Network::Google, AdKind::Interstitial).loadSeconds = 0;
             const int broken = ads.add(Network::Google, AdKind::Interstitial, "unit",
                                        [&board](engine::ads::Signal, const std::string&) { board.touch(); });
             const int sound = ads.add(Network::Google, AdKind::Interstitial, "unit",
                                       [&board](engine::ads::Signal, const std::string&) { board.count(); });
             ads.load(broken);
             ads.load(sound);
         },
         std::string("MissingReference in the google interstitial ad's Loaded handler: ") + kEmptyText},
        {"the store's answer",
         [](World& world, Scoreboard& board, Event&) {
             auto& store = world.system<engine::purchases::PurchaseSimulator>();
             store.settings().answerSeconds = 0;
             store.settings().products = {{"coins_500", "Handful", "0.99"}};
             store.buy("coins_500", [&board](purchases::PurchaseResult, const std::string&) { board.touch(); });
         },
         std::string("MissingReference in the store's answer to \"coins_500\": ") + kEmptyText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.setAssetRoot(std::string(HAULBAY_SOURCE_DIR) + "/assets");
        Log::clearCaptured();
        auto& board = createObject("Score").addComponent<Scoreboard>();
        Event event;
        c.wire(world, board, event);
        auto& trigger = createObject("Button").addComponent<Trigger>();
        trigger.fire = [&event] { event.invoke(); };
        auto& after = createObject("After").addComponent<Trigger>();
        for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
        EXPECT_EQ(linesWith(c.line), 1) << "a broken one is logged once, where it broke";
        if (c.oneAfter) EXPECT_GE(board.counted, 1) << "the one after the broken one ran";
        EXPECT_EQ(after.lateHooks, 3) << "every frame went on to its late hooks";
        EXPECT_EQ(trigger.lateHooks, 3) << "the component that fired went on too";
    }
}

TEST(Guard, MessagesNameTypesAsTheGameDoes) {
    struct Case {
        const char* what;
        std::function<void()> use;
        const char* type;
    };
    const Case cases[] = {
        {"a widget", [] { Ref<Text>().get(); }, "Text"},
        {"a scene object", [] { Ref<GameObject>().get(); }, "GameObject"},
        {"a component the game names otherwise", [] { Ref<TowHook>().get(); }, "towHookController"},
        {"a type the registry does not know", [] { Ref<deep::inside::Unlisted>().get(); }, "Unlisted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.use();
            ADD_FAILURE() << "an empty handle was used without a fault";
        } catch (const MissingReference& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("the reference to a ") + c.type + " is empty (not set, or destroyed)");
        }
    }
}

TEST(Guard, AHookOfAComponentTheGameNamesOtherwiseIsLoggedByThatName) {
    World world;
    Log::clearCaptured();
    createObject("Truck").addComponent<TowHook>();
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(linesWith("MissingReference in towHookController.update on 'Truck': the reference to a GameObject "
                        "is empty (not set, or destroyed)"),
              1);
    EXPECT_EQ(linesWith("TowHook"), 0);
}

}  // namespace
}  // namespace hb
