#pragma once
// A simpler walkway point: moves a passenger with the right tag on to the next point.
#include <string>

#include "platform/Component.h"

namespace hb {

class dropIndexChanger : public Component {
public:
    int index = 0;
    std::string myTag;

    static void describe(Describer<dropIndexChanger>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
