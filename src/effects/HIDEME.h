#pragma once
// A panel that the scene can hide on request.
#include "platform/Component.h"

namespace hb {

class HIDEME : public hb::Component {
public:
    void hideMe();

    static void describe(hb::Describer<HIDEME>& d);
};

}  // namespace hb
