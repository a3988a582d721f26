#pragma once
// The kit's help box in the top-left corner; the key H hides and shows it.
#include "platform/Component.h"

class help : public hb::Component {
public:
    bool hide = false;

    void fixedUpdate() override;
    void onGUI() override;

    static void describe(hb::Describer<help>& d);
};
