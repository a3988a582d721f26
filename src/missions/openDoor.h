#pragma once
// A door button: presses the door of the vehicle in use.
#include "platform/Component.h"

namespace hb {

class openDoor : public Component {
public:
    void open();

    static void describe(Describer<openDoor>& d);
};

}  // namespace hb
