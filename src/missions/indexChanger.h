#pragma once
// A point of a walkway: a passenger with the right tag that reaches it in order moves on to
// the next point; the last point of the boarding path sends it to its seat, and a counting
// point counts it as departed at its stop.
#include <string>

#include "platform/Component.h"

namespace hb {

class manController;

class indexChanger : public Component {
public:
    int index = 0;              // the point's place in its path
    std::string myTag;          // the passenger tag it reacts to
    bool thisIsDroper = false;  // counts passengers as departed
    Ref<manController> controller;  // the passenger seen last

    static void describe(Describer<indexChanger>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
