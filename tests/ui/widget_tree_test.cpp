// The placed widgets carry the components the drawing reads: they must be the ones a search of
// the object would find, and the canvases must follow the scene as canvases come, go and move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/WidgetTree.h"
#include "platform/GameObject.h"
#include "platform/Minimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

using engine::ui::PlacedWidget;
using engine::ui::placeWidgets;

// Small widget trees are built in a world and placed on a 1280 by 720 screen, and the resulting
// list is compared with the scene. One test checks the component pointers, marker flags and
// opacity of each placed widget; the other reduces the list to object names to follow the drawing
// order. Placement is done afresh on each call, so a change to the scene shows in the next one,
// but a destroyed component needs a frame to pass first.
class WidgetTree : public test::WorldFixture {
protected:
    std::vector<PlacedWidget> place() { return placeWidgets(world, 1280, 720); }
    // Joins the placed objects' names with spaces, first drawn first, so one string comparison
    // covers both which widgets are there and their order.
    std::string order() {
        std::string out;
        for (const PlacedWidget& w : place()) out += (out.empty() ? "" : " ") + w.object->name;
        return out;
    }
    GameObject& widget(const std::string& name, GameObject& parent) {
        GameObject& o = world.create(name, &parent);
        o.addComponent<RectTransform>();
        return o;
    }
};

TEST_F(WidgetTree, PlacedPartsAreWhatTheObjectCarries) {
    GameObject& hud = world.create("Hud");
    hud.addComponent<Canvas>();
    GameObject& panel = widget("Panel", hud);
    panel.addComponent<Image>();
    panel.addComponent<CanvasGroup>().alpha = 0.5f;
    panel.addComponent<CanvasGroup>().alpha = 0.4f;
    panel.addComponent<CanvasGroup>().setEnabled(false);
    // Without the limit of 1, this group would double the panel's opacity to 0.2.
    panel.addComponent<CanvasGroup>().alpha = 2;  // counts as 1
    // Leaving this fifth group out would also give 0.2 instead of 0.1.
    panel.addComponent<CanvasGroup>().alpha = 0.5f;  // past the first few groups
    GameObject& button = widget("Go", panel);
    button.addComponent<Image>();
    button.addComponent<Button>();
    button.addComponent<Text>();
    button.addComponent<Outline>();
    GameObject& slider = widget("Volume", panel);
    slider.addComponent<Slider>();
    GameObject& map = widget("Map", hud);
    map.addComponent<Minimap>();
    GameObject& marker = widget("Stop", map);
    marker.addComponent<MinimapItem>();
    GameObject& dot = widget("Dot", marker);
    Image& first = dot.addComponent<Image>();
    Image& second = dot.addComponent<Image>();
    // Takes effect with the frame below; until then a search could still find the first picture.
    destroy(first);  // the second picture is the one after this frame
    frames(1);

    const auto placed = place();
    // Parents come before their children, in creation order: Hud, Panel, Go, Volume, Map, Stop,
    // Dot. The fixed positions used further down rely on this.
    ASSERT_EQ(placed.size(), 7u);
    for (const PlacedWidget& w : placed) {
        const GameObject& o = *w.object;
        SCOPED_TRACE(o.name);
        EXPECT_TRUE(w.partsKnown);
        // Compared even when the object has no such component: the placed part must then be null,
        // as the search result is.
        EXPECT_EQ(w.parts.image, o.getComponent<Image>());
        EXPECT_EQ(w.parts.text, o.getComponent<Text>());
        EXPECT_EQ(w.parts.button, o.getComponent<Button>());
        EXPECT_EQ(w.parts.selectable, o.getComponent<Selectable>());
        EXPECT_EQ(w.parts.outline, o.getComponent<Outline>());
        EXPECT_EQ(w.parts.slider, o.getComponent<Slider>());
        EXPECT_EQ(w.parts.minimap, o.getComponent<Minimap>());
        EXPECT_EQ(w.parts.rectTransform, o.getComponent<RectTransform>());
        // The flag starts at the object with the MinimapItem and passes to what is below it, so
        // Dot has it and the map itself does not.
        EXPECT_EQ(w.mapMarker, o.name == "Stop" || o.name == "Dot");
    }
    EXPECT_EQ(placed[6].parts.image, &second);
    // 0.5 x 0.4 x 1 x 0.5, the switched-off group left out, and the same below the panel.
    EXPECT_FLOAT_EQ(placed[1].alpha, 0.1f);
    // Go has no group of its own; its opacity comes from Panel.
    EXPECT_FLOAT_EQ(placed[2].alpha, 0.1f);
}

TEST_F(WidgetTree, CanvasesFollowTheSceneAsTheyComeGoAndMove) {
    GameObject& hud = world.create("Hud");
    // Set above the order Menu is left with, so Menu comes first although it is created later.
    hud.addComponent<Canvas>().sortingOrder = 1;
    widget("Clock", hud);
    EXPECT_EQ(order(), "Hud Clock");

    GameObject& menu = world.create("Menu");
    Canvas& menuCanvas = menu.addComponent<Canvas>();
    widget("Play", menu);
    EXPECT_EQ(order(), "Menu Play Hud Clock") << "a canvas made later, drawn first by its order";

    menu.setActive(false);
    EXPECT_EQ(order(), "Hud Clock") << "switched off";
    menu.setActive(true);

    // As a child, Menu loses its place ahead of Hud and follows Clock, the child that was there
    // before it.
    menu.transform.setParent(&hud.transform);
    EXPECT_EQ(order(), "Hud Clock Menu Play") << "a canvas under another is drawn in its tree";
    menu.transform.setParent(nullptr);

    // Play goes with it: still active and still a child of Menu, it no longer has a canvas to be
    // placed on.
    destroy(menuCanvas);
    frames(1);
    EXPECT_EQ(order(), "Hud Clock") << "no canvas any more (and no RectTransform of its own)";

    // Has neither a parent nor a Canvas; the RectTransform alone gets it placed, ahead of Hud with
    // its order of 1.
    GameObject& loose = world.create("Loose");
    loose.addComponent<RectTransform>();
    EXPECT_EQ(order(), "Loose Hud Clock") << "a parentless widget stands on a canvas of its own";
}

}  // namespace
}  // namespace hb
