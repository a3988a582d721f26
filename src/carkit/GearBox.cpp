/*
 * Derives a virtual gear and an engine pitch from the car's speed and turns the two dashboard
 * needles by them. update measures the speed in km/h even when the car is not controlled;
 * fixedUpdate then works on that stored value, setting procentPitch before Transmission uses it
 * and turning the needles last.
 */
#include "carkit/GearBox.h"

#include <cmath>

#include "carkit/car.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hb {

namespace {
float lerp(float a, float b, float f) { return a + (b - a) * f; }
}  // namespace

void GearBox::update() {
    auto* body = getComponent<Rigidbody>();
    speed = body ? glm::length(body->velocity) * 3.6f : 0.0f;
}

void GearBox::fixedUpdate() {
    if (!car1->controlled) return;
    procentPitch = (maxPitch - 1) / 100;
    Transmission();
    // 100 km/h turns the speed needle by -90 degrees; a pitch of 2.4 turns the other one by -98.
    pointerSpeed->transform.localRotation = math::euler(-0.9f * std::fabs(speed), -90, 0);
    pointerRPM->transform.localRotation = math::euler(-70 * (currentPitch - 1), -90, 0);
}

float GearBox::Procents(float value, float procents) { return value / 100 * procents; }

float GearBox::ProcentOfValue(float firstValue, float secondValue) {
    return std::trunc(firstValue / (secondValue / 100));
}

// With bounds 0, 20, 40 a speed of 25 gives band 1, and exactly 20 does too, since a bound belongs
// to the band above it.
int GearBox::bandOf(float kmh) const {
    int g = 0;
    // Past the last bound the search runs off the bands; the checked array reports it.
    while (!(kmh < totalSteps[g + 1])) ++g;
    return g;
}

void GearBox::Transmission() {
    if (Input::getAxis("Vertical") > 0) {
        if (!shiftinGear) {
            const int g = bandOf(speed);
            const float lo = totalSteps[g];
            const float hi = totalSteps[g + 1];
            if (speed >= totalSteps[currentGear + 1]) shiftinGear = true;
            const float percent = ProcentOfValue(speed - lo, hi - lo);
            // Halfway through a band percent is 50, so with maxPitch 2.4 the pitch heads for 1.7,
            // closing a tenth of the gap per physics step.
            currentPitch = lerp(currentPitch, 1 + procentPitch * percent, 0.1f);
            if (currentPitch > maxPitch) currentPitch = maxPitch;
            // Cleared in the same step that may start a shift, so the half second is counted from
            // zero.
            timeToShift = 0;
        }
    } else {
        currentPitch = lerp(currentPitch, 1, 0.05f);
        currentGear = bandOf(speed);
    }
    if (shiftinGear) {
        currentPitch = lerp(currentPitch, 1, 0.01f);
        timeToShift += Time::deltaTime();
        if (timeToShift > 0.5f) {
            shiftinGear = false;
            ++currentGear;
        }
    }
    if (currentPitch < 1) currentPitch = 1;
}

void GearBox::describe(Describer<GearBox>& d) {
    d.field("car1", &GearBox::car1);
    d.field("pointerSpeed", &GearBox::pointerSpeed);
    d.field("pointerRPM", &GearBox::pointerRPM);
    d.field("maxPitch", &GearBox::maxPitch);
    d.field("totalSteps", &GearBox::totalSteps);
    d.field("currentPitch", &GearBox::currentPitch);
    d.field("procentPitch", &GearBox::procentPitch);
    d.field("timeToShift", &GearBox::timeToShift);
    d.field("speed", &GearBox::speed);
    d.field("shiftinGear", &GearBox::shiftinGear);
    d.field("currentGear", &GearBox::currentGear);
    d.op("Transmission", &GearBox::Transmission);
}
HB_COMPONENT(GearBox);

}  // namespace hb
