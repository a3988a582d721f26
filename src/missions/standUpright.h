#pragma once
// A walker's figure stays upright: its object keeps the heading of the walker it belongs to but
// none of its pitch or roll, so a passenger stepping up into the coach, whose walk leans it
// toward the next point above it, is still seen standing straight.
#include "platform/Component.h"

namespace hb {

class standUpright : public Component {
public:
    static void describe(Describer<standUpright>& d);
    void lateUpdate() override;
};

}  // namespace hb
