// How a run is judged for the driver's screen and the result panels: the stars of a finished
// level and their best kept per level, knocks against crashes, the cause a failed panel names,
// and the gear letter the screen shows.
#include <string>

#include "LevelFixture.h"
#include "level/CrashCounter.h"
#include "level/DriverHud.h"
#include "level/FailReason.h"
#include "level/LevelStars.h"
#include "level/PlayerPositionManager.h"
#include "level/RunReport.h"
#include "level/TimeManager.h"
#include "level/gameEmpire.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using namespace hb;

using namespace leveltest;

namespace {

struct StarCase {
    float left, limit;
    int crashes, stars;
};

TEST(LevelStarsRule, TimeToSpareAndCrashesDecide) {
    const StarCase cases[] = {
        {100, 200, 0, 3},  // half the time left, clean
        {50, 200, 0, 3},   // exactly a quarter left still counts as time to spare
        {49, 200, 0, 2},   // in the last quarter
        {100, 200, 1, 2},  // one crash
        {10, 200, 1, 1},   // both
        {100, 200, 5, 1},  // never fewer than one star for a finished level
        {10, 0, 0, 3},     // a level without a limit has nothing to be late for
    };
    for (const StarCase& c : cases)
        EXPECT_EQ(LevelStars::starsFor(c.left, c.limit, c.crashes), c.stars)
            << c.left << " s left of " << c.limit << ", " << c.crashes << " crashes";
    EXPECT_EQ(LevelStars::starLine(2), "\u2605\u2605\u2606");
    EXPECT_EQ(LevelStars::keyFor(0), "levelStars1");
    EXPECT_EQ(LevelStars::keyFor(9), "levelStars10");
}

TEST(CrashCounterImpact, GroundIsDrivingAndWallsAreHits) {
    // Into a wall head on, glancing along it, and down onto the ground.
    EXPECT_FLOAT_EQ(CrashCounter::impactSpeed({0, 0, 5}, {0, 0, -1}), 5);
    EXPECT_NEAR(CrashCounter::impactSpeed({3, 0, 4}, {1, 0, 0}), 3, 1e-5);
    EXPECT_LT(CrashCounter::impactSpeed({0, -4, 5}, {0, 1, 0}), 0);
    EXPECT_LT(CrashCounter::impactSpeed({0, -4, 5}, {0.3f, 0.95f, 0}), 0);
}

TEST(DriverHudGear, LetterFollowsTheCoach) {
    struct Case {
        float kmh, throttle;
        int direction;
        bool control;
        const char* gear;
    };
    const Case cases[] = {
        {0, 0, 1, true, "N"},   {0, 0.5f, 1, true, "D"}, {20, 0, 1, true, "D"},
        {8, 0, -1, true, "R"},  {0, -1, -1, true, "R"},  {20, 1, 1, false, "N"},
    };
    for (const Case& c : cases) {
        hb::VehicleController car;
        car.speed = c.kmh;
        car.throttleInput = c.throttle;
        car.direction = c.direction;
        car.canControl = c.control;
        EXPECT_EQ(DriverHud::gearOf(car), c.gear) << c.kmh << " km/h, throttle " << c.throttle;
    }
}

class RunReportTest : public LevelFixture {
protected:
    RunReport* report = nullptr;
    void build() {
        beginScene();
        report = &object("RunReport").addComponent<RunReport>();
        openScene();
    }
};

TEST_F(RunReportTest, HitsCountOnceAsKnockOrCrashAndANewRunStartsClean) {
    build();
    report->countImpact(1.0f);
    report->countImpact(9.0f);  // the same hit scraping on: not counted again
    EXPECT_EQ(RunReport::knocks, 1);
    EXPECT_EQ(RunReport::crashes, 0);
    seconds(1.5f);
    report->countImpact(9.0f);
    EXPECT_EQ(RunReport::crashes, 1);
    EXPECT_TRUE(RunReport::lastHitWasCrash);
    report->vehicleOverturned();
    report->cargoDropped();  // the first cause stays
    EXPECT_EQ(RunReport::failCause, RunReport::kOverturned);
    relaunch();
    build();
    EXPECT_EQ(RunReport::crashes, 0);
    EXPECT_EQ(RunReport::knocks, 0);
    EXPECT_EQ(RunReport::failCause, "");
}

TEST_F(RunReportTest, PanelsNameOneCauseAndTheBestStarsAreKept) {
    build();
    hb::GameObject& failed = object("FailedPanel");
    failed.setActive(false);
    auto& reason = failed.addComponent<FailReason>();
    reason.reasonText = &object("Reason").addComponent<hb::Text>();
    report->cargoDropped();
    failed.setActive(true);
    frames(1);
    EXPECT_EQ(reason.reasonText->text, "Cargo dropped");

    hb::GameObject& timeUp = object("TimesUpPanel");
    timeUp.setActive(false);
    auto& late = timeUp.addComponent<FailReason>();
    late.timeUpPanel = true;
    late.reasonText = &object("LateReason").addComponent<hb::Text>();
    timeUp.setActive(true);
    frames(1);
    EXPECT_EQ(late.reasonText->text, "Time up");

    // Level 3 finished twice: a clean run's three stars stay when a worse run follows.
    PlayerPositionManager::currentLevel = 2;
    auto table = std::make_shared<gameEmpire>();
    table->levelTimes = hb::Array<int>({100, 100, 200});
    for (int crashes : {0, 2}) {
        RunReport::crashes = crashes;
        TimeManager::maxTime = 150;
        hb::GameObject& complete = object("CompletePanel");
        complete.setActive(false);
        auto& stars = complete.addComponent<LevelStars>();
        stars.mgameEmpire = table;
        stars.starsText = &object("Stars").addComponent<hb::Text>();
        complete.setActive(true);
        frames(1);
        EXPECT_EQ(stars.stars, crashes == 0 ? 3 : 1);
        EXPECT_EQ(stars.starsText->text, LevelStars::starLine(stars.stars));
    }
    EXPECT_EQ(hb::Prefs::getInt("levelStars3"), 3);
    EXPECT_EQ(LevelStars::best(2), 3);
}

}  // namespace
