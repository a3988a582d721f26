/*
 * Flattens the canvas trees into one list ordered back to front, and finds what a pointer hits by
 * walking that list backwards. Outermost canvases are sorted, each gets its own scale and offset,
 * and place() descends through its objects handing down opacity and clip. Rows of open drop-downs
 * are gathered apart and appended after their canvas, which puts them over its other widgets but
 * under the next canvas.
 */
#include "engine/ui/WidgetLayout.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace hb::engine {

namespace {

struct View {
    float scale = 1, x0 = 0, y0 = 0;
    Rect toScreen(const Rect& r) const { return {x0 + r.x * scale, y0 + r.y * scale, r.width * scale, r.height * scale}; }
};

// A nested canvas is already reached through its parent's children; listing it as a root too would
// place it twice.
bool insideAnotherCanvas(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

// Rectangles that do not overlap give zero width or height, never a negative size.
Rect intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x), std::max(0.0f, std::min(a.yMax(), b.yMax()) - y)};
}

// Opacity and clip are passed by value, so what one child changes does not reach its siblings. An
// inactive object drops its whole subtree.
void place(GameObject& o, const View& view, float alpha, Rect clip, std::vector<PlacedWidget>& out,
           std::vector<PlacedWidget>& rows) {
    if (!o.activeInHierarchy()) return;
    for (auto* g : o.getComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    PlacedWidget w{&o, view.toScreen(canvasRect(o)), alpha, view.scale, clip};
    out.push_back(w);
    // Narrowed after the view itself was stored, so only its descendants are cut to its rectangle.
    if (auto* pages = o.getComponent<PagedScrollView>(); pages && pages->enabled()) clip = intersect(clip, w.rect);
    if (auto* list = o.getComponent<Dropdown>(); list && list->enabled() && list->expanded) {
        for (int i = 0; i < list->options.length(); ++i) {
            PlacedWidget row = w;
            // Row 0 starts at the drop-down's lower edge: at y 100 and height 40 the rows start at
            // 140, 180, 220.
            row.rect.y = w.rect.yMax() + static_cast<float>(i) * w.rect.height;
            row.list = list;
            row.option = i;
            row.clip = PlacedWidget{}.clip;  // an open list hangs out of any page
            rows.push_back(row);
        }
    }
    const std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) place(*child, view, alpha, clip, out, rows);
}

bool catchesPointer(const GameObject& o) {
    for (auto* i : o.getComponents<Image>())
        if (i->enabled()) return true;
    for (auto* t : o.getComponents<Text>())
        if (t->enabled()) return true;
    return o.getComponent<Selectable>() != nullptr;
}

}  // namespace

std::vector<PlacedWidget> layOutWidgets(float screenWidth, float screenHeight) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : findObjectsOfType<Canvas>())
        if (!insideAnotherCanvas(c->gameObject())) canvases.push_back(c);
    // A stable sort keeps canvases of equal sortingOrder in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<PlacedWidget> out;
    for (Canvas* c : canvases) {
        const Vec2 ref = c->referenceResolution;
        // Skipped because the scale divides by both sides.
        if (ref.x <= 0 || ref.y <= 0) continue;
        View view;
        // The smaller ratio makes the whole canvas fit: 800 by 600 on 1920 by 1080 gives min(2.4,
        // 1.8) = 1.8, a width of 1440 and a margin of 240 left and right.
        view.scale = std::min(screenWidth / ref.x, screenHeight / ref.y);
        view.x0 = (screenWidth - ref.x * view.scale) / 2;
        view.y0 = (screenHeight - ref.y * view.scale) / 2;
        std::vector<PlacedWidget> rows;
        place(c->gameObject(), view, 1, PlacedWidget{}.clip, out, rows);
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// The hit points into the caller's vector, so it is valid only while that vector lives unchanged.
// An unusable control still ends the search: control is nullptr but placed is set, unlike a miss,
// where both are nullptr.
PointerHit widgetAt(const std::vector<PlacedWidget>& widgets, float x, float y) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if (!it->rect.contains(x, y) || !it->clip.contains(x, y)) continue;
        if (it->list) return {it->list->isUsable() ? it->list : nullptr, &*it};
        if (!catchesPointer(*it->object)) continue;
        for (GameObject* o = it->object; o; o = o->parent())
            if (auto* s = o->getComponent<Selectable>()) return {s->isUsable() ? s : nullptr, &*it};
        return {nullptr, &*it};
    }
    return {};
}

}  // namespace hb::engine
