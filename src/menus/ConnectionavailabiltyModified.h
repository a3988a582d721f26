#pragma once
// The connectivity test that guards every web page and video offer, and its no-network panel.
#include "platform/Component.h"

namespace hb {

class ConnectionavailabiltyModified : public Component {
public:
    static inline Ref<ConnectionavailabiltyModified> share;
    Ref<GameObject> NonetworkPanel;

    void awake() override;

    bool InternetConectionAvailable();
    void ShowNonetworkPanel();
    void CloseNonetworkPanel();

    static void describe(Describer<ConnectionavailabiltyModified>& d);
};

}  // namespace hb
