/*
 * Polls the hit points on the same object and, on the first update that finds them dead, runs the
 * destruction in one pass: blast, blackened meshes, halted path, optional message, task count.
 * Destroyed separates that one pass from the updates after it.
 */
#include "missions/ArmouredTarget.h"

#include "effects/RuntimeNotification.h"
#include "missions/BlastFlash.h"
#include "missions/EnemyCounter.h"
#include "missions/Hitpoints.h"
#include "platform/Log.h"
#include "platform/PathFollower.h"
#include "platform/Render.h"

namespace hb {

void ArmouredTarget::update() {
    Hitpoints* hp = getComponent<Hitpoints>();
    if (Destroyed || !hp || !hp->dead()) return;
    // Set before the effects, so a target that stays dead reports its task only once.
    Destroyed = true;
    Log::info("Destroyed " + gameObject().name);
    BlastFlash::spawn(transform().position() + Vec3(0, 1, 0), 5);
    for (MeshRenderer* look : gameObject().getComponentsInChildren<MeshRenderer>())
        look->material.color = Color{0.12f, 0.11f, 0.1f, 1};
    if (PathFollower* path = getComponent<PathFollower>()) path->setSpeed(0);
    if (!Notification.empty())
        if (auto* note = RuntimeNotification::share.tryGet()) note->ShowRunTimeNotification(Notification);
    // The effects above belong to any destroyed target; only the count depends on IsTask.
    if (!IsTask) return;
    if (EnemyCounter* counter = EnemyCounter::_instance.tryGet()) counter->TaskDec();
    else Log::warning("ArmouredTarget: no EnemyCounter in the scene; the task is not counted");
}

void ArmouredTarget::describe(Describer<ArmouredTarget>& d) {
    d.field("IsTask", &ArmouredTarget::IsTask);
    d.field("Size", &ArmouredTarget::Size);
    d.field("Destroyed", &ArmouredTarget::Destroyed);
    d.field("Notification", &ArmouredTarget::Notification);
}
HB_COMPONENT(ArmouredTarget);

}  // namespace hb
