// The immediate-mode box: what a frame's pass asked for is what the window shows, and a box no
// longer asked for leaves the screen.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GUI.h"
#include "platform/GameObject.h"

namespace hb {
namespace {

using engine::World;

// A drawing that always draws, so the immediate-mode hooks run.
class AlwaysDraws : public engine::WorldSystem {
public:
    bool draw() override { return true; }
};

class HelpBox : public Component {
public:
    bool hide = false;
    void onGUI() override {
        if (!hide) GUI::box({0, 0, 300, 80}, "Press 'H' to hide help");
    }
    static void describe(Describer<HelpBox>&) {}
};
HB_COMPONENT(HelpBox);

TEST(GuiBox, ShowsOnlyWhatThisFramesPassAskedFor) {
    World world;
    auto& help = createObject("Help").addComponent<HelpBox>();
    world.frame(1.0f / 60.0f);
    EXPECT_TRUE(GUI::boxes().empty());  // nothing draws headless, so no pass ran
    world.system<AlwaysDraws>();
    world.frame(1.0f / 60.0f);
    ASSERT_EQ(GUI::boxes().size(), 1u);
    EXPECT_EQ(GUI::boxes()[0].rect, (Rect{0, 0, 300, 80}));
    EXPECT_EQ(GUI::boxes()[0].text, "Press 'H' to hide help");
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(GUI::boxes().size(), 1u);  // asked again, not piled up
    help.hide = true;
    world.frame(1.0f / 60.0f);
    EXPECT_TRUE(GUI::boxes().empty());
}

}  // namespace
}  // namespace hb
