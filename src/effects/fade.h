#pragma once
// An effect object that the scene can switch off when its effect is over.
#include "platform/Component.h"

namespace hb {

class fade : public hb::Component {
public:
    void fadeOut();

    static void describe(hb::Describer<fade>& d);
};

}  // namespace hb
