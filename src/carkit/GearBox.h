#pragma once
// The kit car's gearbox as the driver hears and sees it: virtual gear bands in km/h, an engine
// pitch that climbs through each band and sinks during a half-second shift, and the
// speedometer and rev-counter needles. It sits on the object that carries the car's body.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class car;

class GearBox : public hb::Component {
public:
    hb::Ref<car> car1;
    hb::Ref<hb::GameObject> pointerSpeed;
    hb::Ref<hb::GameObject> pointerRPM;
    float maxPitch = 2.4f;
    hb::Array<float> totalSteps;  // band bounds in km/h, ascending
    float currentPitch = 1;
    float procentPitch = 0;
    float timeToShift = 0;
    float speed = 0;
    bool shiftinGear = false;
    int currentGear = 1;

    void update() override;
    void fixedUpdate() override;

    static float Procents(float value, float procents);
    static float ProcentOfValue(float firstValue, float secondValue);
    void Transmission();

    static void describe(hb::Describer<GearBox>& d);

private:
    // The band the speed lies in: the smallest g with speed below totalSteps[g+1].
    int bandOf(float kmh) const;
};

}  // namespace hb
