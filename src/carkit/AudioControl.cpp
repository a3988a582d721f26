/*
 * Sets pitch, volume and playback of the car's four sources each frame from the state of the
 * gearbox and the wheels. start collects the sources in component order, and the Slot numbers
 * index that array, so the order on the object decides which sound is which. The levels are
 * touched only while the car is controlled; a change of control is found by comparing with the
 * value kept from the frame before.
 */
#include "carkit/AudioControl.h"

#include <cmath>

#include "carkit/GearBox.h"
#include "carkit/car.h"
#include "carkit/skidMarks.h"
#include "platform/GameObject.h"

namespace hb {

void AudioControl::start() {
    aSources.clear();
    for (auto* source : gameObject().getComponents<AudioSource>()) aSources.push_back(source);
    if (car1->controlled) playAll();
    else stopAll();
}

void AudioControl::update() {
    skidPlay = false;
    if (car1->controlled) {
        procentPitch = (maxPitch - 1) / 100;

        AudioSource& rolling = *aSources[Rolling];
        // Each whole km/h adds procentPitch: with maxPitch 2.4 that is 0.014, so 50 km/h gives a
        // pitch of 1.7.
        rolling.pitch = 1 + procentPitch * std::trunc(GB->speed);
        // The volume follows the speed only below 14 km/h (14 / 20 = 0.7); above that it holds the
        // last value set.
        if (GB->speed / 20 < 0.7f) rolling.volume = GB->speed / 20;

        AudioSource& engine = *aSources[Engine];
        engine.pitch = GB->currentPitch * 0.5f;
        // The volume moves by 0.05 per frame, so the fade into and out of a shift depends on the
        // frame rate.
        if (!GB->shiftinGear && engine.volume < GB->currentPitch) engine.volume += 0.05f;
        if (GB->shiftinGear && engine.volume > 0.2f) engine.volume -= 0.05f;

        AudioSource& skid = *aSources[Skid];
        for (const auto& wheel : SM) {
            if (wheel->skid) {
                skidPlay = true;
                break;
            }
        }
        if (skidPlay) {
            // Starting only a silent source keeps a long skid from beginning again every frame.
            if (!skid.isPlaying()) skid.play();
        } else {
            skid.stop();
        }

        AudioSource& bump = *aSources[Bump];
        for (const auto& wheel : SM) {
            if (!wheel->bump) continue;
            bump.volume = wheel->bumpVolume;
            bump.pitch = wheel->bumpPitch;
            if (!bump.isPlaying()) bump.play();
        }
    }
    if (!car1->controlled && oldConrolled) stopAll();
    if (car1->controlled && !oldConrolled) playAll();
    // Must come after both comparisons, or a change of control would never be seen.
    oldConrolled = car1->controlled;
}

float AudioControl::Procents(float value, float procents) { return value / 100 * procents; }

float AudioControl::ProcentOfValue(float firstValue, float secondValue) {
    return std::trunc(firstValue / (secondValue / 100));
}

void AudioControl::playAll() {
    for (const auto& source : aSources) source->play();
}

void AudioControl::stopAll() {
    for (const auto& source : aSources) source->stop();
}

void AudioControl::describe(Describer<AudioControl>& d) {
    d.field("car1", &AudioControl::car1);
    d.field("GB", &AudioControl::GB);
    d.field("SM", &AudioControl::SM);
    d.field("maxPitch", &AudioControl::maxPitch);
    d.field("procentPitch", &AudioControl::procentPitch);
    d.field("aSources", &AudioControl::aSources);
    d.field("skidPlay", &AudioControl::skidPlay);
    d.field("oldConrolled", &AudioControl::oldConrolled);
    d.field("masterMixer", &AudioControl::masterMixer);
    d.field("maxEngineLevel", &AudioControl::maxEngineLevel);
    d.field("maxSkidLevel", &AudioControl::maxSkidLevel);
    d.field("maxRollLevel", &AudioControl::maxRollLevel);
    d.field("EngineLevel", &AudioControl::EngineLevel);
    d.field("SkidLevel", &AudioControl::SkidLevel);
    d.field("RollLevel", &AudioControl::RollLevel);
    d.field("enginePitch", &AudioControl::enginePitch);
}
HB_COMPONENT(AudioControl);

}  // namespace hb
