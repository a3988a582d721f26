#pragma once
// The escape helicopter of a template level: when the player arrives it starts its rotors and
// engine sound and counts as a done task. It works once per scene. The tail rotor's blades spin
// about the helicopter's side axis, round their hub, while the tail rotor is turning: its
// RotateAround turns about the world's up axis, which suits the main rotor only.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class AudioSource;
class Collider;

class Helicopter : public Component {
public:
    Ref<AudioSource> Heli;          // the engine sound on this object, taken at start
    Ref<GameObject> LargePropelar;  // carry turning rotors, switched off until the player arrives
    Ref<GameObject> SmallPropelar;
    Ref<GameObject> PointArrow;     // the guidance arrow pointing at the helicopter
    bool playonce = false;
    Ref<GameObject> TailBlades;  // the drawn tail rotor, under SmallPropelar
    Vec3 TailHub{0, 0, 0};       // the hub, in the tail blades' own frame
    float TailSpeed = 1400;      // degrees per second

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void lateUpdate() override;

    void StartHeli();

    static void describe(Describer<Helicopter>& d);

private:
    void startRotor(Ref<GameObject>& rotor, const char* field);
    float tailAngle_ = 0;
};

}  // namespace hb
