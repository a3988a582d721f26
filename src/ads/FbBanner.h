#pragma once
// A marker the scenes put where the Facebook banner belongs; it carries nothing and does nothing.
#include "platform/Component.h"

namespace hb {

class FbBanner : public Component {
public:
    static void describe(Describer<FbBanner>&) {}
};

}  // namespace hb
