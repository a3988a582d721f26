#pragma once
// The trailer's coupling trigger: when the truck's coupling point (tagged "Joint_01") enters,
// the trailer snaps to its coupling pose and is joined to the truck for the rest of the level.
#include "platform/Component.h"
#include "platform/PhysicsJoint.h"

namespace hb {

class trailerAttached;

class EuroTruckJoint : public Component {
public:
    static Ref<EuroTruckJoint> instance;  // the newest coupling; the truck bay and reset read it
    Ref<ConfigurableJoint> _ConfigurableJoint;
    Ref<GameObject> TruckEngine;  // the towing truck; its body becomes the joint's other end
    Ref<trailerAttached> parent;
    bool attached = false;
    Ref<GameObject> arrow;
    Ref<GameObject> trailerPoint;  // the pose the trailer takes when it couples
    Ref<GameObject> trailer;
    Ref<GameObject> boundary;

    static void describe(Describer<EuroTruckJoint>& d);
    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hb
