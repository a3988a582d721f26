// The missions report to the real level run controller: a dropped cargo opens its failed
// panel, a reached destination its complete panel with the reward; without one in the scene
// the report is named in the log and nothing else happens.
#include "MissionScene.h"
#include "level/GameManager.h"
#include "level/TimeManager.h"
#include "level/gameEmpire.h"
#include "missions/DestinationManager.h"
#include "missions/iamDown.h"
#include "platform/AudioSource.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

using namespace hb;
using namespace hb::test;

namespace {

// The stand-in level run taken away: reports go to GameManager.instance.
struct LevelRunWorld : MissionWorld {
    GameManager* gm = nullptr;
    LevelRunWorld() {
        auto& s = LevelReports::standIns();
        s.levelComplete = nullptr;
        s.levelFailed = nullptr;
        s.playLevelCompleteSounds = nullptr;
    }
    // A level run controller with every panel it switches, wired before it wakes.
    void addGameManager() {
        // While loading is on, new objects are not woken. The controller and the clock point at
        // each other, so neither could be complete if each woke as it was created.
        world.setLoading(true);
        GameObject& root = object("GameManager");
        gm = &root.addComponent<GameManager>();
        auto& music = root.addComponent<AudioSource>();
        music.playOnAwake = false;
        auto& clock = object("Clock").addComponent<TimeManager>();
        // Goes through the addresses of the pointer fields, so that each gets a panel of its own.
        // They all share one name, which is why the tests reach them through the fields and not
        // with findObject.
        for (auto* field : {&gm->pauseMenu, &gm->levelFailedMenu, &gm->levelCompleteMenu, &gm->timesUp,
                            &gm->homeLoading, &gm->restartLoading, &gm->nextLoading, &gm->objectiveMenu,
                            &gm->nextBtn, &gm->congo})
            *field = &object("Panel");
        gm->restartLoading->setActive(false);
        gm->nextLoading->setActive(false);
        gm->environment = &object("Environment");
        gm->mAudioSource = &music;
        gm->mTimeManager = &clock;
        gm->howManyLevels = 10;
        clock.mGameManager = gm;
        clock.timeText = &object("ClockLabel").addComponent<Text>();
        clock.mgameEmpire = std::make_shared<gameEmpire>();
        // Ten entries of 120, one for each of the howManyLevels; keep the two numbers in step. The
        // round brackets matter, since braces would make a vector of the two values 10 and 120.
        clock.mgameEmpire->levelTimes = Array<int>(std::vector<int>(10, 120));
        world.setLoading(false);
        // Wakes the objects held back during loading. Only those without a parent are called here.
        for (GameObject* o : world.objects())
            if (!o->parent()) world.wake(*o);
        frames(1);
    }
    void dropCargo() {
        // The ground is 1 thick and centred at -0.5, so its top lies at y = 0 and the cargo starts
        // above it and falls. The tags "env" and "cargo" tell the two apart.
        GameObject& ground = object("Ground", nullptr, {0, -0.5f, 0});
        ground.tag = "env";
        ground.addComponent<BoxCollider>().size = {50, 1, 50};
        GameObject& cargo = object("Box", nullptr, {0, 2, 0});
        cargo.tag = "cargo";
        cargo.addComponent<BoxCollider>();
        cargo.addComponent<Rigidbody>();
        cargo.addComponent<iamDown>();
    }
};

}  // namespace

TEST(LevelRunLink, ADroppedCargoOpensTheFailedPanel) {
    LevelRunWorld w;
    w.addGameManager();
    w.dropCargo();
    // The panel is still closed after 2 s and open after 5 s, so the failure is reported some time
    // after the drop and not on waking.
    w.run(2);
    EXPECT_FALSE(w.gm->levelFailedMenu->activeSelf());
    w.run(3);
    EXPECT_TRUE(w.gm->levelFailedMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(LevelRunLink, BumpingIntoTheDestinationCompletesAndPays) {
    LevelRunWorld w;
    w.addGameManager();
    GameObject& volume = object("Destination", nullptr, {0, 0, 20});
    volume.setActive(false);
    // The box is left solid, so the bus arrives by collision and the level completes at once,
    // without the seven seconds of the trigger.
    volume.addComponent<BoxCollider>().size = {6, 4, 6};
    auto& dest = volume.addComponent<DestinationManager>();
    dest.fireWorks = &object("Fireworks");
    dest.carCamra = &object("CarCamera");
    dest.DestinationCamra = &object("ArrivalCamera");
    dest.Tag = "Player";
    volume.setActive(true);
    w.frames(1);
    // The test never sets mGameManager; the destination has found the controller by itself within
    // its first frame.
    EXPECT_EQ(dest.mGameManager.tryGet(), w.gm);
    glidingVehicle("Bus", {0, 0, 0}).rigidbody()->velocity = {0, 0, 10};
    ASSERT_TRUE(w.runUntil([&] { return w.gm->levelCompleteMenu->activeSelf(); }, 3));
    // Read from Prefs with no further frame run, so the reward and the opened level must be stored
    // by the time the panel shows.
    EXPECT_EQ(Prefs::getInt("PLAYER_CASH"), 1000);
    EXPECT_EQ(Prefs::getInt("levelTwo"), 1);
}

TEST(LevelRunLink, WithoutALevelRunTheReportIsNamedInTheLog) {
    LevelRunWorld w;
    w.dropCargo();
    // As long as the 2 s and 3 s of the failed panel test together, by which time the report has
    // been made.
    w.run(5);
    bool named = false;
    for (auto& l : Log::captured()) named |= l.find("GameManager.instance is not in the scene") != std::string::npos;
    EXPECT_TRUE(named);
    // With nobody to take the report the game's time runs on.
    EXPECT_EQ(Time::timeScale(), 1);
}
