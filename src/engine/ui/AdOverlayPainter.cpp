/*
 * Paints the ads listed by hb::ads::shownAds() onto an ImGui draw list and routes the player's
 * presses to them. Painting and hit testing both take their rectangles from placeAd, so what is
 * seen and what can be pressed agree as long as both get the same frame size. AdPresses::filter
 * remembers a press in held_ from going down to coming up, then reports a click to hb::ads;
 * pointers the ads do not claim are returned for the widgets.
 */
#include "engine/ui/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "engine/render/Renderer.h"
#include "engine/ui/CanvasLayout.h"

namespace hb::engine::ui {

namespace {

using hb::ads::OverlayKind;
using hb::ads::OverlayView;

const Color kBackdrop{0.03f, 0.03f, 0.05f, 0.9f};
const Color kCloseFill{0.08f, 0.08f, 0.1f, 0.95f};
const Color kWhite{1, 1, 1, 1};
const Color kBadge{1.0f, 0.8f, 0.15f, 1};
const Color kTrack{1, 1, 1, 0.25f};

ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
ImVec2 hi(const Rect& r) { return {r.xMax(), r.yMax()}; }

// The result points into shown, so it is good only while that vector lives unchanged; null means
// the ad has gone.
const OverlayView* findShown(const std::vector<OverlayView>& shown, int id) {
    for (const auto& v : shown)
        if (v.id == id) return &v;
    return nullptr;
}

bool fullScreen(const OverlayView& v) { return v.kind != OverlayKind::Banner; }

// The "Ad · Google" badge in the card's top-left corner.
void paintBadge(ImDrawList& list, const Fonts& fonts, const Rect& card, const std::string& network, float s) {
    const Rect tag{card.x + 12 * s, card.y + 12 * s, 150 * s, 28 * s};
    list.AddRectFilled(lo(tag), hi(tag), packColor(kBadge), 6 * s);
    drawText(list, fonts, tag, "Ad \u00b7 " + network, 18 * s, Color{0.1f, 0.1f, 0.1f, 1}, TextAlignment::MiddleCenter,
             false);
}

void paintClose(ImDrawList& list, const Rect& r, float s) {
    const ImVec2 c{r.x + r.width / 2, r.y + r.height / 2};
    list.AddCircleFilled(c, r.width / 2, packColor(kCloseFill), 32);
    list.AddCircle(c, r.width / 2, packColor(kWhite), 32, 2 * s);
    const float d = r.width * 0.22f;
    list.AddLine({c.x - d, c.y - d}, {c.x + d, c.y + d}, packColor(kWhite), 4 * s);
    list.AddLine({c.x - d, c.y + d}, {c.x + d, c.y - d}, packColor(kWhite), 4 * s);
}

void paintFullScreen(ImDrawList& list, const Fonts& fonts, const OverlayView& v, const AdPlacement& p) {
    const float s = p.scale;
    list.AddRectFilled(lo(p.area), hi(p.area), packColor(kBackdrop));
    const Rect& card = p.card;
    list.AddRectFilled(lo(card), hi(card), packColor(v.background), 16 * s);
    paintBadge(list, fonts, card, v.network, s);
    const Rect titleBox{card.x + 24 * s, card.y + card.height * 0.2f, card.width - 48 * s, card.height * 0.4f};
    drawText(list, fonts, titleBox, v.title, 48 * s, kWhite, TextAlignment::MiddleCenter);
    if (v.kind == OverlayKind::RewardedVideo) {
        const bool earned = v.countdown <= 0;
        // Rounded up, so 0.2 s left still reads 1 s and zero is not shown before the reward is
        // earned.
        const std::string line =
            earned ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(v.countdown))) + " s";
        const Rect lineBox{card.x, card.y + card.height * 0.64f, card.width, 40 * s};
        drawText(list, fonts, lineBox, line, 28 * s, kWhite, TextAlignment::MiddleCenter, false);
        // How much of the video has played, along the card's foot.
        const Rect track{card.x + 40 * s, card.yMax() - 40 * s, card.width - 80 * s, 10 * s};
        list.AddRectFilled(lo(track), hi(track), packColor(kTrack), 5 * s);
        World* world = World::currentOrNull();
        const float watched = world ? static_cast<float>(world->clock().unscaledTime - v.openedAt) : 0.0f;
        const float left = std::max(v.countdown, 0.0f);
        // The video's length is taken as time watched plus time left: 10 s watched with 20 s left
        // fills a third of the track. When both are zero the bar is full, which also avoids
        // dividing by zero.
        const float played = watched + left > 0 ? std::clamp(watched / (watched + left), 0.0f, 1.0f) : 1.0f;
        const Rect done{track.x, track.y, track.width * played, track.height};
        if (done.width > 0) list.AddRectFilled(lo(done), hi(done), packColor(kWhite), 5 * s);
        if (!earned) {
            // Where the close button will be: the seconds still to watch.
            const float r = 24 * s;
            // Same centre and radius as the close box in placeAd: 64 - 24 = 40 points in from the
            // right, 16 + 24 = 40 down. Change them together, or the X will jump away from where
            // the number stood.
            const ImVec2 c{p.area.xMax() - 40 * s, p.area.y + 40 * s};
            list.AddCircle(c, r, packColor(kWhite), 32, 2 * s);
            drawText(list, fonts, {c.x - r, c.y - r, 2 * r, 2 * r},
                     std::to_string(static_cast<int>(std::ceil(v.countdown))), 22 * s, kWhite,
                     TextAlignment::MiddleCenter, false);
        }
    }
    // placeAd leaves this rectangle empty while the button is not due, so showsClose need not be
    // asked again.
    if (p.close.width > 0) paintClose(list, p.close, s);
}

void paintBanner(ImDrawList& list, const Fonts& fonts, const OverlayView& v, const AdPlacement& p) {
    const float s = p.scale;
    const Rect& r = p.area;
    list.AddRectFilled(lo(r), hi(r), packColor(v.background));
    list.AddRect(lo(r), hi(r), packColor(Color{1, 1, 1, 0.35f}), 0, 0, 1);
    // A 50-point banner gets 18-point text; at 100 points the 36 it works out to is capped at 30.
    const float size = std::clamp(r.height * 0.36f, 12 * s, 30 * s);
    // The 28-point inset on both sides keeps the title clear of the badge, which ends 26 points
    // in.
    drawText(list, fonts, {r.x + 28 * s, r.y, r.width - 56 * s, r.height}, v.title, size, kWhite,
             TextAlignment::MiddleCenter);
    const Rect tag{r.x + 2 * s, r.y + 2 * s, 24 * s, 14 * s};
    list.AddRectFilled(lo(tag), hi(tag), packColor(kBadge), 2 * s);
    drawText(list, fonts, tag, "Ad", 11 * s, Color{0.1f, 0.1f, 0.1f, 1}, TextAlignment::MiddleCenter, false);
}

}  // namespace

bool showsClose(const OverlayView& v) {
    if (!fullScreen(v) || !v.closeable) return false;
    return v.kind != OverlayKind::RewardedVideo || v.countdown <= 0;
}

AdPlacement placeAd(const OverlayView& v, int frameWidth, int frameHeight) {
    const float s = fitCanvas(1280, 720, frameWidth, frameHeight).scale;
    const float fw = static_cast<float>(frameWidth), fh = static_cast<float>(frameHeight);
    AdPlacement p;
    p.scale = s;
    // placeOnScreen works in points, so the frame is divided by the scale going in and the result
    // multiplied back to frame pixels.
    const hb::ads::ScreenRect at = hb::ads::placeOnScreen(v, fw / s, fh / s);
    p.area = {at.x * s, at.y * s, at.w * s, at.h * s};
    p.card = p.area;
    if (!fullScreen(v)) return p;
    // At scale 1 in a 1280x720 frame the limits win over the 70 percent: 760x420, centred at 260,
    // 150. Smaller frames at the same scale shrink the card instead.
    const float w = std::min(fw * 0.7f, 760 * s), h = std::min(fh * 0.7f, 420 * s);
    p.card = {p.area.x + (fw - w) / 2, p.area.y + (fh - h) / 2, w, h};
    if (showsClose(v)) p.close = {p.area.xMax() - 64 * s, p.area.y + 16 * s, 48 * s, 48 * s};
    return p;
}

void paintAds(ImDrawList& list, const Fonts& fonts, int frameWidth, int frameHeight) {
    World* world = World::currentOrNull();
    if (!world) return;
    const std::vector<OverlayView> shown = hb::ads::shownAds();
    if (world->system<Renderer>().mode() == Renderer::Mode::Window) {
        auto& presses = world->system<AdPresses>();
        if (!presses.toldInteractive) {
            hb::ads::setInteractive(true);
            presses.toldInteractive = true;
        }
    }
    for (const OverlayView& v : shown) {
        const AdPlacement p = placeAd(v, frameWidth, frameHeight);
        if (fullScreen(v))
            paintFullScreen(list, fonts, v, p);
        else
            paintBanner(list, fonts, v, p);
    }
}

std::vector<pointers::Pointer> AdPresses::filter(std::vector<pointers::Pointer> list, int fw, int fh) {
    const std::vector<OverlayView> shown = hb::ads::shownAds();
    // With no ad left, held_ must also be empty before skipping the work: a pointer that went down
    // on an ad since closed stays withheld until it comes up.
    if (shown.empty() && held_.empty()) return list;
    const bool covered = std::any_of(shown.begin(), shown.end(), fullScreen);
    std::vector<pointers::Pointer> rest;
    for (const auto& ptr : list) {
        const float x = ptr.u * static_cast<float>(fw), y = ptr.v * static_cast<float>(fh);
        bool taken = held_.count(ptr.id) != 0;
        if (ptr.pressed && !taken) {
            // The topmost ad under the pointer takes it; full-screen ads are drawn last.
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
                const AdPlacement p = placeAd(*it, fw, fh);
                if (!p.area.contains(x, y)) continue;
                // On the backdrop both flags are false; the pointer is still held, so its release
                // presses nothing and does not reach the widgets.
                held_[ptr.id] = {it->id, p.close.contains(x, y), !p.close.contains(x, y) && p.card.contains(x, y)};
                taken = true;
                break;
            }
        }
        if (ptr.released) {
            auto h = held_.find(ptr.id);
            if (h != held_.end()) {
                const Hold hold = h->second;
                held_.erase(h);
                // The ad may have gone between press and release; then the release is swallowed
                // without a click.
                if (const OverlayView* v = findShown(shown, hold.ad)) {
                    // Placed afresh for the release, while the part pressed was fixed on the way
                    // down: a press made before the X appeared does not close the ad by coming up
                    // on it.
                    const AdPlacement p = placeAd(*v, fw, fh);
                    // A press counts where it came up on the part it went down on, as a click.
                    if (hold.onClose && p.close.contains(x, y))
                        hb::ads::pressClose(hold.ad);
                    else if (hold.onBody && p.card.contains(x, y))
                        hb::ads::pressAd(hold.ad);
                }
            }
        }
        // taken was read before the hold was erased, so the releasing pointer is withheld too.
        // Under a full-screen ad even pointers that no ad holds are dropped.
        if (!taken && !covered) rest.push_back(ptr);
    }
    // Pointers that vanished without coming up (focus lost) let go of the ads.
    for (auto it = held_.begin(); it != held_.end();) {
        // Checked against the current pointers rather than list, since a vanished pointer has no
        // entry that could report its release.
        bool alive = false;
        for (const auto& p : pointers::current()) alive = alive || (p.id == it->first && p.down);
        it = alive ? std::next(it) : held_.erase(it);
    }
    return rest;
}

}  // namespace hb::engine::ui
