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
    // Hooks run here may add components; only those present at the start take part.
    const std::vector<Component*> comps = world.components();
    for (Component* c : comps) {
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
