/*
 * Turns steerangle into poses for two live targets and passes those to the animator. start records
 * rest poses in local space; update clamps the angle and runs rightHand and leftHand, where later
 * threshold blocks blend or overwrite what earlier ones wrote, so their order matters. The left
 * hand mirrors the right with the sign of the angle reversed. onAnimatorIK then reads the live
 * targets' world poses.
 */
#include "carkit/hands.h"

#include <algorithm>

#include "platform/Transform.h"

namespace hb {

namespace {

// Puts `t` between the world poses of `a` and `b`, `f` of the way (clamped to 0..1).
void moveToward(GameObject& t, const GameObject& a, const GameObject& b, float f) {
    // Callers often pass the live target as both `t` and `a`, so the blend starts from the pose
    // written earlier in the same update. That pose is rebuilt from rest each time, so blends do
    // not pile up over frames.
    f = std::clamp(f, 0.0f, 1.0f);
    const Vec3 p = math::lerp(a.transform.position(), b.transform.position(), f);
    const Quat r = math::nlerp(a.transform.rotation(), b.transform.rotation(), f);
    t.transform.setPosition(p);
    t.transform.setRotation(r);
}

Quat E(float x, float y, float z) { return math::euler(x, y, z); }

}  // namespace

void hands::start() {
    anim = getComponent<Animator>();
    // The rest poses are needed because targets 1 and 5 are moved later: offsets are applied to
    // the stored pose, and applying them to the current one would make the hand drift. Targets 2
    // and 4 are only read here, so they need no record.
    rightHandDefaulRot = rightIkTarget->transform.localRotation;
    rightHandDefaultPos = rightIkTarget->transform.localPosition;
    leftHandDefaulRot = leftIkTarget->transform.localRotation;
    leftHandDefaultPos = leftIkTarget->transform.localPosition;
    rightHandDefaulRot3 = rightIkTarget3->transform.localRotation;
    rightHandDefaultPos3 = rightIkTarget3->transform.localPosition;
    leftHandDefaulRot3 = leftIkTarget3->transform.localRotation;
    leftHandDefaultPos3 = leftIkTarget3->transform.localPosition;
    rightHandDefaulRot5 = rightIkTarget5->transform.localRotation;
    rightHandDefaultPos5 = rightIkTarget5->transform.localPosition;
    leftHandDefaulRot5 = leftIkTarget5->transform.localRotation;
    leftHandDefaultPos5 = leftIkTarget5->transform.localPosition;
}

void hands::update() {
    steerangle = std::clamp(steerangle, -340.0f, 340.0f);
    const float s = steerangle;
    rightHand(s);
    leftHand(s);
}

void hands::rightHand(float s) {
    GameObject& live = *rightIkTarget;
    const float b = s < -190 ? -280.0f : -40.0f;
    // The slide grows from 0 to 60 as the wheel turns from -40 to -100; at -70 it is 30. Below
    // -190 the base changes to -280, so the slide starts again from 0 for the second grip and
    // reaches 60 at -340.
    rightHandAngle = std::clamp(b - s, 0.0f, 60.0f);
    live.transform.localRotation = rightHandDefaulRot * E(-rightHandAngle, 0, 0.5f * rightHandAngle);
    live.transform.localPosition = rightHandDefaultPos - Vec3{0.0013f * rightHandAngle, 0, 0};
    if (s > 60) {
        // Runs from 0 at 60 to 1 at 90, so at 75 the hand is halfway to the second target.
        moveToward(live, live, *rightIkTarget2, s / 30 - 2);
        anim->setBool("rightOpen", true);
    } else {
        anim->setBool("rightOpen", false);
    }
    // Starts from the second target, not the live pose, and so replaces the blend above. At 105
    // the hand is halfway to the third target.
    if (s > 90) moveToward(live, *rightIkTarget2, *rightIkTarget3, s / 30 - 3);
    if (s > 110) {
        anim->setBool("rightOpen", false);
        // The hand closes on the third grip at a fixed offset, replacing the travel blend. Local
        // values are copied from one target to the other, so both need the same parent space for
        // the poses to match.
        live.transform.localRotation = rightIkTarget3->transform.localRotation * E(-60, 0, 30);
        live.transform.localPosition = rightIkTarget3->transform.localPosition + Vec3{0, 0, 0.078f};
    }
    if (s < -110) {
        anim->setBool("rightOpen", true);
        // Begins a fifth of the way at -110 and arrives at -150; at -125 it is halfway.
        moveToward(live, live, *rightIkTarget4, s / -50 - 2);
    }
    // Goes on from the fourth target, which is fully reached by -150, and arrives at the fifth at
    // -200.
    if (s < -150) moveToward(live, live, *rightIkTarget5, s / -50 - 3);
    if (s < -190) {
        anim->setBool("rightOpen", false);
        GameObject& grip = *rightIkTarget5;
        // This moves the fifth target, not the live hand. The blend above has already read it, so
        // the live hand takes up the new grip pose on the next update.
        grip.transform.localRotation = rightHandDefaulRot5 * E(-rightHandAngle, 0, 0.5f * rightHandAngle);
        grip.transform.localPosition = rightHandDefaultPos5 - Vec3{0, 0, 0.0016f * rightHandAngle};
    }
    if (s > 200) {
        // Just past 200 the angle is about -60, which gives a turn of (-60, 0, 30) and a shift of
        // 0.078, the same offset as the fixed grip above, so the hand does not jump. It eases to 0
        // at 260 and stays there.
        rightHandAngle = std::clamp(s - 260, -60.0f, 0.0f);
        live.transform.localRotation = rightHandDefaulRot3 * E(rightHandAngle, 0, -0.5f * rightHandAngle);
        live.transform.localPosition = rightHandDefaultPos3 - Vec3{0, 0, 0.0013f * rightHandAngle};
    }
}

void hands::leftHand(float s) {
    GameObject& live = *leftIkTarget;
    const float b = s > 190 ? -280.0f : -40.0f;
    // Mirror of the right hand: 70 gives a slide of 30, and above 190 the base of -280 makes 310
    // give 30 again.
    leftHandAngle = std::clamp(s + b, 0.0f, 60.0f);
    live.transform.localRotation = leftHandDefaulRot * E(-leftHandAngle, 0, -0.5f * leftHandAngle);
    live.transform.localPosition = leftHandDefaultPos + Vec3{0.0013f * leftHandAngle, 0, 0};
    if (s < -60) {
        // Dividing by a negative number keeps the blend positive for left-hand travel: -75 gives
        // 0.5.
        moveToward(live, live, *leftIkTarget2, s / -30 - 2);
        anim->setBool("leftOpen", true);
    } else {
        anim->setBool("leftOpen", false);
    }
    if (s < -90) moveToward(live, *leftIkTarget2, *leftIkTarget3, s / -30 - 3);
    if (s < -110) {
        anim->setBool("leftOpen", false);
        live.transform.localRotation = leftIkTarget3->transform.localRotation * E(-60, 0, -30);
        live.transform.localPosition = leftIkTarget3->transform.localPosition + Vec3{0, 0, 0.078f};
    }
    if (s > 110) {
        anim->setBool("leftOpen", true);
        // At 125 the hand is halfway to the fourth target, and it arrives at 150.
        moveToward(live, live, *leftIkTarget4, s / 50 - 2);
    }
    if (s > 150) moveToward(live, live, *leftIkTarget5, s / 50 - 3);
    if (s > 190) {
        anim->setBool("leftOpen", false);
        GameObject& grip = *leftIkTarget5;
        grip.transform.localRotation = leftHandDefaulRot5 * E(-leftHandAngle, 0, -0.5f * leftHandAngle);
        grip.transform.localPosition = leftHandDefaultPos5 - Vec3{0, 0, 0.0016f * leftHandAngle};
    }
    if (s < -200) {
        // Starts near 60 just past -200, matching the fixed grip's offset of 0.078, and falls to 0
        // at -260.
        leftHandAngle = std::clamp(s + 260, 0.0f, 60.0f);
        live.transform.localRotation = leftHandDefaulRot3 * E(-leftHandAngle, 0, -0.5f * leftHandAngle);
        live.transform.localPosition = leftHandDefaultPos3 + Vec3{0, 0, 0.0013f * leftHandAngle};
    }
}

void hands::onAnimatorIK(int) {
    // One weight per side drives the elbow hint, hand position and hand rotation together. World
    // poses are passed although the hand methods mostly write local ones, so movement of the
    // targets' parents is included.
    anim->setIKHintPositionWeight(AvatarIKHint::LeftElbow, ikWeightLeft1);
    anim->setIKHintPositionWeight(AvatarIKHint::RightElbow, ikWeightRight1);
    anim->setIKHintPosition(AvatarIKHint::LeftElbow, hintLeft->transform.position());
    anim->setIKHintPosition(AvatarIKHint::RightElbow, hintRight->transform.position());
    anim->setIKPositionWeight(AvatarIKGoal::LeftHand, ikWeightLeft1);
    anim->setIKPositionWeight(AvatarIKGoal::RightHand, ikWeightRight1);
    anim->setIKPosition(AvatarIKGoal::LeftHand, leftIkTarget->transform.position());
    anim->setIKPosition(AvatarIKGoal::RightHand, rightIkTarget->transform.position());
    anim->setIKRotationWeight(AvatarIKGoal::LeftHand, ikWeightLeft1);
    anim->setIKRotationWeight(AvatarIKGoal::RightHand, ikWeightRight1);
    anim->setIKRotation(AvatarIKGoal::LeftHand, leftIkTarget->transform.rotation());
    anim->setIKRotation(AvatarIKGoal::RightHand, rightIkTarget->transform.rotation());
}

void hands::describe(Describer<hands>& d) {
    d.field("anim", &hands::anim);
    d.field("ikWeightLeft1", &hands::ikWeightLeft1);
    d.field("ikWeightRight1", &hands::ikWeightRight1);
    d.field("leftIkTarget", &hands::leftIkTarget);
    d.field("leftIkTarget2", &hands::leftIkTarget2);
    d.field("leftIkTarget3", &hands::leftIkTarget3);
    d.field("leftIkTarget4", &hands::leftIkTarget4);
    d.field("leftIkTarget5", &hands::leftIkTarget5);
    d.field("rightIkTarget", &hands::rightIkTarget);
    d.field("rightIkTarget2", &hands::rightIkTarget2);
    d.field("rightIkTarget3", &hands::rightIkTarget3);
    d.field("rightIkTarget4", &hands::rightIkTarget4);
    d.field("rightIkTarget5", &hands::rightIkTarget5);
    d.field("hintLeft", &hands::hintLeft);
    d.field("hintRight", &hands::hintRight);
    d.field("steerangle", &hands::steerangle);
    d.field("rightHandAngle", &hands::rightHandAngle);
    d.field("leftHandAngle", &hands::leftHandAngle);
    d.field("test", &hands::test);
    d.field("rightHandDefaultPos", &hands::rightHandDefaultPos);
    d.field("leftHandDefaultPos", &hands::leftHandDefaultPos);
    d.field("rightHandDefaultPos3", &hands::rightHandDefaultPos3);
    d.field("leftHandDefaultPos3", &hands::leftHandDefaultPos3);
    d.field("rightHandDefaultPos5", &hands::rightHandDefaultPos5);
    d.field("leftHandDefaultPos5", &hands::leftHandDefaultPos5);
}
HB_COMPONENT(hands);

}  // namespace hb
