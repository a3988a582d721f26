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
    const std::vector<Component*>& comps = world.components();
    if (erasures_ != world.componentErasures()) {
        animated_.clear();
        seen_ = 0;
        erasures_ = world.componentErasures();
    }
    for (; seen_ < comps.size(); ++seen_)
        if (comps[seen_]->typeInfo() == animatorType || comps[seen_]->typeInfo() == animationType)
            animated_.push_back(comps[seen_]);
    // Hooks run here may add components; only those present at the start take part (they
    // come after them in the list). Should one make the world drop components, the pass ends.
    const std::size_t n = animated_.size();
    for (std::size_t i = 0; i < n && erasures_ == world.componentErasures(); ++i) {
        Component* c = animated_[i];
        const auto& st = c->state();
        if (st.destroyed || !st.awoken || !c->isActiveAndEnabled()) continue;
        if (c->typeInfo() == animatorType) {
            auto* a = static_cast<Animator*>(c);
            world.guard(*c, "animator", [&] { a->advance(dt); });
            a->runIK();
        } else {
            auto* a = static_cast<Animation*>(c);
            world.guard(*c, "animation", [&] { a->advance(dt); });
        }
    }
}

}  // namespace hb::engine
