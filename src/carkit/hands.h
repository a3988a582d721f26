#pragma once
// The driver's hands on the kit car's steering wheel. Every frame the wheel's turn becomes
// poses for two live hand targets: a hand slides along the rim, lets go and travels through
// grip targets placed round the wheel, and grips again further on, so the hands follow the
// wheel through almost a full turn each way. The inverse-kinematics pass pins the hands to
// their targets and bends the elbows toward two hint points; "rightOpen" and "leftOpen" tell
// the figure's animation when a hand is travelling.
//
// Transform fields are held as their objects.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hb {

class hands : public hb::Component {
public:
    hb::Ref<hb::Animator> anim;
    float ikWeightLeft1 = 1;
    float ikWeightRight1 = 1;
    hb::Ref<hb::GameObject> leftIkTarget;
    hb::Ref<hb::GameObject> leftIkTarget2;
    hb::Ref<hb::GameObject> leftIkTarget3;
    hb::Ref<hb::GameObject> leftIkTarget4;
    hb::Ref<hb::GameObject> leftIkTarget5;
    hb::Ref<hb::GameObject> rightIkTarget;
    hb::Ref<hb::GameObject> rightIkTarget2;
    hb::Ref<hb::GameObject> rightIkTarget3;
    hb::Ref<hb::GameObject> rightIkTarget4;
    hb::Ref<hb::GameObject> rightIkTarget5;
    hb::Ref<hb::GameObject> hintLeft;
    hb::Ref<hb::GameObject> hintRight;
    float steerangle = 0;
    float rightHandAngle = 0;
    float leftHandAngle = 0;
    float test = 0;  // kept for the scenes that set it; nothing reads it
    hb::Quat rightHandDefaulRot{1, 0, 0, 0};
    hb::Vec3 rightHandDefaultPos{0, 0, 0};
    hb::Quat leftHandDefaulRot{1, 0, 0, 0};
    hb::Vec3 leftHandDefaultPos{0, 0, 0};
    hb::Quat rightHandDefaulRot3{1, 0, 0, 0};
    hb::Vec3 rightHandDefaultPos3{0, 0, 0};
    hb::Quat leftHandDefaulRot3{1, 0, 0, 0};
    hb::Vec3 leftHandDefaultPos3{0, 0, 0};
    hb::Quat rightHandDefaulRot5{1, 0, 0, 0};
    hb::Vec3 rightHandDefaultPos5{0, 0, 0};
    hb::Quat leftHandDefaulRot5{1, 0, 0, 0};
    hb::Vec3 leftHandDefaultPos5{0, 0, 0};

    void start() override;
    void update() override;
    void fixedUpdate() override {}
    void onAnimatorIK(int layerIndex) override;

    static void describe(hb::Describer<hands>& d);

private:
    void rightHand(float s);
    void leftHand(float s);
};

}  // namespace hb
