// Bodies, static scenery and triggers: building their Bullet objects and keeping them and the
// scene objects in step.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsShapes.h"
#include "platform/PhysicsWheel.h"
#include "platform/Time.h"

namespace hb::engine {

using namespace physics;

namespace {

// Drag per second as the game gives it, as Bullet's damping per step.
float dampingOf(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt each step, so this damping leaves exactly 1 /
    // (1 + drag * dt) of it. With drag 1 and dt 0.02 the damping is 1 - 1.02^-50, about 0.63, and
    // one step keeps about 0.98 of the speed.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet puts a body's origin at its centre of mass, the game at the object's own origin. An
// unrotated object at (0, 1.5, 0) with its centre at (0, -0.5, 0) gives a body at (0, 1, 0);
// syncBodyOut takes the same offset off again.
btTransform bodyTransform(const Pose& object, const Vec3& centerOfMass) {
    return toBt(object.position + object.rotation * centerOfMass, object.rotation);
}

bool isWheel(const ColliderRec& c) { return c.collider->shape() == ColliderShape::Wheel; }

// A body's turning resistance for its mass: from its colliders, or that of a solid ball of unit
// radius when it has none (a trigger-only body still needs a finite inertia to move).
btVector3 inertiaOf(btCompoundShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (shape.getNumChildShapes() > 0) shape.calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (0.4f * mass);
    return inertia;
}

}  // namespace

// A sleeping body still counts, as only the kinematic flag is looked at; null gives false.
bool PhysicsWorld::Impl::bodyIsMoving(const BodyRec* b) const {
    return b && b->body && !b->kinematic;
}

// A part of a body answers with the body's layer, not its own object's. An object without an owner
// counts as layer 0.
int PhysicsWorld::Impl::layerOf(const btCollisionObject* o) const {
    auto* w = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (!w) return 0;
    if (w->body) return w->body->layer;
    return w->collider ? w->collider->layer : 0;
}

// For a body, `part` is the child's index in its compound, which buildBody keeps equal to the
// index in `parts`. A stand-alone object has one collider, so `part` is ignored there.
ColliderRec* PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int part) const {
    auto* w = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (!w) return nullptr;
    if (w->collider) return w->collider->removed ? nullptr : w->collider;
    if (!w->body || part < 0 || part >= static_cast<int>(w->body->parts.size())) return nullptr;
    ColliderRec* c = w->body->parts[static_cast<std::size_t>(part)];
    return c && !c->removed ? c : nullptr;
}

// `isBody` must match the object's real type, since the cast is unchecked, and removal must be
// given the same value.
void PhysicsWorld::Impl::addToWorld(btCollisionObject& o, bool isBody) {
    if (isBody) world.addRigidBody(static_cast<btRigidBody*>(&o));
    else world.addCollisionObject(&o);
}

void PhysicsWorld::Impl::removeFromWorld(btCollisionObject& o, bool isBody) {
    if (isBody) world.removeRigidBody(static_cast<btRigidBody*>(&o));
    else world.removeCollisionObject(&o);
}

// Taking an object out drops its overlapping pairs, so on its return the pair filter is asked
// about each of them again. Stand-alone objects need no inWorld flag: syncStandalone adds them as
// soon as it has made and placed them.
void PhysicsWorld::Impl::readdEverything() {
    for (auto& b : bodies)
        if (b->body && b->inWorld) {
            removeFromWorld(*b->body, true);
            addToWorld(*b->body, true);
        }
    for (auto& c : colliders)
        if (c->object) {
            removeFromWorld(*c->object, false);
            addToWorld(*c->object, false);
        }
}

// ---- which body each collider belongs to ---------------------------------------------------

void PhysicsWorld::Impl::refreshMembership() {
    // Comparing parent pointers is a cheap test for a moved object; the bodies are looked up again
    // only once something is dirty.
    for (auto& c : colliders)
        if (c->collider->gameObject().parent() != c->parentSeen) membershipDirty = true;
    if (!membershipDirty) return;
    membershipDirty = false;
    for (auto& c : colliders) {
        c->parentSeen = c->collider->gameObject().parent();
        Rigidbody* rb = c->collider->attachedRigidbody();
        auto found = rb ? bodyOf.find(rb) : bodyOf.end();
        BodyRec* now = found == bodyOf.end() ? nullptr : found->second;
        if (now == c->body) continue;
        // Both sides need a new compound: the old body's still holds this collider's shape and the
        // new one's lacks it. The flag only marks them; syncBodyShape does the building.
        if (c->body) c->body->rebuild = true;
        if (now) now->rebuild = true;
        // A solid collider becomes part of a body's compound, or scenery of its own; a trigger
        // keeps its own object either way but must be filtered anew.
        removeStandaloneObject(*c);
        c->body = now;
    }
}

// ---- bodies riding inside other bodies ----------------------------------------------------

void PhysicsWorld::Impl::refreshCarriers() {
    for (auto& b : bodies) {
        BodyRec* carrier = nullptr;
        const GameObject* o = b->rigidbody->gameObject().parent();
        // The nearest ancestor with a known body wins; a Rigidbody without a record is passed over
        // and the search goes on upwards.
        for (; o && !carrier; o = o->parent())
            if (auto* rb = o->getComponent<Rigidbody>()) {
                auto found = bodyOf.find(rb);
                if (found != bodyOf.end()) carrier = found->second;
            }
        if (carrier == b->carrier) continue;
        b->carrier = carrier;
        // Bullet asks the pair filter only when two objects first overlap: file the body anew
        // so a passenger already touching its coach stops meeting it. (A switch to or from
        // kinematic files the body anew as well.)
        if (b->body && b->inWorld) {
            removeFromWorld(*b->body, true);
            addToWorld(*b->body, true);
        }
    }
    // Depths wait until every carrier is settled, as each count walks the whole chain. A coach has
    // depth 0, a passenger in it 1, and a body inside the passenger 2.
    for (auto& b : bodies) {
        b->depth = 0;
        for (const BodyRec* c = b->carrier; c; c = c->carrier) ++b->depth;
    }
}

// Only a kinematic rider counts as carried; a dynamic one inside the same coach is simulated and
// must still meet it. The search starts at the rider's carrier, so a body does not carry itself,
// and it gives up after 64 links.
bool PhysicsWorld::Impl::carriedBy(const BodyRec* rider, const BodyRec* carrier) {
    if (!rider || !carrier || !rider->kinematic) return false;
    int guard = 0;
    for (const BodyRec* c = rider->carrier; c && guard < 64; c = c->carrier, ++guard)
        if (c == carrier) return true;
    return false;
}

// A kinematic rider's object moves with its parent in the scene, but its Bullet body does not, so
// the body is brought to the object here. A body with a pending move is left out, since there the
// body leads and syncBodyOut writes the object.
void PhysicsWorld::Impl::followCarrier(BodyRec& b) {
    if (!b.body || !b.kinematic || !b.carrier || b.moved) return;
    const Pose pose = poseOf(b.rigidbody->gameObject());
    if (pose == b.objectPose) return;
    b.objectPose = pose;
    b.body->setCenterOfMassTransform(bodyTransform(pose, b.centerOfMass));
    // Ray casts and overlap tests use the stored box, which would otherwise stay at the old place
    // until the next step.
    world.updateSingleAabb(b.body.get());
}

// ---- stand-alone objects: scenery and triggers ---------------------------------------------

void PhysicsWorld::Impl::removeStandaloneObject(ColliderRec& c) {
    // The object points at the shape, so it leaves the world and is destroyed before the shape is
    // let go.
    if (c.object) {
        removeFromWorld(*c.object, false);
        c.object.reset();
    }
    c.shape.reset();
}

void PhysicsWorld::Impl::syncStandalone(ColliderRec& c, bool withTriggers) {
    if (c.removed) return;
    // A trigger that stays a trigger may wait; one that turns solid (or a solid one that turns
    // trigger) is dealt with now, as the ray must see it as it is.
    if (!withTriggers && c.trigger && c.collider->isTrigger) return;
    if (c.collider->isTrigger != c.trigger) {
        // Switching between trigger and solid moves the collider in or out of its body.
        exitPairsOf(c);
        c.trigger = c.collider->isTrigger;
        // Compounds leave triggers out, so the body has to gain or lose this part.
        if (c.body) c.body->rebuild = true;
        removeStandaloneObject(c);
    }
    // A trigger needs an object of its own even inside a body, while a solid collider needs one
    // only as scenery. Wheels never get one; buildBody collects them for the vehicle.
    const bool wanted = !isWheel(c) && (c.trigger || c.body == nullptr);
    if (!wanted) {
        if (c.object) removeStandaloneObject(c);
        return;
    }
    GameObject& go = c.collider->gameObject();
    Pose pose;
    Vec3 scale;
    c.chain.read(go, pose, scale);
    // The key covers what the shape is built from, scale included. A changed key means a new
    // object, while a mere move only sets a new transform.
    const ShapeKey key = shapeKeyOf(*c.collider, scale);
    const int layer = go.layer;
    bool place = false;
    if (!c.object || !(key == c.key)) {
        removeStandaloneObject(c);
        BuiltShape built = makeShape(*c.collider, key, c.heightData);
        // With no object stored, the next call tries again.
        if (!built.shape) return;
        c.shape = std::move(built.shape);
        c.key = key;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c.owner);
        // A trigger on a body travels with it, hence kinematic; whatever has no body is static.
        int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                           : btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Triggers stay awake so a resting body inside keeps reporting; scenery sleeps.
        c.object->forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        c.object->setFriction(0.6f);
        c.layer = layer;
        place = true;
    }
    if (place || !(pose == c.objectPose)) {
        c.objectPose = pose;
        btTransform offset = btTransform::getIdentity();
        if (c.collider->shape() == ColliderShape::HeightField) {
            // Only the offset of this second build is used and its shape is dropped. The scratch
            // vector keeps it from writing over c.heightData, which belongs to the shape in use.
            std::vector<float> unused;
            offset = makeShape(*c.collider, key, unused).offset;
        } else {
            // The centre is scaled first and then turned with the object: a centre of (0, 1, 0) at
            // scale 2 lies 2 units along the object's own up axis.
            offset.setOrigin(toBt(key.center * key.scale));
        }
        c.object->setWorldTransform(toBt(pose.position, pose.rotation) * offset);
        // A new object is added only after it has been placed, so its first overlaps are found at
        // the right spot.
        if (place) addToWorld(*c.object, false);
        else world.updateSingleAabb(c.object.get());
    }
    // The pair filter is asked only when an overlap begins, so a new layer takes effect by filing
    // the object anew. A freshly built object already has the current layer and skips this.
    if (layer != c.layer) {
        c.layer = layer;
        removeFromWorld(*c.object, false);
        addToWorld(*c.object, false);
    }
}

// ---- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Impl::removeBodyObject(BodyRec& b) {
    // Users go before what they use: joints and vehicle refer to the body, the body to the
    // compound, and the compound holds plain pointers to the child shapes.
    if (b.body) dropJointsOn(b.body.get());
    b.vehicle.reset();
    if (b.body && b.inWorld) removeFromWorld(*b.body, true);
    b.inWorld = false;
    b.body.reset();
    b.compound.reset();
    b.childShapes.clear();
    b.parts.clear();
    b.partKeys.clear();
    b.partPoses.clear();
    b.wheels.clear();
}

void PhysicsWorld::Impl::buildBody(BodyRec& b) {
    Rigidbody& rb = *b.rigidbody;
    // Keep the motion the body had; the fields hold the latest values.
    if (b.body) {
        rb.velocity = toVec(b.body->getLinearVelocity());
        rb.angularVelocity = toVec(b.body->getAngularVelocity());
    }
    removeBodyObject(b);
    b.rebuild = false;

    GameObject& go = rb.gameObject();
    const Pose pose = poseOf(go);
    b.centerOfMass = rb.centerOfMass;
    b.compound = std::make_unique<btCompoundShape>(true);
    for (auto& c : colliders) {
        if (c->removed || c->body != &b) continue;
        // Wheels take no part in the compound; they are handed to buildVehicle once the body
        // exists.
        if (isWheel(*c)) {
            b.wheels.push_back(c.get());
            continue;
        }
        if (c->trigger) continue;
        GameObject& part = c->collider->gameObject();
        const ShapeKey key = shapeKeyOf(*c->collider, part.transform.lossyScale());
        BuiltShape built = makeShape(*c->collider, key, c->heightData);
        if (!built.shape) continue;
        const Pose rel = relativePose(pose, poseOf(part));
        // The compound's origin is the centre of mass, so parts are placed relative to it: a part
        // at (0, 1, 0) with the centre at (0, -0.5, 0) becomes a child at (0, 1.5, 0).
        btTransform local = toBt(rel.position - b.centerOfMass, rel.rotation) * built.offset;
        b.compound->addChildShape(local, built.shape.get());
        // btCompoundShape does not own its children, so the record keeps them alive. These four
        // lists grow together, and a shape that could not be built is in none of them, which keeps
        // index i the same part in each.
        b.childShapes.push_back(std::move(built.shape));
        b.parts.push_back(c.get());
        b.partKeys.push_back(key);
        b.partPoses.push_back(poseWithin(go, part));
    }

    // Bullet takes zero mass to mean static, so a dynamic body gets at least a tiny one.
    b.mass = std::max(rb.mass, 1e-4f);
    b.kinematic = rb.isKinematic;
    // There is no motion state (the nullptr): the sync functions below set and read the body's
    // transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(
        b.kinematic ? 0 : b.mass, nullptr, b.compound.get(),
        b.kinematic ? btVector3(0, 0, 0) : inertiaOf(*b.compound, b.mass));
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    info.m_startWorldTransform = bodyTransform(pose, b.centerOfMass);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    // A body without solid parts still moves but must not push anything.
    if (b.compound->getNumChildShapes() == 0)
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(toBt(rb.velocity));
        b.body->setAngularVelocity(toBt(rb.angularVelocity));
    }
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.body->setDamping(dampingOf(b.drag, Time::kFixedStep), dampingOf(b.angularDrag, Time::kFixedStep));
    b.gravity = rb.useGravity;
    b.layer = go.layer;
    // These copies are what the sync functions compare with: a field that differs from its copy
    // was changed from outside since.
    b.objectPose = pose;
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;

    if (!b.wheels.empty()) buildVehicle(b);
    // Wheeled bodies get their gravity from the wheel pass, before the wheels push back.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    addToWorld(*b.body, true);
    b.inWorld = true;
    // The flag set above stops Bullet from giving the body the world's gravity whenever it is
    // added, so this choice also survives later removals and returns.
    b.body->setGravity(b.gravity && !b.vehicle ? toBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::syncBodyShape(BodyRec& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    GameObject& go = rb.gameObject();
    if (!b.rebuild) {
        // A part resized or moved within the body means a new compound.
        for (std::size_t i = 0; i < b.parts.size() && !b.rebuild; ++i) {
            ColliderRec* c = b.parts[i];
            if (!c) {
                b.rebuild = true;
                break;
            }
            GameObject& part = c->collider->gameObject();
            // A collider on the body's own object cannot move relative to it, so only its key is
            // compared; parts on other objects are also checked for their pose within the body.
            if (!(shapeKeyOf(*c->collider, part.transform.lossyScale()) == b.partKeys[i]))
                b.rebuild = true;
            else if (&part != &go && !(poseWithin(go, part) == b.partPoses[i]))
                b.rebuild = true;
        }
        if (rb.centerOfMass != b.centerOfMass) b.rebuild = true;
    }
    if (b.rebuild) buildBody(b);
    btRigidBody& body = *b.body;

    // Settings.
    if (rb.isKinematic != b.kinematic) {
        // Bullet sorts a body as moving or static when it is added, so it is taken out before its
        // flags and mass change and added again afterwards.
        removeFromWorld(body, true);
        b.kinematic = rb.isKinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
            // Frozen where it stands: it reads as still (a parked bus reports 0 km/h).
            rb.velocity = rb.angularVelocity = b.velocity = b.angularVelocity = Vec3(0, 0, 0);
        } else {
            // The mass goes back before the body rejoins the world: Bullet files a body with no
            // mass among the static ones and would never move it again.
            body.setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
            b.mass = std::max(rb.mass, 1e-4f);
            body.setMassProps(b.mass, inertiaOf(*b.compound, b.mass));
            // setMassProps changes the inertia in the body's own axes; this works out the
            // world-space one from it for the current rotation.
            body.updateInertiaTensor();
            body.forceActivationState(b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        }
        addToWorld(body, true);
        body.setGravity(b.gravity && !b.vehicle ? toBt(gravity) : btVector3(0, 0, 0));
    }
    if (!b.kinematic && rb.mass != b.mass) {
        b.mass = std::max(rb.mass, 1e-4f);
        body.setMassProps(b.mass, inertiaOf(*b.compound, b.mass));
        body.updateInertiaTensor();
        body.activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(dampingOf(b.drag, dt), dampingOf(b.angularDrag, dt));
    }
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        body.setGravity(b.gravity && !b.vehicle ? toBt(gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang where it is when gravity comes back.
        body.activate(true);
    }
    if (go.layer != b.layer) {
        b.layer = go.layer;
        removeFromWorld(body, true);
        addToWorld(body, true);
    }

    // A pose the game gave the object: the body goes there at once, keeping its motion.
    const Pose pose = poseOf(go);
    // syncBodyOut and followCarrier record the poses they leave behind, so a difference here comes
    // from elsewhere, such as the game or a moved parent.
    if (!(pose == b.objectPose)) {
        b.objectPose = pose;
        body.setCenterOfMassTransform(bodyTransform(pose, b.centerOfMass));
        body.activate(true);
        world.updateSingleAabb(&body);
    }
}

void PhysicsWorld::Impl::syncBodyMotion(BodyRec& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    Rigidbody::Pending& pending = rb.pending();
    if (pending.movePosition || pending.moveRotation) {
        // Starting from the last known pose lets a move without a turn, or a turn without a move,
        // leave the other half alone.
        Pose target = b.objectPose;
        if (pending.movePosition) target.position = pending.targetPosition;
        if (pending.moveRotation) target.rotation = pending.targetRotation;
        // Bullet works out a kinematic body's velocity from how far its world transform has moved
        // since the last step, which is how it pushes and drags what it touches.
        if (b.kinematic) body.setWorldTransform(bodyTransform(target, b.centerOfMass));
        else body.setCenterOfMassTransform(bodyTransform(target, b.centerOfMass));
        world.updateSingleAabb(&body);
    }

    // Motion the game wrote or added.
    if (!b.kinematic) {
        // Written velocities go in before the impulses, which add to them; the other way round
        // they would wipe the impulses out. A written speed of 5 and an impulse of 10 along it on
        // a mass of 2 give 10.
        if (rb.velocity != b.velocity) {
            body.setLinearVelocity(toBt(rb.velocity));
            body.activate(true);
        }
        if (rb.angularVelocity != b.angularVelocity) {
            body.setAngularVelocity(toBt(rb.angularVelocity));
            body.activate(true);
        }
        // Bullet's apply calls do not wake a sleeping body, so waking is asked for separately.
        if (pending.wake) body.activate(true);
        if (pending.force != Vec3(0)) body.applyCentralForce(toBt(pending.force));
        if (pending.torque != Vec3(0)) body.applyTorque(toBt(pending.torque));
        if (pending.impulse != Vec3(0)) body.applyCentralImpulse(toBt(pending.impulse));
        if (pending.angularImpulse != Vec3(0)) body.applyTorqueImpulse(toBt(pending.angularImpulse));
    }
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
    // Tells syncBodyOut to write the object even if the body is kinematic or asleep.
    b.moved = pending.movePosition || pending.moveRotation;
    // Forces and moves last for one call; a steady push has to be added again each time.
    pending.clear();
}

void PhysicsWorld::Impl::syncBodyOut(BodyRec& b) {
    if (!b.body) return;
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // followCarrier reads the pose the object's parent has given it, so a carrier must be written
    // out before its riders.
    if (b.kinematic && !b.moved) return followCarrier(b);
    if (!b.kinematic) {
        const bool asleep = !body.isActive();
        rb.setSleepingRaw(asleep);
        // A sleeping body has not moved, so its object is left alone unless a requested move
        // shifted it.
        if (asleep && !b.moved) return;
    }
    const btTransform& t = body.getCenterOfMassTransform();
    // Narrowing to float can leave the quaternion slightly off unit length, which would skew the
    // offset below.
    const Quat rot = glm::normalize(toQuat(t.getRotation()));
    Transform& tr = rb.gameObject().transform;
    tr.setRotation(rot);
    tr.setPosition(toVec(t.getOrigin()) - rot * b.centerOfMass);
    // Read back from the object, not copied from the values above: rounding on the way through a
    // parent would otherwise look like a move by the game at the next sync.
    b.objectPose = poseOf(rb.gameObject());
    if (!b.kinematic) {
        rb.velocity = toVec(body.getLinearVelocity());
        rb.angularVelocity = toVec(body.getAngularVelocity());
        // With field and copy equal, the next syncBodyMotion does not take the simulated velocity
        // for one the game wrote.
        b.velocity = rb.velocity;
        b.angularVelocity = rb.angularVelocity;
    }
    b.moved = false;
}

}  // namespace hb::engine
