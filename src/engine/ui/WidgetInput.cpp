/*
 * Takes the frame's pointer events and hands each press to the first layer that wants it: ads,
 * open drop-down lists, widgets, then the driving controls and last the soldier's touch area. A
 * press on a widget is stored in held_ under the pointer's id, later frames drag the held widget,
 * and the release looks the hold up again to decide whether it counts as a press or a row pick.
 * Holds whose pointer or object is gone are swept at the end of the frame. The reachability query
 * at the bottom runs the same hit test, so its answer agrees with what a real press would find.
 */
#include "engine/ui/WidgetInput.h"

#include "engine/render/Renderer.h"
#include "engine/ui/AdOverlayPainter.h"
#include "engine/ui/Pointers.h"
#include "platform/GameObject.h"
#include "engine/ui/WidgetGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ads/AdOverlay.h"

namespace hb::engine {

namespace {

constexpr float kFadedOut = 0.001f;

// Pictures and labels catch pointers, like widgets drawn without a picture of their own.
bool catchesPointer(const GameObject& o) {
    if (const auto* image = o.getComponent<hb::Image>(); image && image->enabled()) return true;
    if (const auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty()) return true;
    if (const auto* s = o.getComponent<Selectable>(); s && s->enabled()) return true;
    return false;
}

// The nearest enabled control decides alone: if it is not usable the result is nullptr, and an
// outer control is not tried. Disabled ones are passed over on the way up.
Selectable* usableAbove(GameObject& o) {
    for (GameObject* up = &o; up; up = up->parent())
        if (auto* s = up->getComponent<Selectable>(); s && s->enabled())
            return s->isUsable() ? s : nullptr;
    return nullptr;
}

}  // namespace

WidgetInput::WidgetInput() = default;
WidgetInput::~WidgetInput() = default;

// Without a world the size falls back to 1280 by 720, so callers get a size they can divide by or
// scale with.
void WidgetInput::frameSize(int& width, int& height) {
    width = 1280;
    height = 720;
    if (World* w = World::currentOrNull()) {
        auto& r = w->system<Renderer>();
        width = r.width();
        height = r.height();
    }
}

GameObject* WidgetInput::widgetAt(const std::vector<ui::PlacedWidget>& placed, float x, float y, bool* caught) {
    if (caught) *caught = false;
    // Walks from the end of the list because later entries lie on top; the first one that catches
    // the pointer ends the search.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->alpha <= kFadedOut || !it->rect.contains(x, y) || !it->clip.contains(x, y)) continue;
        if (!catchesPointer(*it->object)) continue;
        // Set before the control is looked up, so a plain panel reports a catch together with a
        // nullptr result and the caller keeps the press from the controls below.
        if (caught) *caught = true;
        Selectable* s = usableAbove(*it->object);
        return s ? &s->gameObject() : nullptr;
    }
    return nullptr;
}

bool WidgetInput::isHeld(const GameObject& object) const {
    for (auto& [id, hold] : held_)
        if (hold.object.tryGet() == &object) return true;
    return false;
}

namespace {

const ui::PlacedWidget* placedOf(const std::vector<ui::PlacedWidget>& placed, const GameObject* o) {
    for (const auto& w : placed)
        if (w.object == o) return &w;
    return nullptr;
}

// Moves a held slider or scroll bar to the pointer.
void drag(GameObject& target, const ui::PlacedWidget& w, float x, float y) {
    if (auto* slider = target.getComponent<Slider>(); slider && slider->enabled())
        slider->slide(ui::sliderValueAt(w.rect, x, y));
    if (auto* bar = target.getComponent<Scrollbar>(); bar && bar->enabled())
        bar->slide(ui::scrollValueAt(w.rect, bar->size, x, y));
}

}  // namespace

void WidgetInput::afterLateUpdate() {
    auto list = pointers::take();
    int fw = 0, fh = 0;
    frameSize(fw, fh);
    World& world = World::current();
    // Presses on the ads shown over the screen go to the ads, not to the widgets under them.
    list = world.system<ui::AdPresses>().filter(std::move(list), fw, fh);
    std::vector<ui::PlacedWidget> placed;
    bool placedReady = false;
    // Placement is done on first use and reused until a release clears placedReady, so a frame
    // without presses or holds places nothing. References and pointers into the list go stale once
    // it is placed again.
    auto layout = [&]() -> const std::vector<ui::PlacedWidget>& {
        if (!placedReady) placed = ui::placeWidgets(world, fw, fh);
        placedReady = true;
        return placed;
    };
    // Pointers carry fractions of the frame: u 0.5 on a frame 1280 wide becomes pixel 640.
    auto px = [&](const pointers::Pointer& p) { return p.u * static_cast<float>(fw); };
    auto py = [&](const pointers::Pointer& p) { return p.v * static_cast<float>(fh); };

    for (const auto& p : list) {
        const float x = px(p), y = py(p);
        // Open lists must be asked first, as their rows are worked out from the drop-down's
        // rectangle and widgetAt would find whatever lies beneath them. A true result means the
        // press is used up, even if it only closed a list.
        if (p.pressed && !pressOpenLists(layout(), p.id, x, y, static_cast<float>(fh))) {
            bool caught = false;
            if (GameObject* target = widgetAt(layout(), x, y, &caught)) {
                held_[p.id] = {Ref<GameObject>(target), -1};
                // A press on the track moves the handle there at once, without waiting for the
                // first movement.
                if (const auto* w = placedOf(layout(), target)) drag(*target, *w, x, y);
            } else if (!caught) {
                if (!driving_.press(p.id, x, y, fw, fh)) soldier_.press(p.id, x, y, fw, fh);
            }
        }
        if (p.down && !p.pressed) {
            driving_.move(p.id, x, y, fw, fh);
            soldier_.move(p.id, x, y, fw, fh);
        }
        if (p.released) {
            driving_.release(p.id);
            soldier_.release(p.id);
        }
        // Looked up after the press step, so a pointer that goes down and up in the same frame
        // finds the hold just made and still counts as a tap.
        auto it = held_.find(p.id);
        if (it == held_.end()) continue;
        GameObject* target = it->second.object.tryGet();
        // The held object is gone; the entry stays in the map until the sweep below removes it.
        if (!target) continue;
        if (p.down && !p.pressed) {
            if (const auto* w = placedOf(layout(), target)) drag(*target, *w, x, y);
        }
        if (!p.released) continue;
        // Copied out first, because erasing the entry invalidates the iterator. The hold is
        // dropped before any press handler runs.
        const int row = it->second.row;
        held_.erase(it);
        if (row >= 0) {
            // A pick from an open list, when the finger left it on the same row.
            auto* dd = target->getComponent<Dropdown>();
            const auto* w = placedOf(layout(), target);
            // The list may have been closed since the press, so the row is only picked while it is
            // still expanded. The rows are worked out anew from the current placement.
            if (dd && w && dd->expanded) {
                const int count = dd->options.length();
                const Rect rows = ui::dropdownList(w->rect, count, static_cast<float>(fh));
                if (ui::dropdownRow(rows, count, row).contains(x, y)) dd->select(row);
            }
        } else if (widgetAt(layout(), x, y) == target) {  // slid off: no press
            if (auto* button = target->getComponent<Button>()) button->press();
            if (auto* dd = target->getComponent<Dropdown>()) dd->press();
        }
        placedReady = false;  // the press may have changed the screen
    }
    // Pointers that vanished without coming up (focus lost) let go of what they held.
    for (auto it = held_.begin(); it != held_.end();) {
        bool alive = false;
        for (const auto& p : pointers::current()) alive = alive || (p.id == it->first && p.down);
        it = alive && it->second.object.tryGet() ? std::next(it) : held_.erase(it);
    }
    driving_.releaseUnless([](std::int64_t id) {
        for (const auto& p : pointers::current())
            if (p.id == id && p.down) return true;
        return false;
    });
    soldier_.releaseUnless([](std::int64_t id) {
        for (const auto& p : pointers::current())
            if (p.id == id && p.down) return true;
        return false;
    });
    // Unscaled time keeps the driving controls' timing independent of the game's time scale.
    driving_.update(world.clock().unscaledDeltaTime);
    soldier_.update();
}

// An open drop-down list lies over everything: a press on one of its rows holds that row, a
// press anywhere else closes the lists and does nothing more (except on the drop-down itself,
// whose own press closes it).
bool WidgetInput::pressOpenLists(const std::vector<ui::PlacedWidget>& placed, std::int64_t id, float x, float y,
                                 float frameHeight) {
    bool anyOpen = false;
    // The topmost open list is tried first, and its rows before the drop-down's own rectangle.
    // With rows 40 high starting at y 140, a press at y 190 holds row 1.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        auto* dd = it->object->getComponent<Dropdown>();
        if (!dd || !dd->expanded || !dd->isUsable()) continue;
        anyOpen = true;
        const int count = dd->options.length();
        const Rect rows = ui::dropdownList(it->rect, count, frameHeight);
        if (rows.contains(x, y)) {
            for (int i = 0; i < count; ++i)
                if (ui::dropdownRow(rows, count, i).contains(x, y)) held_[id] = {Ref<GameObject>(it->object), i};
            return true;
        }
        // Leaves the list expanded and lets the press go on to the ordinary widget path, where the
        // release calls the drop-down's press().
        if (it->rect.contains(x, y)) return false;
    }
    if (!anyOpen) return false;
    for (const auto& w : placed)
        if (auto* dd = w.object->getComponent<Dropdown>()) dd->expanded = false;
    return true;
}

}  // namespace hb::engine

namespace hb {

// Places every widget anew on each call, then tests one point, the middle of the part its clip
// leaves visible. A widget from x 100 to 300 clipped at 200 is tested at x 150. An ad or another
// control over that point makes it unreachable, even if its edges show.
bool Selectable::isReachable() const {
    if (!isUsable()) return false;
    engine::World* world = engine::World::currentOrNull();
    if (!world) return false;
    int fw = 0, fh = 0;
    engine::WidgetInput::frameSize(fw, fh);
    const auto placed = engine::ui::placeWidgets(*world, fw, fh);
    for (const auto& w : placed) {
        if (w.object != &gameObject()) continue;
        const Rect shown = engine::ui::intersect(w.rect, w.clip);
        if (shown.width <= 0 || shown.height <= 0) return false;
        const float x = shown.x + shown.width / 2, y = shown.y + shown.height / 2;
        for (const auto& ad : ads::shownAds())
            if (engine::ui::placeAd(ad, fw, fh).area.contains(x, y)) return false;
        return engine::WidgetInput::widgetAt(placed, x, y) == &gameObject();
    }
    return false;  // not on any canvas: nothing to press
}

}  // namespace hb
