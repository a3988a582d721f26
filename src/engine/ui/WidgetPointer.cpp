/*
 * Turns one frame's pointer state into actions on controls. A press picks the control under the
 * pointer and remembers it with its rectangle; later frames act on that remembered control until
 * the release clears it.
 */
#include "engine/ui/WidgetPointer.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace hb::engine {

namespace {

// Share of the width, clamped: x = 150 on a rectangle from 100 to 300 gives 0.25. Zero width gives
// 0 instead of dividing.
float along(const Rect& r, float x) { return r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0; }

void closeListsExcept(const Dropdown* keep) {
    for (Dropdown* d : findObjectsOfType<Dropdown>())
        if (d != keep) d->expanded = false;
}

}  // namespace

void WidgetPointer::update(const std::vector<PlacedWidget>& widgets, float x, float y, bool wentDown, bool held,
                           bool wentUp) {
    if (wentDown) {
        const PointerHit hit = widgetAt(widgets, x, y);
        if (hit.placed && hit.placed->list) {
            Dropdown* list = hit.placed->list;
            pressed_.reset();
            list->select(hit.placed->option);
            return;
        }
        // The cast is null for other controls, which closes every list.
        closeListsExcept(dynamic_cast<Dropdown*>(hit.control));
        pressed_ = Ref<Selectable>(hit.control);
        if (hit.placed) pressedRect_ = hit.placed->rect;
        if (auto* list = dynamic_cast<Dropdown*>(hit.control)) {
            list->press();
            // Drop-downs act on the press, so nothing is left for the release.
            pressed_.reset();
        }
    }
    Selectable* s = pressed_.tryGet();
    if (!s) return;
    if (held || wentDown || wentUp) {  // where it was let go counts too
        if (auto* slider = dynamic_cast<Slider*>(s)) slider->slide(along(pressedRect_, x));
        if (auto* bar = dynamic_cast<Scrollbar*>(s)) bar->slide(along(pressedRect_, x));
    }
    if (wentUp) {
        pressed_.reset();
        if (auto* button = dynamic_cast<Button*>(s)) {
            const PointerHit hit = widgetAt(widgets, x, y);
            if (hit.control == button) button->press();
        }
    }
}

}  // namespace hb::engine
