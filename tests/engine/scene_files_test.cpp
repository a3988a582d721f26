// Broken scene files are refused with one message naming file, object path and field; none
// of them crashes the loader or leaves objects behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

using namespace hb;

namespace {

class Panel : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string title;
    Ref<GameObject> target;
    Array<Ref<GameObject>> items;
    Event onClick;
    void show() { ++count; }
    static void describe(Describer<Panel>& d) {
        d.field("count", &Panel::count);
        d.field("speed", &Panel::speed);
        d.field("title", &Panel::title);
        d.field("target", &Panel::target);
        d.field("items", &Panel::items);
        d.field("onClick", &Panel::onClick);
        d.op("show", &Panel::show);
    }
};
HB_COMPONENT(Panel);

struct BrokenCase {
    const char* name;
    const char* json;
    const char* mustMention;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedWithOneMessage) {
    engine::World world;
    const auto& c = GetParam();
    auto result = engine::SceneLoader::loadText(world, c.json, "broken.json");
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_NE(result.errors[0].find("broken.json"), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[0].find(c.mustMention), std::string::npos) << result.errors[0];
    world.discard(result.roots);
    EXPECT_TRUE(world.objects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScene,
    ::testing::Values(
        BrokenCase{"badJson", R"({"objects": [ {"name": "A", )", "bad JSON"},
        BrokenCase{"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   "A: unknown component type \"Nope\""},
        BrokenCase{"unknownField",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Panel", "colour": 1}]}]}]})",
                   "A/B: Panel.colour: unknown field"},
        BrokenCase{"wrongValueType", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "count": "three"}]}]})",
                   "A: Panel.count: expected a whole number"},
        BrokenCase{"danglingReference",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "target": "Canvas/Nothing"}]}]})",
                   "A: Panel.target: reference \"Canvas/Nothing\" names no object"},
        BrokenCase{"danglingArrayEntry",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "items": ["A", "B"]}]}]})",
                   "Panel.items: [1]: reference \"B\" names no object"},
        BrokenCase{"unknownOperation",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "onClick": [{"target": "A", "op": "hide"}]}]}]})",
                   "A: Panel.onClick: binding: no operation \"hide\" on \"A\""},
        BrokenCase{"missingPrefab", R"({"objects": [{"name": "A", "prefab": "prefabs/none.json"}]})",
                   "prefab: cannot read"},
        BrokenCase{"notAnObjectList", R"({"name": "x"})", "expected"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFiles, ReferencesAndBindingsResolveAcrossTheScene) {
    engine::World world;
    auto result = engine::SceneLoader::loadText(world, R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Pause", "active": false}]},
        {"name": "Menu", "components": [{"type": "Panel", "target": "Canvas/Pause", "items": ["Canvas", "Menu"],
            "onClick": [{"target": "Menu", "op": "show"}, {"target": "Canvas/Pause", "op": "setActive", "arg": true}]}]}
    ]})", "good.json");
    ASSERT_TRUE(result.ok()) << result.errors[0];
    for (auto* r : result.roots) world.refreshActive(*r);
    auto* panel = findObject("Menu")->getComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->target->path(), "Canvas/Pause");
    EXPECT_EQ(panel->items.size(), 2u);
    EXPECT_FALSE(panel->target->activeInHierarchy());
    panel->onClick.invoke();
    EXPECT_EQ(panel->count, 1);
    EXPECT_TRUE(panel->target->activeInHierarchy());
}

TEST(SceneFiles, TheBuildListNamesAMissingFile) {
    const std::string dir = ::testing::TempDir() + "/buildlist";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "/build.json") << R"({"scenes": [{"name": "menu", "file": "menu.json"}]})";
    }
    std::string error;
    auto list = engine::SceneLoader::readBuildList(dir + "/build.json", error);
    EXPECT_NE(error.find("\"menu\": file \"menu.json\" does not exist"), std::string::npos) << error;
}

}  // namespace
