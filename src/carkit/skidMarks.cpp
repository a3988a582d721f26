/*
 * Derives three things from one wheel's ground hit: bump pitch and volume, a piece of skid mesh,
 * and the smoke switch. The order in update matters: the hit is refreshed first because the force
 * and contact point come from it, and switchSmoke runs last because it reads skid. skidding and
 * lastPos join each mesh piece to the one before. While the car is not controlled update returns
 * early and the flags keep their last values.
 */
#include "carkit/skidMarks.h"

#include <algorithm>
#include <cmath>

#include "carkit/car.h"
#include "carkit/destroyAfter.h"
#include "platform/Input.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Transform.h"

namespace hb {

void skidMarks::start() {
    // Smoke is optional: without an emitter object em is left as it was, and switchSmoke tests it
    // before use.
    if (skidSmoke) em = skidSmoke->getComponent<ParticleSystem>();
}

void skidMarks::update() {
    if (!car1->controlled) return;
    auto* wheel = getComponent<WheelCollider>();
    if (!wheel) throw MissingReference("skidMarks on " + name() + " needs a WheelCollider on its object");
    // Cleared so that last frame's contact cannot linger if GetGroundHit fills nothing in.
    hit = WheelHit{};
    wheel->GetGroundHit(hit);
    currentfrictionValue = std::fabs(hit.sidewaysSlip);
    // Positive when the force has dropped, and taken before force is overwritten: from 12000 to
    // 1000 gives 11000.
    stress = force - hit.force;
    force = hit.force;
    BumpPlay(stress);
    const float wheelRpm = wheel->rpm;
    const bool spinning = wheelRpm < minToSlip && Input::getAxis("Vertical") > 0 && rear && hit.collider;
    if (currentfrictionValue >= skidAt || spinning) {
        SkidMesh();
        skid = true;
    } else {
        // Ends the strip, so the next skid starts afresh instead of stretching a piece from the
        // old spot.
        skidding = 0;
        skid = false;
    }
    switchSmoke();
}

void skidMarks::BumpPlay(float SuspensionStress) {
    // With the defaults a stress of 11000 gives 7000 / 14000 = 0.5 and a volume of 0.4. A stress
    // of 4000 or less clears bump but leaves the last pitch and volume.
    const float f = std::clamp((SuspensionStress - bumpMinForce) / (bumpMaxForse - bumpMinForce), 0.0f, 1.0f);
    if (f > 0) {
        bumpPitch = f;
        bumpVolume = bumpMinVolume + (bumpMaxVolume - bumpMinVolume) * f;
        bump = true;
    } else {
        bump = false;
    }
}

void skidMarks::SkidMesh() {
    GameObject& mark = createObject("Mark");
    auto& filter = mark.addComponent<MeshFilter>();
    auto& renderer = mark.addComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();

    const Quat r = math::euler(transform().eulerAngles());
    // The edge lies markWidth to either side of the contact, 0.4 across by default, and is raised
    // by 0.01 in the object's own axes.
    const Vec3 left = hit.point + r * Vec3{-markWidth, 0.01f, 0};
    const Vec3 right = hit.point + r * Vec3{markWidth, 0.01f, 0};
    if (skidding == 1) {
        // The old edge is read right then left and the new one left then right, so the corners run
        // round the piece and the two triangles share the diagonal from 0 to 2.
        mesh->vertices = {lastPos[1], lastPos[0], left, right};
    } else {
        // The first piece of a strip has no area: it only records where the strip begins.
        mesh->vertices = {right, left, left, right};
        skidding = 1;
    }
    lastPos[0] = left;
    lastPos[1] = right;
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    mesh->uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    mesh->recalculateNormals();
    mesh->markChanged();
    filter.mesh = mesh;
    renderer.material = skidMaterial;
    renderer.material.decal = true;  // painted on the road: never flickers through it
    // Each piece carries its own timer, so a strip disappears from its oldest end.
    mark.addComponent<destroyAfter>();
}

void skidMarks::switchSmoke() {
    // Smoke rises from a wheel that skids while the car is really moving, not from a wheel
    // spinning on the spot at a standstill.
    enableEmission = false;
    auto* body = getComponentInParent<Rigidbody>();
    if (skid && body && glm::length(body->velocity) > 5) enableEmission = true;
    if (em) em->emission.enabled = enableEmission;
}

void skidMarks::describe(Describer<skidMarks>& d) {
    d.field("bumpMinForce", &skidMarks::bumpMinForce);
    d.field("bumpMaxForse", &skidMarks::bumpMaxForse);
    d.field("bumpMinVolume", &skidMarks::bumpMinVolume);
    d.field("bumpMaxVolume", &skidMarks::bumpMaxVolume);
    d.field("car1", &skidMarks::car1);
    d.field("minToSlip", &skidMarks::minToSlip);
    d.field("rear", &skidMarks::rear);
    d.field("skidAt", &skidMarks::skidAt);
    d.field("markWidth", &skidMarks::markWidth);
    d.field("skidMaterial", &skidMarks::skidMaterial);
    d.field("skidSmoke", &skidMarks::skidSmoke);
    d.field("currentfrictionValue", &skidMarks::currentfrictionValue);
    d.field("skidding", &skidMarks::skidding);
    d.field("force", &skidMarks::force);
    d.field("stress", &skidMarks::stress);
    d.field("enableEmission", &skidMarks::enableEmission);
    d.field("skid", &skidMarks::skid);
    d.field("bump", &skidMarks::bump);
    d.field("bumpPitch", &skidMarks::bumpPitch);
    d.field("bumpVolume", &skidMarks::bumpVolume);
    d.op("BumpPlay", &skidMarks::BumpPlay);
    d.op("SkidMesh", &skidMarks::SkidMesh);
}
HB_COMPONENT(skidMarks);

}  // namespace hb
