// The networks' ads as the player sees and presses them: an interstitial darkens the whole frame
// over the game's widgets with its card and close button, every press while it is up goes to it
// (never to the button under it), its close button closes it and the network's closed event
// follows; a banner sits at its place and a press on it is the ad's click, not the widget's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/ads/AdSimulator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

namespace pointers = engine::pointers;
using engine::ads::AdKind;
using engine::ads::Network;
using engine::ads::Signal;

class AdsOnScreen : public test::WorldFixture {
protected:
    AdsOnScreen() : WorldFixture({.drawWidth = 1280, .drawHeight = 720}) {}
    // Frames are drawn only for the pictures the checks take (capture() draws one).
    engine::Renderer& renderer = world.system<engine::Renderer>();
    engine::ads::AdSimulator& sim = world.system<engine::ads::AdSimulator>();
    std::vector<Signal> heard;
    Button* under = nullptr;

    void SetUp() override {
        GameObject& eye = world.create("Main Camera");
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
        // A white button over the whole frame: whatever the ads leave uncovered stays pressable.
        GameObject& canvas = world.create("HUD");
        canvas.addComponent<Canvas>();
        GameObject& b = world.create("Play", &canvas);
        auto& rt = b.addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        b.addComponent<Image>().color = {1, 1, 1, 1};
        under = &b.addComponent<Button>();
        for (Network n : {Network::Google, Network::Facebook, Network::Video})
            for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
                auto& behaviour = sim.settings().of(n, k);
                behaviour.fills = true;
                behaviour.failNext = 0;
                behaviour.loadSeconds = 0.1f;
            }
    }

    int addAd(AdKind kind) {
        const int id = sim.add(Network::Google, kind, "unit", [this](Signal s, const std::string&) { heard.push_back(s); });
        sim.load(id, {{"color_bg", "9B30FF"}});
        frames(12);
        EXPECT_TRUE(kind == AdKind::Banner || sim.loaded(id));
        return id;
    }
    void tap(float x, float y) {
        pointers::press(1, x / 1280, y / 720);
        pointers::release(1, x / 1280, y / 720);
        frames(2);  // the press, then the network's events
    }
    bool heardSignal(Signal s) const {
        for (Signal h : heard)
            if (h == s) return true;
        return false;
    }
};

TEST_F(AdsOnScreen, InterstitialCoversTheGameUntilItsCloseButton) {
    const int id = addAd(AdKind::Interstitial);
    // A player at the screen: only the close button ends it, not the two-second timer.
    hb::ads::setInteractive(true);
    ASSERT_TRUE(sim.show(id));
    frames(150);
    ASSERT_EQ(hb::ads::shownAds().size(), 1u) << "waits for the player";

    engine::Image shot = renderer.capture();
    ASSERT_FALSE(shot.rgba.empty());
    const std::uint8_t* backdrop = shot.at(60, 660);
    for (int c = 0; c < 3; ++c) EXPECT_LT(backdrop[c], 60) << "the white button is darkened, channel " << c;
    const std::uint8_t* card = shot.at(640, 300);
    EXPECT_GT(card[2], 170) << "the purple card";
    EXPECT_LT(card[1], 90);
    // The close button in the top-right corner: a dark disc, a white "X" through its middle.
    const std::uint8_t* cross = shot.at(1240, 40);
    const std::uint8_t* disc = shot.at(1240 - 14, 40 - 2);
    EXPECT_GT(cross[0] + cross[1] + cross[2], 600);
    EXPECT_LT(disc[0] + disc[1] + disc[2], 150);

    // Presses on the backdrop and on the card's body never reach the button under the ad.
    tap(60, 660);
    EXPECT_EQ(under->pressCount(), 0);
    EXPECT_EQ(hb::ads::shownAds().size(), 1u);
    tap(640, 360);
    EXPECT_EQ(under->pressCount(), 0);
    EXPECT_TRUE(heardSignal(Signal::LeftApplication)) << "the card is the ad's body";

    // A press that slides off the close button does not close it.
    pointers::press(1, 1240.0f / 1280, 40.0f / 720);
    frames(1);
    pointers::release(1, 900.0f / 1280, 40.0f / 720);
    frames(1);
    EXPECT_EQ(hb::ads::shownAds().size(), 1u);

    tap(1240, 40);
    frames(1);
    EXPECT_TRUE(hb::ads::shownAds().empty());
    EXPECT_TRUE(heardSignal(Signal::Closed));
    EXPECT_EQ(under->pressCount(), 0);
    shot = renderer.capture();
    EXPECT_GT(shot.at(60, 660)[0], 200) << "the game shows again";
    tap(60, 660);
    EXPECT_EQ(under->pressCount(), 1) << "presses reach the game again";
}

TEST_F(AdsOnScreen, RewardedVideoShowsItsCloseButtonOnceTheRewardIsEarned) {
    const int id = addAd(AdKind::Rewarded);
    hb::ads::setInteractive(true);
    ASSERT_TRUE(sim.show(id));
    frames(60);
    tap(1240, 40);
    frames(1);
    EXPECT_EQ(hb::ads::shownAds().size(), 1u) << "no close button during the countdown";
    frames(5 * 60);
    tap(1240, 40);
    frames(1);
    EXPECT_TRUE(hb::ads::shownAds().empty());
    EXPECT_TRUE(heardSignal(Signal::Rewarded));
    EXPECT_TRUE(heardSignal(Signal::Closed));
    EXPECT_EQ(under->pressCount(), 0);
}

TEST_F(AdsOnScreen, BannerTakesThePressesOnItOnly) {
    const int id = addAd(AdKind::Banner);
    sim.placeBanner(id, hb::ads::Anchor::Bottom, 0, 0, 320, 50);
    sim.setBannerVisible(id, true);
    frames(12);
    ASSERT_EQ(hb::ads::shownAds().size(), 1u);
    engine::Image shot = renderer.capture();
    ASSERT_FALSE(shot.rgba.empty());
    // 320 x 50 at the bottom's middle: 480..800 across, 670..720 down.
    const std::uint8_t* inside = shot.at(500, 700);
    EXPECT_GT(inside[2], 170);
    EXPECT_LT(inside[1], 90);
    EXPECT_GT(shot.at(470, 700)[1], 200) << "the button beside it";
    tap(640, 695);
    EXPECT_EQ(under->pressCount(), 0);
    EXPECT_TRUE(heardSignal(Signal::LeftApplication));
    tap(640, 600);
    EXPECT_EQ(under->pressCount(), 1);
}

}  // namespace
}  // namespace hb
