#pragma once
// The escape helicopter of a template level: when the player arrives it starts its rotors and
// engine sound and counts as a done task. It works once per scene.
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

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void StartHeli();

    static void describe(Describer<Helicopter>& d);

private:
    void startRotor(Ref<GameObject>& rotor, const char* field);
};

}  // namespace hb
