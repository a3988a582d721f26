#pragma once
// Shows the coins earned in this scene (the item store's score) on a label, every frame.
#include "platform/Component.h"

namespace hb {

class Text;

class scoretext : public Component {
public:
    Ref<Text> ScoreText;

    void update() override;

    static void describe(Describer<scoretext>& d);

private:
    bool warned_ = false;
};

}  // namespace hb
