#pragma once
// A counting volume: a passenger with the right tag walking in counts as departed at its stop
// (without asking the stop to close its door).
#include <string>

#include "platform/Component.h"

namespace hb {

class droped : public Component {
public:
    std::string myTag;

    static void describe(Describer<droped>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
