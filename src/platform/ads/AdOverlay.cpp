/*
 * Links the drawing to the ad simulator: shownAds() reads the overlays, placeOnScreen() turns a
 * view into a rectangle, and presses go back by ad id. Reads and presses use only a simulator that
 * already exists; with none they give an empty list, false or no effect.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/ads/AdSimulator.h"

namespace hb::ads {

std::vector<OverlayView> shownAds() {
    auto* s = engine::ads::existingSimulator();
    return s ? s->overlays() : std::vector<OverlayView>{};
}

// A negative width takes the whole screen width. A 320 by 50 view at Bottom on a 400 by 800 screen
// gets x (400 - 320) / 2 = 40 and y 800 - 50 = 750.
ScreenRect placeOnScreen(const OverlayView& v, float sw, float sh) {
    if (v.anchor == Anchor::FullScreen) return {0, 0, sw, sh};
    const float w = v.width < 0 ? sw : static_cast<float>(v.width);
    const float h = static_cast<float>(v.height);
    const float left = 0, centreX = (sw - w) / 2, right = sw - w;
    const float top = 0, centreY = (sh - h) / 2, bottom = sh - h;
    switch (v.anchor) {
        case Anchor::Top: return {centreX, top, w, h};
        case Anchor::Bottom: return {centreX, bottom, w, h};
        case Anchor::TopLeft: return {left, top, w, h};
        case Anchor::TopRight: return {right, top, w, h};
        case Anchor::BottomLeft: return {left, bottom, w, h};
        case Anchor::BottomRight: return {right, bottom, w, h};
        case Anchor::Center: return {centreX, centreY, w, h};
        case Anchor::Custom: return {v.x, v.y, w, h};
        case Anchor::FullScreen: break;
    }
    return {0, 0, sw, sh};
}

void pressClose(int id) {
    if (auto* s = engine::ads::existingSimulator()) s->close(id);
}

void pressAd(int id) {
    if (auto* s = engine::ads::existingSimulator()) s->click(id);
}

// Goes through simulator() rather than existingSimulator(), unlike the other calls here.
void setInteractive(bool on) {
    if (auto* s = engine::ads::simulator()) s->setInteractive(on);
}

bool interactive() {
    auto* s = engine::ads::existingSimulator();
    return s && s->interactive();
}

}  // namespace hb::ads
