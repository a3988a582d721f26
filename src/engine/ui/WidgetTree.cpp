#include "engine/ui/WidgetTree.h"

#include <algorithm>

#include "engine/ui/CanvasLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"

namespace hb::engine::ui {

namespace {

bool hasCanvasAbove(const GameObject& o) {
    for (const GameObject* up = o.parent(); up; up = up->parent())
        if (up->getComponent<Canvas>()) return true;
    return false;
}

// Children of these objects show only inside the object's own rectangle.
bool clipsChildren(const GameObject& o) {
    const auto* view = o.getComponent<PagedScrollView>();
    return view && view->enabled();
}

struct Walker {
    std::vector<PlacedWidget>& out;
    int fw, fh;
    CanvasFit fit;

    // `parent` in y-up canvas units.
    void walk(GameObject& o, const Rect& parent, float alpha, const Rect& clip) {
        if (!o.activeInHierarchy()) return;
        Rect own = parent;
        if (const auto* rt = o.getComponent<RectTransform>()) {
            own = rt->rectIn({parent.width, parent.height});
            own.x += parent.x;
            own.y += parent.y;
        }
        for (const auto* g : o.getComponents<CanvasGroup>())
            if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        const Rect pixels{own.x * fit.scale, (fit.height - own.y - own.height) * fit.scale,
                          own.width * fit.scale, own.height * fit.scale};
        out.push_back({&o, pixels, clip, alpha, fit.scale});
        const Rect childClip = clipsChildren(o) ? intersect(pixels, clip) : clip;
        for (GameObject* child : o.children()) walk(*child, own, alpha, childClip);
    }
};

}  // namespace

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
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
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
            float alpha = 1;
            for (const auto* g : root.object->getComponents<CanvasGroup>())
                if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            out.push_back({root.object, frame, frame, alpha, root.fit.scale});
            for (GameObject* child : root.object->children()) w.walk(*child, canvas, alpha, frame);
        } else {
            w.walk(*root.object, canvas, 1, frame);
        }
    }
    return out;
}

}  // namespace hb::engine::ui
