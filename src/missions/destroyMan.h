#pragma once
// A removal volume: passengers with the right tag that walk in are removed from the scene.
#include <string>

#include "platform/Component.h"

namespace hb {

class destroyMan : public Component {
public:
    std::string myTag;

    static void describe(Describer<destroyMan>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
