#pragma once
// A second screen that goes straight on to scene 1 when it opens.
#include "platform/Component.h"

namespace hb {

class SceenChange : public hb::Component {
public:
    void start() override;

    static void describe(hb::Describer<SceenChange>& d);
};

}  // namespace hb
