#pragma once
// A passenger as the bus levels stand them at a stop: tagged "pick", a trigger capsule the
// stop's and the door's triggers see, carried by a kinematic body without gravity, walking with
// a manController and its animator, waiting for its seat on the stop's list.
#include "missions/manController.h"
#include "missions/parkManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace hb::test {

// Makes `o` a passenger of `pick` for seat `seat`; the stop's count of passengers is the caller's.
inline manController& makePassenger(GameObject& o, int seat, parkManager& pick, float moveSpeed) {
    o.tag = "pick";
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.radius = 0.25f;
    capsule.height = 1.8f;
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    auto& man = o.addComponent<manController>();
    man.moveSpeed = moveSpeed;
    man.myAnim = &o.addComponent<Animator>();
    man.mySeatIndex = seat;
    man.myPickPoint = &pick;
    pick.myallPassanger.push_back(&man);
    return man;
}

}  // namespace hb::test
