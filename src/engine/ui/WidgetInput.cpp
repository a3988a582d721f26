#include "engine/ui/WidgetInput.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Pointers.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hb::engine {

namespace {

constexpr float kFadedOut = 0.001f;

// Pictures and labels catch pointers, like buttons drawn without a picture of their own.
bool catchesPointer(const GameObject& o) {
    if (const auto* image = o.getComponent<hb::Image>(); image && image->enabled()) return true;
    if (const auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty()) return true;
    if (const auto* button = o.getComponent<Button>(); button && button->enabled()) return true;
    return false;
}

Selectable* usableAbove(GameObject& o) {
    for (GameObject* up = &o; up; up = up->parent())
        if (auto* s = up->getComponent<Selectable>(); s && s->enabled())
            return s->isUsable() ? s : nullptr;
    return nullptr;
}

}  // namespace

WidgetInput::WidgetInput() = default;
WidgetInput::~WidgetInput() = default;

void WidgetInput::frameSize(int& width, int& height) {
    width = 1280;
    height = 720;
    if (World* w = World::currentOrNull()) {
        auto& r = w->system<Renderer>();
        width = r.width();
        height = r.height();
    }
}

GameObject* WidgetInput::widgetAt(const std::vector<ui::PlacedWidget>& placed, float x, float y) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->alpha <= kFadedOut || !it->rect.contains(x, y) || !it->clip.contains(x, y)) continue;
        if (!catchesPointer(*it->object)) continue;
        Selectable* s = usableAbove(*it->object);
        return s ? &s->gameObject() : nullptr;
    }
    return nullptr;
}

bool WidgetInput::isHeld(const GameObject& object) const {
    for (auto& [id, ref] : held_)
        if (ref.tryGet() == &object) return true;
    return false;
}

void WidgetInput::afterLateUpdate() {
    auto list = pointers::take();
    if (list.empty() && held_.empty()) return;
    int fw = 0, fh = 0;
    frameSize(fw, fh);
    World& world = World::current();
    std::vector<ui::PlacedWidget> placed;
    bool placedReady = false;
    auto at = [&](const pointers::Pointer& p) {
        if (!placedReady) placed = ui::placeWidgets(world, fw, fh);
        placedReady = true;
        return widgetAt(placed, p.u * static_cast<float>(fw), p.v * static_cast<float>(fh));
    };
    for (const auto& p : list) {
        if (p.pressed) {
            if (GameObject* target = at(p)) held_[p.id] = Ref<GameObject>(target);
        }
        if (p.released) {
            auto it = held_.find(p.id);
            if (it == held_.end()) continue;
            GameObject* target = it->second.tryGet();
            held_.erase(it);
            if (!target || at(p) != target) continue;  // slid off: no press
            if (auto* button = target->getComponent<Button>()) button->press();
            placedReady = false;  // the press may have changed the screen
        }
    }
    // Pointers that vanished without coming up (focus lost) let go of what they held.
    for (auto it = held_.begin(); it != held_.end();) {
        bool alive = false;
        for (const auto& p : pointers::current()) alive = alive || (p.id == it->first && p.down);
        it = alive && it->second.tryGet() ? std::next(it) : held_.erase(it);
    }
}

}  // namespace hb::engine
