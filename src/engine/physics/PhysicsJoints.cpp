// Configurable joints as Bullet six-axis constraints, rebuilt whenever a setting or one of the
// two bodies changes.
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"

namespace hb::engine {

using namespace physics;

namespace {

using Motion = ConfigurableJointMotion;

// Flattens the settings a constraint is built from into one array, so syncJoint can spot a change
// with a single comparison. A setting left out of it would not cause a rebuild.
std::array<float, 20> settingsOf(const ConfigurableJoint& j) {
    auto m = [](Motion x) { return static_cast<float>(static_cast<int>(x)); };
    std::array<float, 20> s{m(j.xMotion), m(j.yMotion), m(j.zMotion), m(j.angularXMotion),
                            m(j.angularYMotion), m(j.angularZMotion), j.linearLimit,
                            j.lowAngularXLimit, j.highAngularXLimit, j.angularYLimit,
                            j.angularZLimit, j.anchor.x, j.anchor.y, j.anchor.z,
                            j.enableCollision ? 1.0f : 0.0f,
                            j.autoConfigureConnectedAnchor ? 1.0f : 0.0f, 0, 0, 0, 0};
    // In automatic mode syncJoint writes connectedAnchor itself, after taking this snapshot.
    // Recording it here would make the next sync see a change and rebuild the joint at whatever
    // pose the bodies had by then.
    if (!j.autoConfigureConnectedAnchor) {
        s[16] = j.connectedAnchor.x;
        s[17] = j.connectedAnchor.y;
        s[18] = j.connectedAnchor.z;
    }
    return s;
}

// Bullet free axes have a lower limit above the upper one.
std::pair<float, float> range(Motion m, float lo, float hi) {
    // With a limit of 0.5, Limited gives -0.5 to 0.5, while Locked holds the axis at 0.
    switch (m) {
    case Motion::Locked: return {0, 0};
    case Motion::Limited: return {lo, hi};
    case Motion::Free: break;
    }
    return {1, -1};
}

// Euler decomposition can only bound its middle axis to +-90 degrees, so the middle axis is
// the most restricted one: a hitch keeps yaw free and its pitch or roll in the middle.
RotateOrder orderFor(const ConfigurableJoint& j) {
    // A lower enum value counts as more restricted, and ties go to Y, then Z. With X and Z equal
    // and Y above them, the first test fails and the second puts Z in the middle.
    const int x = static_cast<int>(j.angularXMotion), y = static_cast<int>(j.angularYMotion),
              z = static_cast<int>(j.angularZMotion);
    if (y <= x && y <= z) return RO_XYZ;
    if (z <= x) return RO_XZY;
    return RO_YXZ;
}

}  // namespace

// The world keeps a plain pointer to the constraint, so it is taken out there before being freed.
// Clearing the bodies as well makes the next syncJoint build anew.
void PhysicsWorld::Impl::dropConstraint(JointRec& j) {
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

// Constraints refer to their Bullet bodies, so this has to run before such a body is freed. Pass a
// real body: null would match the joints tied to the world, whose bodyB is null.
void PhysicsWorld::Impl::dropJointsOn(const btRigidBody* body) {
    for (auto& j : joints)
        if (j->constraint && (j->bodyA == body || j->bodyB == body)) dropConstraint(*j);
}

void PhysicsWorld::Impl::syncJoint(JointRec& j) {
    ConfigurableJoint& cj = *j.joint;
    auto bodyFor = [this](Rigidbody* rb) -> BodyRec* {
        auto it = rb ? bodyOf.find(rb) : bodyOf.end();
        return it == bodyOf.end() || !it->second->body ? nullptr : it->second;
    };
    BodyRec* a = bodyFor(cj.getComponent<Rigidbody>());
    Rigidbody* connected = cj.connectedBody.tryGet();
    BodyRec* b = bodyFor(connected);
    // A connected body that has no Bullet body yet means no constraint for now, rather than one
    // tied to the world by mistake. Only a joint without a connected body is tied to the world.
    if (!a || (connected && !b) || a == b) {
        dropConstraint(j);
        return;
    }
    const auto settings = settingsOf(cj);
    if (j.constraint && j.bodyA == a->body.get() && j.bodyB == (b ? b->body.get() : nullptr) &&
        settings == j.settings)
        return;
    dropConstraint(j);

    // The joint's frame: at the anchor, along this object's axes.
    const Transform& own = cj.transform();
    const btTransform anchorWorld = toBt(own.transformPoint(cj.anchor), own.rotation());
    // Bullet measures frames from the centre of mass, not the object's origin. For an unrotated
    // body whose centre of mass lies 1 below an anchor at the origin, frameA sits at (0, 1, 0).
    const btTransform frameA = a->body->getCenterOfMassTransform().inverse() * anchorWorld;
    const RotateOrder order = orderFor(cj);
    if (b) {
        btTransform otherWorld = anchorWorld;
        const Transform& other = connected->transform();
        // Automatic mode uses one world point for both frames, so the joint starts without linear
        // error. A given anchor moves only the second frame's origin; its axes still match this
        // object's, making the present relative rotation the zero angle.
        if (cj.autoConfigureConnectedAnchor)
            cj.connectedAnchor = other.inverseTransformPoint(own.transformPoint(cj.anchor));
        else
            otherWorld.setOrigin(toBt(other.transformPoint(cj.connectedAnchor)));
        const btTransform frameB = b->body->getCenterOfMassTransform().inverse() * otherWorld;
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA,
                                                                        frameB, order);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, frameA, order);
    }

    const float l = cj.linearLimit;
    const auto lx = range(cj.xMotion, -l, l), ly = range(cj.yMotion, -l, l),
               lz = range(cj.zMotion, -l, l);
    j.constraint->setLinearLowerLimit(btVector3(lx.first, ly.first, lz.first));
    j.constraint->setLinearUpperLimit(btVector3(lx.second, ly.second, lz.second));
    const float d = math::kDeg2Rad;
    const auto ax = range(cj.angularXMotion, cj.lowAngularXLimit * d, cj.highAngularXLimit * d);
    const auto ay = range(cj.angularYMotion, -cj.angularYLimit * d, cj.angularYLimit * d);
    const auto az = range(cj.angularZMotion, -cj.angularZLimit * d, cj.angularZLimit * d);
    j.constraint->setAngularLowerLimit(btVector3(ax.first, ay.first, az.first));
    j.constraint->setAngularUpperLimit(btVector3(ax.second, ay.second, az.second));
    // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
    // negation.
    world.addConstraint(j.constraint.get(), !cj.enableCollision);
    j.bodyA = a->body.get();
    j.bodyB = b ? b->body.get() : nullptr;
    j.settings = settings;
    // A sleeping body would not respond to the new constraint until something else woke it.
    a->body->activate(true);
    if (b) b->body->activate(true);
}

}  // namespace hb::engine
