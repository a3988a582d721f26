#pragma once
// Holds the door controller of the vehicle in use, for the on-screen door buttons. Vehicle
// switching stores it each time it selects a vehicle.
#include "platform/Component.h"

namespace hb {

class gateManager;

class busFinderIncomplete : public Component {
public:
    static Ref<busFinderIncomplete> instance;
    Ref<gateManager> mGateManager;

    void pressMe();

    static void describe(Describer<busFinderIncomplete>& d);
    void awake() override;
};

}  // namespace hb
