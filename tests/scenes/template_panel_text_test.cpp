// The template levels' mission and result texts as the player reads them: each label laid out as
// the template scene places it, holding the longest text it is given, drawn on screens of every
// shape a window may take, keeps its whole text inside the frame (a line running off the edge
// would cut it off mid-word).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {

using nlohmann::json;

const std::string kAssets = std::string(HAULBAY_SOURCE_DIR) + "/assets";

json readJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return in ? json::parse(in) : json::object();
}

// The scene object at a path of names from the scene's top ("Canvas/LevelUpPanel/Text").
std::vector<const json*> chain(const json& scene, const std::vector<std::string>& names) {
    std::vector<const json*> out;
    const json* level = &scene.at("objects");
    for (const std::string& name : names) {
        const json* found = nullptr;
        for (const json& o : *level)
            if (o.at("name") == name) found = &o;
        if (!found) return {};
        out.push_back(found);
        if (!found->contains("children")) break;
        level = &found->at("children");
    }
    return out.size() == names.size() ? out : std::vector<const json*>{};
}

const json* component(const json& o, const char* type) {
    if (!o.contains("components")) return nullptr;
    for (const json& c : o.at("components"))
        if (c.at("type") == type) return &c;
    return nullptr;
}

Vec2 vec2(const json& c, const char* key, Vec2 otherwise) {
    if (!c.contains(key)) return otherwise;
    return {c.at(key)[0].get<float>(), c.at(key)[1].get<float>()};
}

// The longest entry of a table of texts, one per level.
std::string longest(const std::string& file) {
    std::string best;
    const json table = readJson(kAssets + "/data/" + file);
    for (const json& t : table.at("levelObjectives"))
        if (t.get<std::string>().size() > best.size()) best = t.get<std::string>();
    return best;
}

struct Label {
    std::vector<std::string> path;
    std::string tail;  // what is typed after the label's own text
};

struct Frame {
    int width, height;
};

// Lit pixels (the white text over the black frame) in the given columns.
int litIn(const engine::Image& shot, int x0, int x1) {
    int lit = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.at(x, y)[0] > 90) ++lit;
    return lit;
}

TEST(TemplatePanelText, WholeTextStaysOnScreenInEveryWindowShape) {
    const json scene = readJson(kAssets + "/scenes/templateLevel.json");
    const Label labels[] = {
        {{"Canvas", "ObjectivePanel", "Objective"}, longest("templateObjectives.json")},
        {{"Canvas", "LevelUpPanel", "Text"}, longest("templateLevelUp.json")},
        {{"Canvas", "LevelFailedPanel", "Text"}, longest("templateLevelFailed.json")},
    };
    // Wide, the usual, an old monitor, a square window and one stood on end.
    const Frame frames[] = {{2560, 1080}, {1280, 720}, {1024, 768}, {900, 900}, {720, 1280}};
    for (const Label& label : labels) {
        const std::vector<const json*> objects = chain(scene, label.path);
        ASSERT_EQ(objects.size(), label.path.size()) << label.path.back();
        const json* text = component(*objects.back(), "Text");
        ASSERT_NE(text, nullptr);
        const std::string whole = text->value("text", "") + label.tail;
        for (const Frame& f : frames) {
            SCOPED_TRACE(label.path[1] + "/" + label.path[2] + " on " + std::to_string(f.width) + "x" +
                         std::to_string(f.height));
            engine::World world;
            auto& renderer = world.system<engine::Renderer>();
            ASSERT_TRUE(renderer.startOffscreen(f.width, f.height));
            GameObject* parent = nullptr;
            for (const json* o : objects) {
                GameObject& g = world.create(o->at("name").get<std::string>(), parent);
                if (!parent) g.addComponent<Canvas>();
                if (const json* r = component(*o, "RectTransform")) {
                    auto& rt = g.addComponent<RectTransform>();
                    rt.anchorMin = vec2(*r, "anchorMin", rt.anchorMin);
                    rt.anchorMax = vec2(*r, "anchorMax", rt.anchorMax);
                    rt.pivot = vec2(*r, "pivot", rt.pivot);
                    rt.anchoredPosition = vec2(*r, "anchoredPosition", rt.anchoredPosition);
                    rt.sizeDelta = vec2(*r, "sizeDelta", rt.sizeDelta);
                }
                parent = &g;
            }
            auto& shown = parent->addComponent<Text>();
            shown.text = whole;
            shown.fontSize = text->value("fontSize", 14);
            shown.color = Color::white();
            shown.alignment = static_cast<TextAlignment>(text->value("alignment", 3));
            world.frame(1.0f / 60);
            const engine::Image shot = renderer.capture();
            ASSERT_EQ(shot.width, f.width);
            EXPECT_GT(litIn(shot, 0, shot.width), 200) << "the text is drawn";
            EXPECT_EQ(litIn(shot, 0, 2), 0) << "the text runs off the left edge";
            EXPECT_EQ(litIn(shot, shot.width - 2, shot.width), 0) << "the text runs off the right edge";
        }
    }
}

}  // namespace
}  // namespace hb
