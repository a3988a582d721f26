#pragma once
// Plays a named animator state on request (a button or an animation event).
#include <string>

#include "platform/Component.h"

namespace hb {

class Animator;

class playThis : public Component {
public:
    std::string playMe;  // the state's name
    Ref<Animator> anim;

    void PlayMe();

    static void describe(Describer<playThis>& d);
};

}  // namespace hb
