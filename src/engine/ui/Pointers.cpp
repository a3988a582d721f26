#include "engine/ui/Pointers.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/WidgetInput.h"
#include "platform/WorldResets.h"

namespace hb::engine::pointers {

namespace {

std::vector<Pointer>& all() {
    static std::vector<Pointer> list;
    return list;
}

Pointer* find(std::int64_t id) {
    for (auto& p : all())
        if (p.id == id && !p.released) return &p;
    return nullptr;
}

// The widget input of the running world looks at the pointers every frame once one was used.
void wakeInput() {
    if (World* w = World::currentOrNull()) w->system<WidgetInput>();
}

}  // namespace

void press(std::int64_t id, float u, float v) {
    wakeInput();
    Pointer* p = find(id);
    if (!p) {
        all().push_back({id, u, v, false, false, false});
        p = &all().back();
    }
    p->u = u;
    p->v = v;
    if (!p->down) p->pressed = true;
    p->down = true;
}

void move(std::int64_t id, float u, float v) {
    Pointer* p = find(id);
    if (!p) {
        // The mouse is known while it hovers; a finger only while it touches.
        if (id != kMouse) return;
        all().push_back({id, u, v, false, false, false});
        p = &all().back();
    }
    p->u = u;
    p->v = v;
}

void release(std::int64_t id, float u, float v) {
    Pointer* p = find(id);
    if (!p || !p->down) return;
    p->u = u;
    p->v = v;
    p->down = false;
    // The mouse stays (it still hovers); a finger that left the glass is gone after the look.
    p->released = true;
    if (id == kMouse) all().push_back({id, u, v, false, false, false});
}

void reset() { all().clear(); }
HB_WORLD_RESET("pointers", &reset);

std::vector<Pointer> take() {
    std::vector<Pointer> out = all();
    auto& list = all();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Pointer& p) { return p.released; }),
               list.end());
    for (auto& p : list) p.pressed = false;
    return out;
}

const std::vector<Pointer>& current() { return all(); }

}  // namespace hb::engine::pointers
