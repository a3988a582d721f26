#pragma once
// One wheel's skid marks, smoke and bumps. Every controlled frame it reads the wheel's ground
// contact; a wheel that slides sideways, or a rear wheel spinning slowly under throttle, lays a
// strip of short pieces on the ground that fade out one by one. A sudden drop of the
// suspension force sounds as a bump through the car's audio.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/PhysicsWheel.h"
#include "platform/Render.h"

namespace hb {

class car;

class skidMarks : public hb::Component {
public:
    float bumpMinForce = 4000;
    float bumpMaxForse = 18000;
    float bumpMinVolume = 0.2f;
    float bumpMaxVolume = 0.6f;
    hb::Ref<car> car1;
    float minToSlip = 150;
    bool rear = false;
    float skidAt = 5.5f;
    float markWidth = 0.2f;
    hb::Material skidMaterial;
    hb::Ref<hb::GameObject> skidSmoke;
    float currentfrictionValue = 0;
    int skidding = 0;
    hb::Array<hb::Vec3> lastPos{hb::Vec3{0, 0, 0}, hb::Vec3{0, 0, 0}};
    hb::WheelHit hit;
    float force = 0;
    float stress = 0;
    bool enableEmission = false;
    hb::Ref<hb::ParticleSystem> em;  // the smoke emitter's emission switch
    bool skid = false;
    bool bump = false;
    float bumpPitch = 0;
    float bumpVolume = 0;

    void start() override;
    void update() override;

    void BumpPlay(float SuspensionStress);
    void SkidMesh();

    static void describe(hb::Describer<skidMarks>& d);

private:
    void switchSmoke();
};

}  // namespace hb
