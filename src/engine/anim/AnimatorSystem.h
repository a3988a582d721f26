#pragma once
// The animators' pass of the frame, after the routines and before the late frame hooks: every
// active Animator moves its state on and runs its IK hooks; every legacy Animation moves its
// clip on. Both kinds run in the order their components were made.
#include "engine/World.h"

namespace hb::engine {

class AnimatorSystem : public WorldSystem {
public:
    void afterRoutines() override;

private:
    // The animators and animations among the world's components, in their order: a scene
    // holds thousands of components and a few dozen of these, so the frame walks only these.
    std::vector<Component*> animated_;
    std::size_t seen_ = 0;  // components taken in so far
    std::uint64_t erasures_ = ~0ull;
};

// Makes the current world's pass, if there is a world and it has none yet. Animators and
// animations call it when they are made, which is while a scene is built, before the frame's
// passes run.
void ensureAnimatorSystem();

}  // namespace hb::engine
