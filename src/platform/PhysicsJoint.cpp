/*
 * Names the joint's settings for the component system and ties the joint's presence in the physics
 * world to its being enabled. The constraint itself is not solved here: the world is handed the
 * component and works from its fields.
 */
#include "platform/PhysicsJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace hb {

void ConfigurableJoint::describe(Describer<ConfigurableJoint>& d) {
    d.field("connectedBody", &ConfigurableJoint::connectedBody);
    d.field("anchor", &ConfigurableJoint::anchor);
    d.field("connectedAnchor", &ConfigurableJoint::connectedAnchor);
    d.field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor);
    d.field("xMotion", &ConfigurableJoint::xMotion);
    d.field("yMotion", &ConfigurableJoint::yMotion);
    d.field("zMotion", &ConfigurableJoint::zMotion);
    d.field("angularXMotion", &ConfigurableJoint::angularXMotion);
    d.field("angularYMotion", &ConfigurableJoint::angularYMotion);
    d.field("angularZMotion", &ConfigurableJoint::angularZMotion);
    // One distance serves whichever of the x, y and z axes are Limited.
    d.field("linearLimit", &ConfigurableJoint::linearLimit);
    // The x axis takes separate low and high bounds, so its range can be lopsided; y and z take
    // one figure for both directions.
    d.field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    d.field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    d.field("angularYLimit", &ConfigurableJoint::angularYLimit);
    d.field("angularZLimit", &ConfigurableJoint::angularZLimit);
    d.field("enableCollision", &ConfigurableJoint::enableCollision);
}
HB_COMPONENT(ConfigurableJoint);

void ConfigurableJoint::onEnable() { engine::physicsWorld().addJoint(*this); }
void ConfigurableJoint::onDisable() {
    if (auto* w = engine::physicsWorldIfAny()) w->removeJoint(*this);
}

}  // namespace hb
