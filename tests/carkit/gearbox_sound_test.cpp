// The kit car's gearbox bands, shifts and needles, and the sounds that follow it.
#include <gtest/gtest.h>

#include "KitCar.h"
#include "carkit/AudioControl.h"
#include "carkit/GearBox.h"
#include "carkit/skidMarks.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "support/WorldFixture.h"

using namespace hb;
using namespace hb::test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Gearbox : public test::WorldFixture {
protected:
    KitCar kit;
    // Needs kit to be built already, so it has to stay declared after it.
    GearBox& gb = kit.body->addComponent<GearBox>();

    // The references are wired before the first frame, so the gearbox's hooks find them when they
    // run.
    void SetUp() override {
        gb.car1 = kit.drive;
        gb.pointerSpeed = &child(*kit.body, "SpeedNeedle");
        gb.pointerRPM = &child(*kit.body, "RpmNeedle");
        // Neighbouring entries bound a gear: gear 0 runs from 0 to 30 km/h and gear 3 from 90 to
        // 140. Above 400 there is no band.
        gb.totalSteps = Array<float>{0, 30, 60, 90, 140, 400};
        // One hundredth of the range between pitch 1 and the highest pitch, so a percentage can be
        // turned into a pitch.
        gb.procentPitch = (gb.maxPitch - 1) / 100;
        world.frame(kFrame);
    }
    void throttle(float v) {
        engine::InputFeed::setAxis("Vertical", v);
        // The new axis value reaches Input only through a frame, and that frame also runs the car
        // and the gearbox.
        world.frame(kFrame);
    }
    // Steps the transmission at a held speed, as the physics steps would.
    void steps(int n, float kmh) {
        for (int s = 0; s < n; ++s) {
            // Written before each step, so a speed changed in between cannot carry over into the
            // next call.
            gb.speed = kmh;
            gb.Transmission();
        }
    }
};

TEST(GearboxMaths, PercentHelpersTruncateTowardZero) {
    EXPECT_FLOAT_EQ(GearBox::ProcentOfValue(15, 50), 30);
    // 29.9 of 100 is cut to 29, not rounded to 30. The first helper tells what percentage a value
    // is of a whole; the second takes a percentage of a value, so 25 percent of 200 is 50.
    EXPECT_FLOAT_EQ(GearBox::ProcentOfValue(29.9f, 100), 29);
    EXPECT_FLOAT_EQ(GearBox::ProcentOfValue(-4.5f, 50), -9);
    EXPECT_FLOAT_EQ(GearBox::Procents(200, 25), 50);
}

TEST_F(Gearbox, ReachingTheBandsTopStartsAHalfSecondShift) {
    throttle(1);
    // Set after the throttle's frame, which may itself have moved the gear.
    gb.currentGear = 0;
    steps(1, 29);
    EXPECT_FALSE(gb.shiftinGear);
    EXPECT_GT(Input::getAxis("Vertical"), 0);
    steps(1, 30);
    EXPECT_TRUE(gb.shiftinGear);
    // The shift lasts until its time first exceeds half a second of step time.
    int stepsInShift = 1;
    // The bound of 1000 steps ends the loop if a shift never finishes. Until it does, the old gear
    // must stay engaged.
    while (gb.shiftinGear && stepsInShift < 1000) {
        EXPECT_EQ(gb.currentGear, 0);
        steps(1, 30);
        ++stepsInShift;
    }
    const float dt = Time::deltaTime();
    // The two bounds close in on the length: the counted steps reach half a second, and one step
    // fewer does not pass it.
    EXPECT_GE(stepsInShift * dt, 0.5f - 1e-4f);
    EXPECT_LE((stepsInShift - 1) * dt, 0.5f + 1e-4f);
    EXPECT_EQ(gb.currentGear, 1);
}

TEST_F(Gearbox, PitchStaysBetweenOneAndItsTop) {
    throttle(1);
    gb.currentGear = 4;  // no shift inside the last band
    for (float kmh = 90; kmh < 140; kmh += 0.5f) {
        steps(3, kmh);
        EXPECT_GE(gb.currentPitch, 1);
        EXPECT_LE(gb.currentPitch, gb.maxPitch);
    }
    throttle(0);
    // Four hundred steps at rest give the pitch time to sink back to its floor of 1.
    steps(400, 0);
    EXPECT_NEAR(gb.currentPitch, 1, 1e-5);
}

TEST_F(Gearbox, ReleasingTheThrottleReadsTheGearFromTheSpeed) {
    throttle(0);
    // With the throttle released a single step is enough, and gears are skipped: 95 lies between
    // 90 and 140, so gear 3, and 10 then goes straight to gear 0.
    steps(1, 95);
    EXPECT_EQ(gb.currentGear, 3);
    steps(1, 10);
    EXPECT_EQ(gb.currentGear, 0);
}

TEST_F(Gearbox, ASpeedPastTheLastBandIsReportedNotACrash) {
    throttle(0);
    // Beyond the last limit of 400, so the search finds no band and must end in an exception.
    gb.speed = 500;
    EXPECT_THROW(gb.Transmission(), MissingReference);
}

TEST_F(Gearbox, NeedlesTurnWithSpeedAndPitch) {
    throttle(0);
    // A kinematic body is not moved by forces, which keeps the physics from disturbing the
    // reading.
    kit.body->getComponent<Rigidbody>()->isKinematic = true;
    gb.speed = 100;
    gb.currentPitch = 2.4f;
    gb.fixedUpdate();
    // 0.9° per km/h on the speedometer; 70° per unit of pitch above 1 on the rev counter.
    EXPECT_NEAR(math::angle(gb.pointerSpeed->transform.localRotation, math::euler(-90, -90, 0)), 0, 0.05);
    EXPECT_GT(gb.currentPitch, 1);
    // Uses the pitch as it stands after the step, because fixedUpdate() may have moved it away
    // from 2.4.
    const Quat rpm = math::euler(-70 * (gb.currentPitch - 1), -90, 0);
    EXPECT_NEAR(math::angle(gb.pointerRPM->transform.localRotation, rpm), 0, 0.05);
}

// Builds on the wired gearbox, so the base SetUp must run first: the sound control needs both the
// car and gb.
class CarSounds : public Gearbox {
protected:
    AudioControl* audio = nullptr;
    AudioSource* sources[4] = {};
    skidMarks* wheel = nullptr;

    void SetUp() override {
        Gearbox::SetUp();
        GameObject& speakers = child(*kit.body, "Sounds");
        // The tests tell the sources apart by this order: 0 is the engine, 1 the skid, 2 the
        // rolling and 3 the bump.
        for (auto*& s : sources) {
            s = &speakers.addComponent<AudioSource>();
            s->loop = true;
            s->playOnAwake = false;
            s->volume = 0;
            s->clip = AudioClip::create("hum", 22050, std::vector<float>(22050, 0.1f));
        }
        wheel = &kit.drive->WheelRearLeft->gameObject().addComponent<skidMarks>();
        wheel->car1 = kit.drive;
        audio = &speakers.addComponent<AudioControl>();
        audio->car1 = kit.drive;
        audio->GB = &gb;
        audio->SM.push_back(wheel);
        // Lets the newly added components start, now that their references are set.
        world.frame(kFrame);
    }
};

TEST_F(CarSounds, EngineAndRollingFollowTheGearbox) {
    EXPECT_TRUE(sources[0]->isPlaying());  // a controlled car starts its sounds
    gb.currentPitch = 1.8f;
    gb.speed = 10;
    audio->update();
    // The engine source plays at half the gearbox pitch: 1.8 becomes 0.9.
    EXPECT_FLOAT_EQ(sources[0]->pitch, 0.9f);
    EXPECT_FLOAT_EQ(sources[2]->volume, 0.5f);
    EXPECT_NEAR(sources[2]->pitch, 1 + 0.014f * 10, 1e-5);
    const float before = sources[0]->volume;
    gb.shiftinGear = true;
    sources[0]->volume = 0.5f;
    audio->update();
    // One update during a shift takes the volume from 0.5 to 0.45, a step down and not a cut to
    // silence.
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.45f) << "a shift lets the engine sound sink" << before;
}

TEST_F(CarSounds, SkidAndBumpTakeTheirCueFromTheWheels) {
    // The wheel's flags are set by hand and update() is called directly, with no frame between
    // that could let the wheel change them.
    wheel->skid = true;
    wheel->bump = true;
    wheel->bumpVolume = 0.4f;
    wheel->bumpPitch = 0.5f;
    audio->update();
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[3]->isPlaying());
    EXPECT_FLOAT_EQ(sources[3]->volume, 0.4f);
    wheel->skid = false;
    audio->update();
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(CarSounds, TakingControlAwaySilencesTheCarOnceAndGivingItBackRestartsIt) {
    kit.drive->controlled = false;
    audio->update();
    // Losing control stops the four sources in the one update that notices the change.
    for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
    sources[0]->play();  // something else plays it: not stopped again
    audio->update();
    EXPECT_TRUE(sources[0]->isPlaying());
    // Getting control back is again a change, and it restarts the sources, including those that
    // stayed silent.
    kit.drive->controlled = true;
    audio->update();
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
}

}  // namespace
