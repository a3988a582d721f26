#pragma once
// The state a skinned figure of the template levels shows (idle, walk, run, aim, fire, crouch,
// fall): its model plays the clip named like the state of the Animator on its object. The
// soldier's, the enemies' and the hostage's own components pick the state each frame from what
// they are doing; a state already showing goes on playing rather than starting over. The
// animator plays walk and run at the pace the figure covers the ground and shows idle while it
// barely moves, so these components only say what the figure does, never how fast it plays.
#include "platform/Animator.h"
#include "platform/Component.h"

namespace hb {

// The figure's animator, or nullptr for one drawn without (a plain shape).
inline Animator* figureAnimator(const Component& owner) { return owner.getComponent<Animator>(); }

inline void showFigureState(const Component& owner, const char* state) {
    Animator* a = figureAnimator(owner);
    if (a && a->currentState() != state) a->play(state);
}

}  // namespace hb
