/*
 * Takes a hostage through waiting, Following and Boarded, with no way back. Each update measures
 * the distance to the current soldier and, once following, to the escape helicopter; nothing moves
 * while fightOn is false. Being found reports to EnemyCounter, and boarding starts the helicopter.
 */
#include "missions/Hostage.h"

#include "missions/EnemyCounter.h"
#include "shared/FigureAnimation.h"
#include "missions/Helicopter.h"
#include "missions/SoldierMovement.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {

namespace {
// Leaves height out, so a slope between two objects does not lengthen the distance.
float flatDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}
}  // namespace

void Hostage::update() {
    if (Boarded || !SoldierMovement::fightOn()) return;
    SoldierMovement* soldier = SoldierMovement::current.tryGet();
    if (!soldier) return;
    const Vec3 player = soldier->transform().position();
    const Vec3 me = transform().position();
    if (!Following) {
        if (flatDistance(player, me) > Reach) return;
        Following = true;
        Log::info("Hostage found");
        if (IsTask) {
            if (EnemyCounter* counter = EnemyCounter::_instance.tryGet()) counter->TaskDec();
        }
        return;
    }
    const float gap = flatDistance(player, me);
    // The 0.05 margin keeps the figure from flickering into a walk when the gap is barely over
    // FollowDistance.
    showFigureState(*this, gap > FollowDistance + 0.05f ? "walk" : "idle");
    if (gap > FollowDistance) {
        Vec3 d = player - me;
        d.y = 0;
        d /= gap;
        // The step ends at the follow distance at most: with a gap of 2.1 and a FollowDistance of
        // 2 it is 0.1, even if Speed would allow 0.15 in this frame.
        const float step = std::min(gap - FollowDistance, Speed * Time::deltaTime());
        transform().setPosition(me + d * step);
        transform().setRotation(math::lookRotation(d));
    }
    GameObject* heli = EscapeHelicopter.tryGet();
    if (!heli || !heli->activeInHierarchy()) return;
    if (flatDistance(heli->transform.position(), transform().position()) > BoardReach) return;
    Boarded = true;
    Log::info("Hostage boarded the helicopter");
    // The playonce flag is shared through the helicopter, so a second hostage boarding it does not
    // start it again.
    if (Helicopter* escape = heli->getComponent<Helicopter>(); escape && !escape->playonce) {
        escape->playonce = true;
        escape->StartHeli();
    }
}

void Hostage::describe(Describer<Hostage>& d) {
    d.field("Reach", &Hostage::Reach);
    d.field("FollowDistance", &Hostage::FollowDistance);
    d.field("Speed", &Hostage::Speed);
    d.field("IsTask", &Hostage::IsTask);
    d.field("EscapeHelicopter", &Hostage::EscapeHelicopter);
    d.field("BoardReach", &Hostage::BoardReach);
    d.field("Following", &Hostage::Following);
    d.field("Boarded", &Hostage::Boarded);
}
HB_COMPONENT(Hostage);

}  // namespace hb
