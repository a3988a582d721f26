#include "engine/ui/WidgetTree.h"

#include <algorithm>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/MinimapPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"

namespace hb::engine::ui {

namespace {

// The kind of component a widget tree can start from (a key for World::componentsOfType).
struct WidgetRootKind {};
bool mayBeRoot(const Component* c) {
    return dynamic_cast<const Canvas*>(c) || dynamic_cast<const RectTransform*>(c);
}

bool hasCanvasAbove(const GameObject& o) {
    for (const GameObject* up = o.parent(); up; up = up->parent())
        if (up->getComponent<Canvas>()) return true;
    return false;
}

struct Walker {
    std::vector<PlacedWidget>& out;
    int fw, fh;
    CanvasFit fit;

    // `parent` in y-up canvas units. Children of a switched-on paged view show only inside the
    // view's own rectangle.
    void walk(GameObject& o, const Rect& parent, float alpha, const Rect& clip, bool markerAbove) {
        if (!o.activeInHierarchy()) return;
        const WidgetParts parts = widgetPartsOf(o);
        Rect own = parent;
        if (parts.rectTransform) {
            own = parts.rectTransform->rectIn({parent.width, parent.height});
            own.x += parent.x;
            own.y += parent.y;
        }
        alpha = withGroups(o, parts, alpha);
        const Rect pixels{own.x * fit.scale, (fit.height - own.y - own.height) * fit.scale,
                          own.width * fit.scale, own.height * fit.scale};
        const bool marker = markerAbove || parts.mapItem;
        const bool clips = parts.pagedView && parts.pagedView->enabled();
        out.push_back({&o, pixels, clip, alpha, fit.scale, true, parts, marker});
        const Rect childClip = clips ? intersect(pixels, clip) : clip;
        for (GameObject* child : o.children()) walk(*child, own, alpha, childClip, marker);
    }
};

}  // namespace

WidgetParts partsOf(const PlacedWidget& w) { return w.partsKnown ? w.parts : widgetPartsOf(*w.object); }

bool isMarker(const PlacedWidget& w) { return w.partsKnown ? w.mapMarker : isMapMarker(*w.object); }

Rect intersect(const Rect& r, const Rect& clip) {
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<PlacedWidget> placeWidgets(World& world, int frameWidth, int frameHeight) {
    struct Root {
        GameObject* object;
        int order;
        CanvasFit fit;
    };
    std::vector<Root> roots;
    // Only objects with a canvas or a RectTransform can be roots: the world keeps their list
    // between frames instead of every frame looking at every object of the scene.
    const GameObject* last = nullptr;
    for (Component* c : world.componentsOfType(typeid(WidgetRootKind), &mayBeRoot)) {
        GameObject* o = &c->gameObject();
        if (o == last) continue;  // an object's components stand together in the list
        last = o;
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (const auto* canvas = o->getComponent<Canvas>()) {
            if (hasCanvasAbove(*o)) continue;
            roots.push_back({o, canvas->sortingOrder,
                             fitCanvas(canvas->referenceResolution.x, canvas->referenceResolution.y,
                                       frameWidth, frameHeight)});
        } else if (!o->parent() && o->getComponent<RectTransform>()) {
            roots.push_back({o, 0, fitCanvas(1280, 720, frameWidth, frameHeight)});
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.order < b.order; });
    std::vector<PlacedWidget> out;
    const Rect frame{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    for (const Root& root : roots) {
        Walker w{out, frameWidth, frameHeight, root.fit};
        const Rect canvas{0, 0, root.fit.width, root.fit.height};
        // A canvas fills the frame; its own RectTransform, if any, does not move it.
        if (root.object->getComponent<Canvas>()) {
            const bool marker = isMapMarker(*root.object);
            const WidgetParts parts = widgetPartsOf(*root.object);
            const float alpha = withGroups(*root.object, parts, 1);
            out.push_back({root.object, frame, frame, alpha, root.fit.scale, true, parts, marker});
            for (GameObject* child : root.object->children()) w.walk(*child, canvas, alpha, frame, marker);
        } else {
            w.walk(*root.object, canvas, 1, frame, false);  // a root of this kind has no parent
        }
    }
    return out;
}

}  // namespace hb::engine::ui
