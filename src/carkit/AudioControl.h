#pragma once
// The kit car's sounds, from four sources on one object in this order: engine, skid, rolling,
// bump. The engine follows the gearbox's pitch and dips during a shift, the rolling noise
// rises with speed, the skid plays while any wheel skids and the bump takes its strength from
// the wheel that bumped last. Taking control away silences the car once; giving it back
// starts every sound again.
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace hb {

class car;
class GearBox;
class skidMarks;

class AudioControl : public hb::Component {
public:
    hb::Ref<car> car1;
    hb::Ref<GearBox> GB;
    hb::Array<hb::Ref<skidMarks>> SM;
    float maxPitch = 2.4f;
    float procentPitch = 0;
    hb::Array<hb::Ref<hb::AudioSource>> aSources;
    bool skidPlay = false;
    bool oldConrolled = false;
    // Kept for the scenes that set them; the sounds take their levels from the sources.
    std::shared_ptr<hb::AudioMixer> masterMixer;
    float maxEngineLevel = 0;
    float maxSkidLevel = 0;
    float maxRollLevel = 0;
    float EngineLevel = 0;
    float SkidLevel = 0;
    float RollLevel = 0;
    float enginePitch = 0;

    void start() override;
    void update() override;

    static float Procents(float value, float procents);
    static float ProcentOfValue(float firstValue, float secondValue);

    static void describe(hb::Describer<AudioControl>& d);

private:
    enum Slot { Engine = 0, Skid = 1, Rolling = 2, Bump = 3 };
    void playAll();
    void stopAll();
};

}  // namespace hb
