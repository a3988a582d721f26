#pragma once
// Shows the ads test panel for testers: when the saved key "AdsTestPanel" is 1 the panel is
// switched on as the menu starts. Players never set the key, so the panel stays hidden.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class AdsTestPanelSwitch : public Component {
public:
    // The panel lives switched off in the scene; this sits on an object that is on.
    Ref<GameObject> panel;

    static constexpr const char* kKey = "AdsTestPanel";

    void start() override;

    static void describe(Describer<AdsTestPanelSwitch>& d);
};

}  // namespace hb
