#include "engine/anim/AnimatorSystem.h"

#include "platform/Animation.h"
#include "platform/Animator.h"

namespace hb::engine {

void ensureAnimatorSystem() {
    if (World* w = World::currentOrNull(); w && !w->findSystem<AnimatorSystem>()) w->system<AnimatorSystem>();
}

void AnimatorSystem::afterRoutines() {
    World& world = World::current();
    const float dt = world.clock().deltaTime;
    const TypeInfo* animatorType = Registry::find(typeid(Animator));
    const TypeInfo* animationType = Registry::find(typeid(Animation));
    // Hooks run here may add components; only those present at the start take part (they
    // come after them in the list).
    const std::vector<Component*>& comps = world.components();
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i];
        // The type first: most components are neither, and need no look at their object.
        if (c->typeInfo() != animatorType && c->typeInfo() != animationType) continue;
        const auto& st = c->state();
        if (st.destroyed || !st.awoken || !c->isActiveAndEnabled()) continue;
        if (c->typeInfo() == animatorType) {
            auto* a = static_cast<Animator*>(c);
            world.guard(*c, "animator", [&] { a->advance(dt); });
            a->runIK();
        } else if (c->typeInfo() == animationType) {
            auto* a = static_cast<Animation*>(c);
            world.guard(*c, "animation", [&] { a->advance(dt); });
        }
    }
}

}  // namespace hb::engine
