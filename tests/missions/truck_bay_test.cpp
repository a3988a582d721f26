// The truck bay: both triggers covered with the trailer coupled brake the truck, turn the
// marking green and count 3, 2, 1, 0 to one completion; anything less leaves it red.
#include <vector>

#include "MissionScene.h"
#include "missions/EuroTruckJoint.h"
#include "missions/ParkingManager.h"
#include "missions/ParkingTrigger.h"
#include "platform/Render.h"
#include "platform/ui/Text.h"

using namespace hb;
using namespace hb::test;

namespace {

const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

class TruckBay : public ::testing::Test, protected MissionWorld {
protected:
    ParkingManager* bay = nullptr;
    GameObject* panel = nullptr;
    Text* digits = nullptr;
    Text* warning = nullptr;
    GameObject* shutDownMarker = nullptr;
    GameObject* driveCanvas = nullptr;
    EuroTruckJoint* joint = nullptr;
    VehicleController* vehicle = nullptr;
    GameObject* trailer = nullptr;

    // Trigger 1 around the origin, trigger 2 ten metres ahead; truck and trailer start far off.
    void SetUp() override {
        GameObject& b = object("Bay");
        GameObject& marks = object("Marks", &b);
        object("M0", &marks);
        object("M1", &marks);
        shutDownMarker = &object("M2", &marks);
        auto& marking = b.addComponent<MeshRenderer>();
        panel = &object("TimerPanel");
        panel->setActive(false);
        GameObject& d = object("Digits", panel);
        digits = &d.addComponent<Text>();
        d.setActive(false);
        GameObject& w = object("Warning");
        warning = &w.addComponent<Text>();
        w.setActive(false);
        driveCanvas = &object("Controls");
        driveCanvas->tag = "driveCanvas";

        bay = &b.addComponent<ParkingManager>();
        bay->TimerCountMen = panel;
        bay->CountDownText = digits;
        bay->ParkRenderer = &marking;
        for (int n : {1, 2}) {
            GameObject& t = object(n == 1 ? "T1" : "T2", &b, {0, 0, n == 1 ? 0.0f : 10.0f});
            trigger(t, {4, 4, 4});
            auto& pt = t.addComponent<ParkingTrigger>();
            pt.tNum = n;
            pt.warning = warning;
            pt.tManager = bay;
        }
        joint = &object("Hitch").addComponent<EuroTruckJoint>();
        joint->attached = true;

        vehicle = &glidingVehicle("Truck", {50, 0, 0}, 0, {1, 1, 1});
        truck = &vehicle->gameObject();
        trailer = &object("Trailer", nullptr, {50, 0, 30});
        trailer->tag = "Trailer";
        trailer->addComponent<BoxCollider>();
        trailer->addComponent<Rigidbody>().useGravity = false;
        run(2.5f);  // the bay has found the truck
    }

    void cover(bool truckIn, bool trailerIn) {
        truck->transform.setPosition(truckIn ? Vec3{0, 0, 0} : Vec3{50, 0, 0});
        trailer->transform.setPosition(trailerIn ? Vec3{0, 0, 10} : Vec3{50, 0, 30});
    }
    Color marking() const { return bay->ParkRenderer->material.color; }
};

}  // namespace

TEST_F(TruckBay, BothTriggersCoveredCountDownToOneCompletion) {
    cover(true, true);
    std::vector<std::string> shown;
    float firstShown = -1, completedAt = -1;
    for (int i = 0; i < 6 * 60 && Time::timeScale() > 0; ++i) {
        world.frame(kFrame);
        if (digits->gameObject().activeInHierarchy() && (shown.empty() || shown.back() != digits->text)) {
            if (shown.empty()) firstShown = Time::time();
            shown.push_back(digits->text);
        }
        if (completions > 0 && completedAt < 0) completedAt = Time::time();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt - firstShown, 3.0f, 0.05f);
    EXPECT_EQ(marking(), kGreen);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(vehicle->handbrakeInput, 1);
    EXPECT_FLOAT_EQ(vehicle->rigidbody()->mass, 50000);
    EXPECT_TRUE(vehicle->rigidbody()->isKinematic);  // frozen one second in
    EXPECT_FALSE(driveCanvas->activeSelf());
    EXPECT_TRUE(bay->FinisheD);

    // However many frames follow while the level stands completed.
    run(6);
    EXPECT_EQ(completions, 1);
    // Next: the loading screen lets time run again; the completions issued while the truck
    // stood covered must not pay again.
    Time::setTimeScale(1);
    run(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TruckBay, LessThanBothTriggersWithACoupledTrailerStaysRed) {
    struct Case {
        const char* what;
        bool truckIn, trailerIn, coupled;
        bool warned;
    };
    const Case cases[] = {
        {"truck only", true, false, true, false},
        {"trailer only", false, true, true, false},
        {"both, trailer not coupled", true, true, false, true},
    };
    for (const Case& c : cases) {
        joint->attached = c.coupled;
        cover(c.truckIn, c.trailerIn);
        run(5);
        EXPECT_EQ(marking(), kRed) << c.what;
        EXPECT_FALSE(panel->activeSelf()) << c.what;
        EXPECT_EQ(completions, 0) << c.what;
        EXPECT_EQ(warning->gameObject().activeSelf(), c.warned) << c.what;
        EXPECT_EQ(vehicle->handbrakeInput, 0) << c.what;
        cover(false, false);
        run(0.2f);
    }
}

TEST_F(TruckBay, LeavingRestartsTheDigitsButIssuedFreezeAndCompletionFollow) {
    cover(true, true);
    run(0.5f);
    EXPECT_EQ(marking(), kGreen);
    cover(false, true);
    run(0.2f);
    EXPECT_EQ(marking(), kRed);
    EXPECT_FALSE(panel->activeSelf());
    run(0.5f);
    EXPECT_TRUE(vehicle->rigidbody()->isKinematic);  // the freeze issued at the first covered frame
    EXPECT_EQ(completions, 0);

    cover(true, true);
    run(0.1f);
    EXPECT_EQ(digits->text, "3");
    // The completion issued 4 s after the first covered frame still comes, before the new count.
    run(3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TruckBay, WithoutTheCountdownPanelTheLevelStillCompletes) {
    bay->canLoadinnn = false;
    cover(true, true);
    run(3.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(digits->gameObject().activeSelf());
}

TEST_F(TruckBay, ShutDownAfterFourSecondsWhenTimeRunsOn) {
    // A level run that does not stop time lets the finish routine end its wait.
    LevelReports::standIns().levelComplete = [this] { ++completions; };
    cover(true, true);
    run(4.5f);
    EXPECT_TRUE(bay->VehcleParked);
    EXPECT_TRUE(bay->Score);
    EXPECT_FALSE(vehicle->engineRunning);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_EQ(vehicle->brakeInput, 1);
    EXPECT_FALSE(shutDownMarker->activeSelf());
}
