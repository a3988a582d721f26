/*
 * Reacts to the first Player entering the trigger by starting the rotors and engine sound and
 * reporting a task to EnemyCounter. The rotors start when StartHeli enables their RotateAround
 * components; lateUpdate watches the small rotor's component and spins the drawn tail blades
 * itself, after the ordinary updates have moved things.
 */
#include "missions/Helicopter.h"

#include <fmt/format.h>

#include "effects/GamePlayNotificationController.h"
#include "menus/RotateAround.h"
#include "missions/EnemyCounter.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"
#include "platform/Time.h"

namespace hb {

void Helicopter::start() { Heli = getComponent<AudioSource>(); }

void Helicopter::onTriggerEnter(Collider& other) {
    // playonce guards this path alone; StartHeli called directly runs again.
    if (!other.gameObject().compareTag("Player") || playonce) return;
    playonce = true;
    StartHeli();
}

// Each missing piece is reported and skipped: the arrival still counts as the task done.
void Helicopter::StartHeli() {
    if (GameObject* arrow = PointArrow.tryGet()) arrow->setActive(false);
    else Log::warning(fmt::format("Helicopter on '{}': PointArrow is not set", gameObject().path()));
    startRotor(LargePropelar, "LargePropelar");
    startRotor(SmallPropelar, "SmallPropelar");
    if (AudioSource* sound = Heli.tryGet()) sound->play();
    else Log::warning(fmt::format("Helicopter on '{}': no AudioSource for its engine", gameObject().path()));
    EnemyCounter* counter = EnemyCounter::_instance.tryGet();
    if (!counter) {
        Log::warning("Helicopter: no EnemyCounter in the scene; the arrival counts as no task");
        return;
    }
    counter->TaskDec();
    // Read after TaskDec, which has just lowered the count and may have shown a notification. If
    // that was the last task, the notification is hidden again.
    if (counter->TaskLeft != 0) return;
    if (auto* notes = GamePlayNotificationController::_instace.tryGet()) notes->HideGamePlayNotification();
    else Log::warning("Helicopter: no GamePlayNotificationController in the scene; nothing to hide");
}

// Laid over whatever the tail rotor's own turning did this frame: the hub stays put.
void Helicopter::lateUpdate() {
    GameObject* blades = TailBlades.tryGet();
    GameObject* rotor = SmallPropelar.tryGet();
    if (!blades || !rotor) return;
    const RotateAround* turning = rotor->getComponent<RotateAround>();
    // The angle advances only while the rotor's component is active, but the pose below is written
    // either way. At 1400 degrees per second, a 0.02 s frame adds 28, so 350 wraps to 18.
    if (turning && turning->isActiveAndEnabled()) tailAngle_ = math::repeat(tailAngle_ + TailSpeed * Time::deltaTime(), 360);
    // The spin is multiplied on the right, so it turns about the helicopter's own x axis however
    // the helicopter is facing.
    const Quat spin = transform().rotation() * glm::angleAxis(glm::radians(tailAngle_), Vec3(1, 0, 0));
    const Vec3 hub = rotor->transform.position() + transform().rotation() * TailHub;
    blades->transform.setRotation(spin);
    // Stepping back from the hub by the spun offset keeps the hub point fixed at any angle. With
    // an unrotated helicopter, TailHub (0, 1, 0) and a 90 degree spin, the offset becomes (0, 0,
    // 1), so the blades' origin sits one unit behind the hub along z.
    blades->transform.setPosition(hub - spin * TailHub);
}

void Helicopter::startRotor(Ref<GameObject>& rotor, const char* field) {
    GameObject* part = rotor.tryGet();
    RotateAround* turning = part ? part->getComponent<RotateAround>() : nullptr;
    // An unset rotor and one without the component end up here alike; field only names the culprit
    // in the warning.
    if (!turning) {
        Log::warning(fmt::format("Helicopter on '{}': {} has no RotateAround to start", gameObject().path(), field));
        return;
    }
    turning->setEnabled(true);
}

void Helicopter::describe(Describer<Helicopter>& d) {
    d.field("Heli", &Helicopter::Heli);
    d.field("LargePropelar", &Helicopter::LargePropelar);
    d.field("SmallPropelar", &Helicopter::SmallPropelar);
    d.field("PointArrow", &Helicopter::PointArrow);
    d.field("playonce", &Helicopter::playonce);
    d.field("TailBlades", &Helicopter::TailBlades);
    d.field("TailHub", &Helicopter::TailHub);
    d.field("TailSpeed", &Helicopter::TailSpeed);
    d.op("StartHeli", &Helicopter::StartHeli);
}
HB_COMPONENT(Helicopter);

}  // namespace hb
