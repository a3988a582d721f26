#pragma once
// A joint holding its object's body to another body (or to the world when none is set), with
// each of the six axes locked, limited or free. A trailer hitch locks the three linear axes,
// leaves yaw free and limits pitch and roll. Switching the joint's object off or destroying it
// removes the joint; changing any setting rebuilds it at the next step.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

enum class ConfigurableJointMotion { Locked, Limited, Free };

class ConfigurableJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};           // in this object's local space
    Vec3 connectedAnchor{0, 0, 0};  // in the connected body's local space (world without one)
    // Places the connected anchor where this anchor stands when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0;        // metres either way, for the limited linear axes
    float lowAngularXLimit = 0;   // degrees
    float highAngularXLimit = 0;  // degrees
    float angularYLimit = 0;      // degrees either way
    float angularZLimit = 0;      // degrees either way
    bool enableCollision = false; // the two bodies collide with each other

    static void describe(Describer<ConfigurableJoint>& d);
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hb
