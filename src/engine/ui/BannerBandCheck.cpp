// Automation: the bottom banner's band must stay clear.
//   expect bannerclear   no button a player can see, no part of the driving screen and no
//                        on-screen driving control lies in the band along the bottom edge where
//                        a bottom banner goes, nor under any banner or rectangle shown, and at
//                        most one bottom banner is on screen.
// The band spans the frame's width at the height of the tallest bottom banner shown, or of a
// standard banner (50 points) when none is, so the layout is checked before any ad arrives.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ui/DrivingControls.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/WidgetTree.h"
#include "platform/GameObject.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hb::engine {

namespace {

constexpr float kStandardBannerHeight = 50;
constexpr const char* kDriveCanvasTag = "driveCanvas";

bool isBottom(ads::Anchor a) {
    return a == ads::Anchor::Bottom || a == ads::Anchor::BottomLeft || a == ads::Anchor::BottomRight;
}

bool onDrivingScreen(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->tag == kDriveCanvasTag) return true;
    return false;
}

bool meets(const Rect& r, float bandTop) { return r.width > 0 && r.height > 0 && r.y + r.height > bandTop; }

bool overlaps(const Rect& a, const ads::ScreenRect& b) {
    return a.width > 0 && a.height > 0 && a.x < b.x + b.w && b.x < a.x + a.width && a.y < b.y + b.h &&
           b.y < a.y + a.height;
}

// A strip along an edge, not a medium rectangle in a corner.
constexpr int kStripHeight = 100;

CommandResult expectBannerClear(ScriptContext& ctx, const std::vector<std::string>&) {
    int fw = 0, fh = 0;
    WidgetInput::frameSize(fw, fh);
    float bandHeight = kStandardBannerHeight;
    int bottomBanners = 0;
    std::string which;
    std::vector<std::pair<std::string, ads::ScreenRect>> shown;
    for (const ads::OverlayView& v : ads::shownAds()) {
        if (v.kind != ads::OverlayKind::Banner) continue;
        const ads::ScreenRect r = ads::placeOnScreen(v, static_cast<float>(fw), static_cast<float>(fh));
        shown.emplace_back(fmt::format("{} \"{}\"", v.network, v.unit), r);
        if (!isBottom(v.anchor) || v.height > kStripHeight) continue;
        ++bottomBanners;
        which += fmt::format("{}{} \"{}\" {}x{}", which.empty() ? "" : ", ", v.network, v.unit, v.width, v.height);
        bandHeight = std::max(bandHeight, r.h);
    }
    if (bottomBanners > 1)
        return CommandResult::failed(fmt::format("{} bottom banners on screen at once: {}", bottomBanners, which));
    const float bandTop = static_cast<float>(fh) - bandHeight;
    for (const ui::PlacedWidget& w : ui::placeWidgets(ctx.world, fw, fh)) {
        if (w.alpha <= 0.01f) continue;
        const Rect r = ui::intersect(w.rect, w.clip);
        const bool button = w.object->getComponent<Button>() != nullptr;
        // Of the driving screen, what shows: pictures and labels, not the rectangles holding them.
        const bool drawn = w.object->getComponent<Image>() || w.object->getComponent<Text>();
        if (!button && !(drawn && onDrivingScreen(w.object))) continue;
        if (meets(r, bandTop))
            return CommandResult::failed(
                fmt::format("{} ({:.0f} {:.0f} {:.0f} {:.0f}) reaches into the banner band below y {:.0f}",
                            w.object->path(), r.x, r.y, r.width, r.height, bandTop));
        for (const auto& [name, ad] : shown)
            if (overlaps(r, ad))
                return CommandResult::failed(fmt::format("{} ({:.0f} {:.0f} {:.0f} {:.0f}) lies under the banner {}",
                                                         w.object->path(), r.x, r.y, r.width, r.height, name));
    }
    if (ui::DrivingControls::opacity() > 0) {
        const ui::DrivingLayout l = ui::DrivingLayout::of(fw, fh);
        const std::pair<const char*, Rect> controls[] = {
            {"throttle", l.throttle}, {"brake", l.brake}, {"handbrake", l.handbrake}, {"left", l.left},
            {"right", l.right},
            {"wheel", {l.wheelX - l.wheelRadius, l.wheelY - l.wheelRadius, 2 * l.wheelRadius, 2 * l.wheelRadius}}};
        for (const auto& [name, r] : controls) {
            if (meets(r, bandTop))
                return CommandResult::failed(
                    fmt::format("the driving control {} reaches into the banner band below y {:.0f}", name, bandTop));
            for (const auto& [ad, rect] : shown)
                if (overlaps(r, rect))
                    return CommandResult::failed(
                        fmt::format("the driving control {} lies under the banner {}", name, ad));
        }
    }
    return CommandResult::done();
}

[[maybe_unused]] const bool kBannerClear =
    registerScriptExpectation({"bannerclear", "expect bannerclear",
                               "nothing a player needs lies in or under the banner band", 0, expectBannerClear});

}  // namespace
}  // namespace hb::engine
