/*
 * Sorts an object's components into typed slots in one pass, so that callers need no searches of
 * their own. Each component is reduced to a set of kind bits, remembered per type description, and
 * the bits decide which slots it may fill. Canvas groups are the exception: several are kept,
 * because their opacities multiply in `withGroups`.
 */
#include "engine/ui/WidgetParts.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Minimap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace hb::engine::ui {

namespace {

// One bit for each part a component can be (a Button is a Selectable too).
enum Kind : unsigned {
    // A new kind needs its bit here, a test in `kindsOf`, a slot in `WidgetParts` and a line in
    // `widgetPartsOf`.
    kRectTransform = 1u << 0,
    kCanvas = 1u << 1,
    kPagedView = 1u << 2,
    kImage = 1u << 3,
    kText = 1u << 4,
    kButton = 1u << 5,
    kSelectable = 1u << 6,
    kOutline = 1u << 7,
    kMinimap = 1u << 8,
    kMapItem = 1u << 9,
    kSlider = 1u << 10,
    kScrollbar = 1u << 11,
    kDropdown = 1u << 12,
    kCanvasGroup = 1u << 13,
};

// The tests are separate ifs and not a chain because one component can match several: a Button
// sets both its own bit and the Selectable one.
unsigned kindsOf(const Component* c) {
    unsigned k = 0;
    if (dynamic_cast<const hb::RectTransform*>(c)) k |= kRectTransform;
    if (dynamic_cast<const hb::Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<const hb::PagedScrollView*>(c)) k |= kPagedView;
    if (dynamic_cast<const hb::Image*>(c)) k |= kImage;
    if (dynamic_cast<const hb::Text*>(c)) k |= kText;
    if (dynamic_cast<const hb::Button*>(c)) k |= kButton;
    if (dynamic_cast<const hb::Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<const hb::Outline*>(c)) k |= kOutline;
    if (dynamic_cast<const hb::Minimap*>(c)) k |= kMinimap;
    if (dynamic_cast<const hb::MinimapItem*>(c)) k |= kMapItem;
    if (dynamic_cast<const hb::Slider*>(c)) k |= kSlider;
    if (dynamic_cast<const hb::Scrollbar*>(c)) k |= kScrollbar;
    if (dynamic_cast<const hb::Dropdown*>(c)) k |= kDropdown;
    if (dynamic_cast<const hb::CanvasGroup*>(c)) k |= kCanvasGroup;
    return k;
}

// A registered component's description stands for its exact type, so the kinds are kept per
// description; one made outside the registry is looked at each time.
unsigned cachedKindsOf(const Component* c) {
    const TypeInfo* type = c->typeInfo();
    if (!type) return kindsOf(c);
    // Shared by all calls and never emptied. The key is the description's address, so the cache
    // relies on one address standing for one type throughout. A lookup may insert, so calls must
    // not overlap on several threads.
    static std::unordered_map<const TypeInfo*, unsigned> known;
    // One lookup both finds and reserves the entry. A result of 0 is stored too, so types that are
    // no widget part are also tested only once.
    auto [it, added] = known.try_emplace(type, 0u);
    if (added) it->second = kindsOf(c);
    return it->second;
}

// The `static_cast` checks nothing at run time; it is valid only because the caller has tested the
// matching kind bit first.
template <class T>
void keepFirst(const T*& slot, const Component* c) {
    if (!slot) slot = static_cast<const T*>(c);
}

}  // namespace

WidgetParts widgetPartsOf(const GameObject& object) {
    WidgetParts p;
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        // Skipped before any slot is filled, so a later live component of the same kind can take
        // the place.
        if (c->state().destroyed) continue;
        const unsigned k = cachedKindsOf(c);
        if (!k) continue;
        if (k & kRectTransform) keepFirst(p.rectTransform, c);
        if (k & kCanvas) keepFirst(p.canvas, c);
        if (k & kPagedView) keepFirst(p.pagedView, c);
        if (k & kImage) keepFirst(p.image, c);
        if (k & kText) keepFirst(p.text, c);
        if (k & kButton) keepFirst(p.button, c);
        // Filled independently of the button slot: with a plain Selectable ahead of a Button,
        // `selectable` points to the first and `button` to the second.
        if (k & kSelectable) keepFirst(p.selectable, c);
        if (k & kOutline) keepFirst(p.outline, c);
        if (k & kMinimap) keepFirst(p.minimap, c);
        if (k & kMapItem) keepFirst(p.mapItem, c);
        if (k & kSlider) keepFirst(p.slider, c);
        if (k & kScrollbar) keepFirst(p.scrollbar, c);
        if (k & kDropdown) keepFirst(p.dropdown, c);
        if (k & kCanvasGroup) {
            // A fifth group is not stored; it only raises the flag, and `groupCount` stays at 4.
            if (p.groupCount < WidgetParts::kGroups) p.groups[p.groupCount++] = static_cast<const hb::CanvasGroup*>(c);
            else p.moreGroups = true;
        }
    }
    return p;
}

float withGroups(const GameObject& object, const WidgetParts& parts, float alpha) {
    // The array is incomplete in this case, so all groups are read from the object again. Groups
    // of 0.5 and 1.4 turn an alpha of 1 into 0.5, since 1.4 is clamped to 1.
    if (parts.moreGroups) {
        for (const auto* g : object.getComponents<hb::CanvasGroup>())
            if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        return alpha;
    }
    for (int i = 0; i < parts.groupCount; ++i)
        if (parts.groups[i]->enabled()) alpha *= std::clamp(parts.groups[i]->alpha, 0.0f, 1.0f);
    return alpha;
}

}  // namespace hb::engine::ui
