#pragma once
// Rides with whichever vehicle is in use: becomes a child of it before its first frame.
#include "platform/Component.h"

namespace hb {

class iamchildof : public Component {
public:
    static void describe(Describer<iamchildof>&) {}
    void start() override;
};

}  // namespace hb
