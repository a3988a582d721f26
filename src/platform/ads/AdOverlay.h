#pragma once
// The ads on screen, as the drawing reads them. A shown banner (or medium rectangle) sits at
// its place on top of the game; an interstitial or video covers the whole screen with a close
// button, and a rewarded video counts down to its reward. Pressing close or the ad itself goes
// through pressClose() / pressAd(), so the networks send their events as a player would cause.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hb::ads {

enum class OverlayKind { Banner, Interstitial, RewardedVideo };
// Where a banner sits; Custom uses the view's x, y offset from the top-left corner.
enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom, FullScreen };

struct OverlayView {
    int id = 0;
    std::string network;  // "Google", "Facebook" or "Video"
    OverlayKind kind = OverlayKind::Banner;
    std::string unit;     // ad unit, placement or zone
    Anchor anchor = Anchor::Bottom;
    float x = 0, y = 0;              // Custom anchor only, in points
    int width = 320, height = 50;    // in points; width -1 spans the screen
    Color background{0.3f, 0.3f, 0.3f, 1};
    std::string title;               // the made-up advertiser's line
    float countdown = 0;             // rewarded: seconds left until the reward, else 0
    bool closeable = false;          // full-screen ads show a close button
    double openedAt = 0;             // unscaled time it went on screen
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Every ad on screen, in drawing order: banners first, full-screen ads last (on top).
std::vector<OverlayView> shownAds();
// Where the view goes on a screen of that size (points = pixels here).
ScreenRect placeOnScreen(const OverlayView& view, float screenWidth, float screenHeight);
// The player pressed the view's close button; full-screen ads only.
void pressClose(int id);
// The player pressed the ad: a click, and it leaves the game for the advertiser.
void pressAd(int id);
// With a player at the screen ads wait for the close button; without one (headless) a
// full-screen ad closes itself after two seconds of unscaled time. Off until the drawing that
// shows the ads and their close buttons switches it on.
void setInteractive(bool on);
bool interactive();

}  // namespace hb::ads
