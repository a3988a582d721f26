#pragma once
// The components of one widget object that the layout, the painter and the cover test read,
// found in one pass over the object's components. Each is the first of its kind that is not
// destroyed, as getComponent<T> would give it; whether it is switched on is read where it is
// used. What kind a component is, is worked out once per component type and kept, so a frame
// of a few hundred widgets does not run a dozen dynamic_cast searches over each of them.
#include "platform/GameObject.h"

namespace hb {
class Button;
class Canvas;
class CanvasGroup;
class Dropdown;
class Image;
class Minimap;
class MinimapItem;
class Outline;
class PagedScrollView;
class RectTransform;
class Scrollbar;
class Selectable;
class Slider;
class Text;
}  // namespace hb

namespace hb::engine::ui {

struct WidgetParts {
    const hb::RectTransform* rectTransform = nullptr;
    const hb::Canvas* canvas = nullptr;
    const hb::PagedScrollView* pagedView = nullptr;
    const hb::Image* image = nullptr;
    const hb::Text* text = nullptr;
    const hb::Button* button = nullptr;
    const hb::Selectable* selectable = nullptr;
    const hb::Outline* outline = nullptr;
    const hb::Minimap* minimap = nullptr;
    const hb::MinimapItem* mapItem = nullptr;
    const hb::Slider* slider = nullptr;
    const hb::Scrollbar* scrollbar = nullptr;
    const hb::Dropdown* dropdown = nullptr;
    // The object's canvas groups in order (the first few; `moreGroups` when it has more).
    static constexpr int kGroups = 4;
    const hb::CanvasGroup* groups[kGroups] = {};
    int groupCount = 0;
    bool moreGroups = false;
};

// `alpha` times the object's switched-on canvas groups' alpha, each clamped to 0..1, in the
// order of the object's components.
float withGroups(const GameObject& object, const WidgetParts& parts, float alpha);

WidgetParts widgetPartsOf(const GameObject& object);

}  // namespace hb::engine::ui
