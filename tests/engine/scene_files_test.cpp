// Broken scene files are refused with one message naming file, object path and field; none
// of them crashes the loader or leaves objects behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/SceneLoader.h"
#include "support/RunProgram.h"
#include "engine/World.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

using namespace hb;

namespace {

// A component with one field for each kind of value the cases damage: whole number, float, text,
// reference, list of references and event.
class Panel : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string title;
    // A scene file writes this as an object path such as "Canvas/Pause", which the loader turns
    // into a reference or reports as naming no object.
    Ref<GameObject> target;
    Array<Ref<GameObject>> items;
    Event onClick;
    // Leaves a visible trace of being called, so a test can tell from count how often a binding
    // ran.
    void show() { ++count; }
    // The texts given here are the keys a scene file may use. A key that is not described, such as
    // "colour", is refused as an unknown field, and a binding to an operation other than those
    // known, such as "hide", is refused too. Renaming one means changing the JSON and the expected
    // messages below with it.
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
// Makes the type known to the loader under the name "Panel". Without it the scenes here would be
// refused for an unknown component type before their intended fault was reached.
HB_COMPONENT(Panel);

// The last two members have defaults, so a row without a prefab can stop after mustMention. That
// text is a part of the expected message, not the whole of it.
struct BrokenCase {
    std::string name;
    std::string json;
    std::string mustMention;
    // A prefab the scene includes as "prefabs/p.json", and whether the fault is the prefab's own.
    std::string prefab = "";
    bool prefabsFault = false;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// `depth` arrays inside one another: [[[...]]].
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
    // Both halves grow by one level per step, so the brackets stay balanced. A depth of 2 gives an
    // "A" whose children list holds one "A" with an empty children list.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "A", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + close + "]}";
}

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {
protected:
    // The test's name contains the case's name, so each case works in a folder of its own and
    // cases run at the same time don't overwrite each other's prefab. For a parameterised test the
    // name holds a slash, which makes this a folder within a folder.
    std::string root = ::testing::TempDir() + "/broken_scene_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Creates the parent folders as well. The prefabs folder has to exist first, because an
    // ofstream does not create folders and would fail without a word.
    void SetUp() override { std::filesystem::create_directories(root + "/prefabs"); }
    // googletest calls this even when an ASSERT has left the test early, so the folder is removed
    // in that case too.
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_P(BrokenScene, IsRefusedWithOneMessage) {
    engine::World world;
    world.setAssetRoot(root);
    const auto& c = GetParam();
    // The stream is a temporary, closed at the end of this statement, so the prefab is fully on
    // disk before the loader reads it.
    if (!c.prefab.empty()) std::ofstream(root + "/prefabs/p.json") << c.prefab;
    auto result = engine::SceneLoader::loadText(world, c.json, "broken.json");
    // Exactly one message, even when a damaged prefab is included twice, as in
    // damageInsideThePrefab. This must be an ASSERT, since the lines below read errors[0]. On a
    // mismatch the first and last messages are printed.
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors[0] + "\n" + result.errors.back());
    // A fault in the scene is reported under the name handed to loadText, one in the prefab under
    // the full path of the prefab's file.
    const std::string reportedIn = c.prefabsFault ? root + "/prefabs/p.json: " : "broken.json: ";
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the file's name.
    EXPECT_EQ(result.errors[0].rfind(reportedIn, 0), 0u) << result.errors[0];
    EXPECT_NE(result.errors[0].find(c.mustMention), std::string::npos) << result.errors[0];
    // Whatever was built before the fault was found is handed back in roots and discarded here. An
    // object that was created but not reachable from roots would still be in the world and fail
    // the next check.
    world.discard(result.roots);
    EXPECT_TRUE(world.objects().empty());
}

// A prefab of one object "P" with a child "Q" that carries a Panel.
const char* kPrefab = R"({"object": {"name": "P", "children": [{"name": "Q", "components": [{"type": "Panel"}]}]}})";

// An object without a usable name is given by position, as in "A/children[0]". An instance takes
// the scene's name for its root, so a bad override is at "A/Q", while damage in the prefab itself
// is at "P/Q". The numbers aim at different limits: 1e999 overflows a double and stops the JSON
// parser, 1e300 fits a double but not a float, and 4294967296 is 2 to the power 32, which would
// become 0 if cut to 32 bits. The nesting depths lie far past the limits of 64 and 16.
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
        BrokenCase{"notAnObjectList", R"({"name": "x"})", "expected"},
        // Wrong JSON types where the loader expects objects, texts and flags.
        BrokenCase{"sceneNameIsANumber", R"({"name": 3, "objects": []})", "(scene): name: expected a text, got 3"},
        BrokenCase{"nameIsANumber", R"({"objects": [{"name": 5}]})", "objects[0]: name: expected a text, got 5"},
        BrokenCase{"nameIsNull", R"({"objects": [{"name": "A", "children": [{"name": null}]}]})",
                   "A/children[0]: name: expected a text, got null"},
        BrokenCase{"childIsNotAnObject", R"({"objects": [{"name": "A", "children": [3]}]})",
                   "A/children[0]: an object entry must be a JSON object, got 3"},
        BrokenCase{"childrenIsNotAList", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
                   "A: children: expected an array"},
        BrokenCase{"componentIsNotAnObject", R"({"objects": [{"name": "A", "components": [5]}]})",
                   "A: a component needs a \"type\""},
        BrokenCase{"loaderKeyWrittenInAFile", R"({"objects": [{"name": "A", "__prefabRoot": "yes"}]})",
                   "A: unknown object key \"__prefabRoot\""},
        BrokenCase{"passValueIsNotAFlag",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "onClick": [{"target": "A", "op": "show", "passValue": "yes"}]}]}]})",
                   "A: Panel.onClick: binding \"A.show\": passValue: expected true or false, got \"yes\""},
        BrokenCase{"bindingTypeIsNotAText",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "onClick": [{"target": "A", "op": "show", "type": 7}]}]}]})",
                   "A: Panel.onClick: binding \"A.show\": type: expected a type name, got 7"},
        BrokenCase{"bindingArgIsAList",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "onClick": [{"target": "A", "op": "show", "arg": [1]}]}]}]})",
                   "binding \"A.show\": arg: expected a number, true or false, or a text"},
        // Numbers the fields cannot hold.
        BrokenCase{"numberPastADouble", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
                   "number overflow parsing '1e999'"},
        BrokenCase{"wholeNumberPastAnInt", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "count": 99999999999}]}]})",
                   "A: Panel.count: expected a whole number from -2147483648 to 2147483647, got 99999999999"},
        BrokenCase{"wholeFloatPastAnInt", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "count": 1e10}]}]})",
                   "A: Panel.count: expected a whole number from"},
        BrokenCase{"numberPastAFloat", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "speed": -1e300}]}]})",
                   "A: Panel.speed: expected a number a float holds"},
        BrokenCase{"positionPastAFloat", R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
                   "A: position: expected numbers a float holds"},
        BrokenCase{"layerPastAnInt", R"({"objects": [{"name": "A", "layer": 4294967296}]})",
                   "A: layer: expected a whole number from"},
        BrokenCase{"bindingArgPastAnInt",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "onClick": [{"target": "A", "op": "show", "arg": 99999999999}]}]}]})",
                   "binding \"A.show\": arg: expected a whole number from"},
        // Nesting past the limits: refused, not followed down to the end of the stack.
        BrokenCase{"childrenNestedThousandsDeep", nestedChildren(5000), "children: objects nest deeper than 64 levels"},
        BrokenCase{"fieldValueNestedDeep",
                   R"({"objects": [{"name": "A", "components": [{"type": "Panel", "items": )" + nestedArrays(100000) + "}]}]}",
                   "A: Panel.items: the value nests deeper than 16 levels"},
        BrokenCase{"positionNestedDeep", R"({"objects": [{"name": "A", "position": )" + nestedArrays(100000) + "}]}",
                   "A: position: expected an array of 3 numbers, got [[[[...]]]]"},
        // Prefabs: the scene's own mistakes are the scene's, the prefab's are the prefab's.
        BrokenCase{"overridesIsNotAnObject", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": 5}]})",
                   "A: overrides: expected", kPrefab},
        BrokenCase{"overrideIsNotAnObject",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": 5}}]})",
                   "A: overrides: \"Q\": expected { ... }, got 5", kPrefab},
        BrokenCase{"overriddenComponentsAreNotAnObject",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": {"components": [1]}}}]})",
                   "A: overrides: \"Q\": components: expected", kPrefab},
        BrokenCase{"overriddenFieldsAreNotAnObject",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": {"components": {"Panel": 2}}}}]})",
                   "A/Q: overrides: Panel: expected { \"field\": value }, got 2", kPrefab},
        BrokenCase{"overriddenChildren",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": {"children": [3]}}}]})",
                   "A: overrides: \"Q\": \"children\" cannot be overridden", kPrefab},
        BrokenCase{"overriddenNameIsANumber",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": {"name": 4}}}]})",
                   "A: overrides: \"Q\": name: expected a text, got 4", kPrefab},
        BrokenCase{"overrideWithAWrongValue",
                   R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Q": {"components": {"Panel": {"count": "x"}}}}}]})",
                   "A/Q: Panel.count: expected a whole number", kPrefab},
        BrokenCase{"instanceNameIsANumber", R"({"objects": [{"name": 5, "prefab": "prefabs/p.json"}]})",
                   "objects[0]: name: expected a text, got 5", kPrefab},
        BrokenCase{"damageInsideThePrefab", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json"}, {"name": "B", "prefab": "prefabs/p.json"}]})",
                   "P/Q: Panel.count: expected a whole number",
                   R"({"object": {"name": "P", "children": [{"name": "Q", "components": [{"type": "Panel", "count": "x"}]}]}})", true},
        BrokenCase{"prefabChildIsNotAnObject", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json"}]})",
                   "P/children[0]: an object entry must be a JSON object, got \"Q\"",
                   R"({"object": {"name": "P", "children": ["Q"]}})", true},
        BrokenCase{"prefabRootFlagInThePrefab", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json"}]})",
                   "P: unknown object key \"__prefabRoot\"", R"({"object": {"name": "P", "__prefabRoot": "yes"}})", true},
        BrokenCase{"prefabNumberPastADouble", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json"}]})",
                   "(prefab): bad JSON: [json.exception.out_of_range.406] number overflow parsing '1e999' (included by broken.json at A)",
                   R"({"object": {"name": "P", "layer": 1e999}})", true}),
    [](const auto& info) { return info.param.name; });

TEST(SceneFiles, ReferencesAndBindingsResolveAcrossTheScene) {
    engine::World world;
    // "Menu" lists itself among its items and points into the tree of another root, so references
    // must resolve across roots and back to the object that holds them.
    auto result = engine::SceneLoader::loadText(world, R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Pause", "active": false}]},
        {"name": "Menu", "components": [{"type": "Panel", "target": "Canvas/Pause", "items": ["Canvas", "Menu"],
            "onClick": [{"target": "Menu", "op": "show"}, {"target": "Canvas/Pause", "op": "setActive", "arg": true}]}]}
    ]})", "good.json");
    // The message is put together only when the assertion fails, so errors[0] is not read while
    // the list is empty.
    ASSERT_TRUE(result.ok()) << result.errors[0];
    // Done for each root before activeInHierarchy is asked for and before the event is fired.
    for (auto* r : result.roots) world.refreshActive(*r);
    auto* panel = findObject("Menu")->getComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->target->path(), "Canvas/Pause");
    EXPECT_EQ(panel->items.size(), 2u);
    // Pause starts inactive, as the file says. Without this check the last line could pass
    // although the binding did nothing.
    EXPECT_FALSE(panel->target->activeInHierarchy());
    // One invoke has to run both bindings. The first takes count from 0 to 1 through Panel's show.
    // The second passes its arg of true to setActive on Pause, which carries no component in the
    // file, so that operation belongs to the object itself.
    panel->onClick.invoke();
    EXPECT_EQ(panel->count, 1);
    EXPECT_TRUE(panel->target->activeInHierarchy());
}

TEST(SceneFiles, TheBuildListNamesAMissingFile) {
    const std::string dir = ::testing::TempDir() + "/buildlist";
    std::filesystem::create_directories(dir);
    {
        // Only the list is written. The menu.json it names is left out, and that is the fault to
        // be found.
        std::ofstream(dir + "/build.json") << R"({"scenes": [{"name": "menu", "file": "menu.json"}]})";
    }
    std::string error;
    auto list = engine::SceneLoader::readBuildList(dir + "/build.json", error);
    // The message quotes both the entry's name and its file, so the faulty entry can be found in a
    // long list.
    EXPECT_NE(error.find("\"menu\": file \"menu.json\" does not exist"), std::string::npos) << error;
}

}  // namespace

namespace {

// `haulbay --check-scenes` on an asset folder with a broken build list or scene: it names the
// fault and exits 1, whatever JSON it is handed.
struct CheckCase {
    // Used both as the end of the test's name and as part of a folder name, so it must be unique
    // and valid in both.
    std::string name;
    std::string buildList;
    std::string scene;  // scenes/s.json
    std::string mustPrint;
};

// googletest finds this through the argument's type, so it has to stay in the same namespace as
// CheckCase.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckScenes : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckScenes, NamesTheFaultAndFails) {
    const auto& c = GetParam();
    // A folder per case keeps cases that run at the same time apart.
    const std::string root = ::testing::TempDir() + "/check_scenes_" + c.name;
    std::filesystem::create_directories(root + "/scenes");
    // A "file" entry is relative to the folder of the list, so "s.json" means the scene written
    // next to it. Both streams close at the end of their statements, before the program starts
    // reading.
    std::ofstream(root + "/scenes/build.json") << c.buildList;
    std::ofstream(root + "/scenes/s.json") << c.scene;
    // Runs the built program as a process of its own, so a crash on bad input cannot take the test
    // run down with it, and the exit code can be checked as a caller would see it.
    const auto run = hb::test::runCommand(std::string("HAULBAY_QUIET=1 ") + HAULBAY_BINARY + " --check-scenes --assets " + root);
    // Asks for exactly 1 rather than any code but 0, so that a crash does not pass for an orderly
    // refusal.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.mustPrint), std::string::npos) << run.output;
    // Still reached when a check above fails, because EXPECT records the failure and carries on.
    std::filesystem::remove_all(root);
}

// The sound halves of the cases. Each row breaks either the list or the scene and takes the other
// from here, so the message can come from one file only.
const char* kGoodList = R"({"scenes": [{"name": "s", "file": "s.json"}]})";
const char* kGoodScene = R"({"objects": [{"name": "A"}]})";

// Entries count from 0, so the 7 after one good entry is "scene 1". A number too large for a
// double stops the parser before any object is known, which is why that scene fault is placed at
// "(scene)" and not at "A".
INSTANTIATE_TEST_SUITE_P(
    Folders, CheckScenes,
    ::testing::Values(
        CheckCase{"entryIsNotAnObject", R"({"scenes": [{"name": "s", "file": "s.json"}, 7]})", kGoodScene,
                  "build.json: scene 1: expected {\"name\": ..., \"file\": ...}, got 7"},
        CheckCase{"entryNameIsANumber", R"({"scenes": [{"name": 1, "file": "s.json"}]})", kGoodScene,
                  "build.json: scene 0: needs a \"name\" and a \"file\" (texts)"},
        CheckCase{"entryFileIsNull", R"({"scenes": [{"name": "s", "file": null}]})", kGoodScene,
                  "build.json: scene 0: needs a \"name\" and a \"file\" (texts)"},
        CheckCase{"listNumberPastADouble", R"({"scenes": [{"name": "s", "file": "s.json", "x": 1e999}]})", kGoodScene,
                  "number overflow parsing '1e999'"},
        CheckCase{"sceneObjectNameIsNull", kGoodList, R"({"objects": [{"name": null}]})",
                  "s.json: objects[0]: name: expected a text, got null"},
        CheckCase{"sceneNumberPastADouble", kGoodList, R"({"objects": [{"name": "A", "layer": -1e999}]})",
                  "s.json: (scene): bad JSON"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
