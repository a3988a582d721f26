#pragma once
// A screen that goes straight on to scene 1 (the splash screen) when it opens.
#include "platform/Component.h"

namespace hb {

class LoadNextLevel : public hb::Component {
public:
    void start() override;

    static void describe(hb::Describer<LoadNextLevel>& d);
};

}  // namespace hb
