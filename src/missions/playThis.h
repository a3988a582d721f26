#pragma once
// Plays a named animator state on request (buttons, animation events).
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"

namespace hb {

class playThis : public Component {
public:
    std::string playMe;  // the state to play
    Ref<Animator> anim;

    void PlayMe();

    static void describe(Describer<playThis>& d);
};

}  // namespace hb
