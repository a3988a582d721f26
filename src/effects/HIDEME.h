#pragma once
// A panel that the scene can hide on request.
#include "platform/Component.h"

class HIDEME : public hb::Component {
public:
    void hideMe();

    static void describe(hb::Describer<HIDEME>& d);
};
