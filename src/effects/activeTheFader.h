#pragma once
// A trigger that switches a fade object on when an object with the given tag (a passenger)
// walks into it.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class manController;

class activeTheFader : public hb::Component {
public:
    hb::Ref<hb::GameObject> fader;
    std::string myTag;
    // The `manController` of the last passenger that came in; nothing reads it.
    hb::Ref<hb::manController> controller;

    void onTriggerEnter(hb::Collider& other) override;

    static void describe(hb::Describer<activeTheFader>& d);
};

}  // namespace hb
