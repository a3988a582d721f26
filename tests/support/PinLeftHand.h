#pragma once
// A component that pins a figure's left hand to a point and turns its elbow toward another, in
// its animator's IK pass, with one weight for both (0, the default, leaves the animation's pose).
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Describe.h"

namespace hb::test {

class PinLeftHand : public Component {
public:
    Vec3 hand{0, 0, 0}, elbow{0, 0, 0};
    float weight = 0;
    void onAnimatorIK(int) override {
        auto* a = getComponent<Animator>();
        a->setIKPositionWeight(AvatarIKGoal::LeftHand, weight);
        a->setIKPosition(AvatarIKGoal::LeftHand, hand);
        a->setIKHintPositionWeight(AvatarIKHint::LeftElbow, weight);
        a->setIKHintPosition(AvatarIKHint::LeftElbow, elbow);
    }
    static void describe(Describer<PinLeftHand>&) {}
};

}  // namespace hb::test
