// Widgets as drawn and touched: the value widgets follow a finger, an open drop-down list takes
// the next press, a paged view shows only its page, the immediate-mode box shows over the frame,
// a press that slides off a button does not press it, and sprites show their picture files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/World.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "platform/GUI.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Minimap.h"
#include "platform/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

namespace pointers = engine::pointers;

class HelpBox : public Component {
public:
    void onGUI() override { GUI::box({100, 100, 200, 80}, "Park in the bay"); }
};

class WidgetsOnScreen : public test::WorldFixture {
protected:
    // Drawing at the canvas's own size: canvas units are frame pixels.
    WidgetsOnScreen() : WorldFixture({.drawWidth = 1280, .drawHeight = 720}) {}
    GameObject& canvas = world.create("HUD");

    void SetUp() override { canvas.addComponent<Canvas>(); }

    // A widget pinned by its top-left corner at x, y (canvas units from the top-left).
    GameObject& widget(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject& o = world.create(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {x, -y};
        rt.sizeDelta = {w, h};
        return o;
    }
    static float u(float x) { return x / 1280; }
    static float v(float y) { return y / 720; }
    void tap(float x, float y) {
        pointers::press(1, u(x), v(y));
        pointers::release(1, u(x), v(y));
        frames(1);
    }
};

TEST_F(WidgetsOnScreen, SliderAndScrollBarFollowTheFinger) {
    auto& slider = widget("Volume", 100, 100, 420, 40).addComponent<Slider>();
    auto& bar = widget("List", 100, 200, 40, 400).addComponent<Scrollbar>();
    bar.size = 0.25f;
    std::vector<float> told;
    slider.onValueChanged.addListener([&](const OpArg& a) { told.push_back(std::get<float>(a)); });
    frames(1);
    // The slider's track runs between the knob's half widths: 120 .. 500.
    pointers::press(1, u(120), v(120));
    frames(1);
    EXPECT_FLOAT_EQ(slider.value, 0);
    pointers::move(1, u(405), v(160));  // off the bar sideways: it still follows
    frames(1);
    EXPECT_NEAR(slider.value, 0.75f, 0.01f);
    pointers::release(1, u(405), v(160));
    pointers::move(1, u(120), v(120));
    frames(1);
    EXPECT_NEAR(slider.value, 0.75f, 0.01f) << "a finger that left lets the slider be";
    EXPECT_EQ(told.size(), 1u);
    // A vertical bar counts from the bottom; its handle's middle follows the finger.
    pointers::press(2, u(120), v(550));
    pointers::move(2, u(120), v(250));
    frames(1);
    EXPECT_NEAR(bar.value, 1.0f, 0.01f);
    pointers::release(2, u(120), v(250));
    frames(1);
}

TEST_F(WidgetsOnScreen, OpenListTakesTheNextPress) {
    GameObject& quality = widget("Quality", 400, 300, 300, 50);
    auto& dd = quality.addComponent<Dropdown>();
    dd.options = Array<std::string>({"Low", "Medium", "High"});
    auto& under = widget("Under", 400, 360, 300, 50).addComponent<Button>();
    std::vector<int> picked;
    dd.onValueChanged.addListener([&](const OpArg& a) { picked.push_back(std::get<int>(a)); });
    frames(1);
    tap(550, 325);
    ASSERT_TRUE(dd.expanded);
    // The rows open below it, over the button there; the second row is picked, not the button.
    tap(550, 425);
    EXPECT_FALSE(dd.expanded);
    EXPECT_EQ(dd.value, 1);
    EXPECT_EQ(under.pressCount(), 0);
    EXPECT_EQ(picked, std::vector<int>{1});
    // A press beside an open list closes it and changes nothing.
    tap(550, 325);
    ASSERT_TRUE(dd.expanded);
    tap(1000, 600);
    EXPECT_FALSE(dd.expanded);
    EXPECT_EQ(dd.value, 1);
}

TEST_F(WidgetsOnScreen, PressThatSlidesOffDoesNotPress) {
    auto& button = widget("Play", 100, 100, 200, 100).addComponent<Button>();
    frames(1);
    pointers::press(1, u(150), v(150));
    frames(1);
    pointers::release(1, u(600), v(150));
    frames(1);
    EXPECT_EQ(button.pressCount(), 0);
    tap(150, 150);
    EXPECT_EQ(button.pressCount(), 1);
}

TEST_F(WidgetsOnScreen, DrawnWithTheFrame) {
    auto& renderer = world.system<engine::Renderer>();
    ASSERT_TRUE(renderer.startOffscreen(1280, 720));
    GameObject& eye = world.create("Main Camera");
    eye.tag = "MainCamera";
    eye.addComponent<Camera>();
    world.create("Help").addComponent<HelpBox>();
    // A paged view 300 wide: the second page stands to the right of it, out of sight.
    GameObject& view = widget("Levels", 600, 400, 300, 200);
    view.addComponent<PagedScrollView>();
    GameObject& first = widget("Page1", 0, 0, 300, 200, &view);
    first.addComponent<Image>().color = {1, 0, 0, 1};
    GameObject& second = widget("Page2", 0, 0, 300, 200, &view);
    second.addComponent<Image>().color = {0, 0, 1, 1};
    frames(2);
    engine::Image shot = renderer.capture();
    ASSERT_FALSE(shot.rgba.empty());
    auto at = [&](int x, int y) { return shot.at(x, y); };
    EXPECT_GT(at(750, 500)[0], 200) << "the first page shows";
    EXPECT_GT(at(1050, 500)[0], 60) << "the second page (pure blue) is clipped to the view";
    // The box darkens the sky behind it.
    const int sky = at(600, 60)[2];
    EXPECT_LT(at(120, 160)[2] + 60, sky);
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// The map in its corner: a marked object 40 m north of the vehicle shows 40 px above the map's
// middle (200 m across 200 px), and a road 50 m south crosses below it.
TEST_F(WidgetsOnScreen, MinimapShowsRoadsAndMarkers) {
    auto& renderer = world.system<engine::Renderer>();
    ASSERT_TRUE(renderer.startOffscreen(1280, 720));
    GameObject& truck = world.create("Truck");
    GameObject& stop = world.create("Stop");
    stop.transform.setPosition({0, 0, 40});
    stop.addComponent<MinimapMarker>().color = {1, 0, 0, 1};
    GameObject& road = world.create("Road");
    road.transform.setPosition({0, 0, -50});
    road.transform.localScale = {400, 0.02f, 9};
    auto& asphalt = road.addComponent<MeshRenderer>();
    asphalt.material.pattern = "road";
    GameObject& corner = widget("Minimap", 1000, 20, 200, 200);
    auto& map = corner.addComponent<Minimap>();
    map.size = 200;
    map.setTarget(&truck);
    frames(2);
    engine::Image shot = renderer.capture();
    ASSERT_FALSE(shot.rgba.empty());
    const std::uint8_t* dot = shot.at(1100, 80);
    EXPECT_GT(dot[0], 180);
    EXPECT_LT(dot[1], 80);
    const std::uint8_t* lane = shot.at(1060, 170);
    EXPECT_GT(lane[0], 150);
    EXPECT_GT(lane[2], 150);
    const std::uint8_t* grass = shot.at(1060, 60);
    EXPECT_GT(grass[1], grass[0]) << "the map's ground between";
}

}  // namespace
}  // namespace hb


namespace hb {
namespace {

// Sprites with a picture file show that picture, stretched over the widget, tinted by its colour
// and cut to its fill; a sprite without one, or with a file that is no picture, keeps its drawn
// shape and is named once in the log however many frames draw it.
TEST_F(WidgetsOnScreen, SpritesShowTheirPicturesAndTheRestTheirShapes) {
    const auto root = std::filesystem::temp_directory_path() / ("haulbay_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "models/icons");
    engine::Image flag;  // left half green, right half blue
    flag.width = 8;
    flag.height = 4;
    for (int y = 0; y < flag.height; ++y)
        for (int x = 0; x < flag.width; ++x)
            flag.rgba.insert(flag.rgba.end(), {0, std::uint8_t(x < 4 ? 255 : 0), std::uint8_t(x < 4 ? 0 : 255), 255});
    std::string error;
    ASSERT_TRUE(engine::writePng((root / "models/icons/test-flag.png").string(), flag, error)) << error;
    std::ofstream(root / "models/icons/test-torn-coin.png") << "not a picture";
    world.setAssetRoot(root.string());

    auto& renderer = world.system<engine::Renderer>();
    ASSERT_TRUE(renderer.startOffscreen(1280, 720));
    GameObject& eye = world.create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.addComponent<Camera>();
    camera.solidBackground = true;
    camera.backgroundColor = {0, 0, 0, 1};

    struct Case {
        const char* sprite;
        Color color;
        float fill;
        // Two points across the widget (left and right quarter) and the colour each must show.
        std::array<int, 3> left, right;
    };
    const Case cases[] = {
        {"test-flag", Color::white(), 1, {0, 255, 0}, {0, 0, 255}},
        {"test-flag", {1, 1, 0, 1}, 1, {0, 255, 0}, {0, 0, 0}},   // the tint takes the blue away
        {"test-flag", Color::white(), 0.5f, {0, 255, 0}, {0, 0, 0}},  // half filled: the right is bare
        {"test-lost-coin", Color::white(), 1, {255, 199, 38}, {255, 199, 38}},  // drawn coin, gold
        {"test-torn-coin", Color::white(), 1, {255, 199, 38}, {255, 199, 38}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameObject& o = widget(cases[i].sprite, 100 + 220 * static_cast<float>(i), 100, 200, 200);
        auto& image = o.addComponent<Image>();
        image.sprite = cases[i].sprite;
        image.color = cases[i].color;
        image.fillAmount = cases[i].fill;
    }
    Log::clearCaptured();
    frames(3);
    engine::Image shot = renderer.capture();
    ASSERT_FALSE(shot.rgba.empty());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int x = 100 + 220 * static_cast<int>(i);
        for (const auto& [px, want] : {std::pair{x + 70, cases[i].left}, std::pair{x + 130, cases[i].right}}) {
            const std::uint8_t* got = shot.at(px, 200);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[static_cast<std::size_t>(c)], 40)
                    << "widget " << i << " (" << cases[i].sprite << ") at x " << px << ", channel " << c;
        }
    }
    auto mentions = [](const std::string& word) {
        return std::count_if(Log::captured().begin(), Log::captured().end(),
                             [&](const std::string& line) { return line.find(word) != std::string::npos; });
    };
    EXPECT_EQ(mentions("\"test-lost-coin\" has no picture"), 1);
    EXPECT_EQ(mentions("\"test-torn-coin\""), 1);
    EXPECT_EQ(mentions("\"test-flag\""), 0);
    renderer.releaseGl();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace hb
