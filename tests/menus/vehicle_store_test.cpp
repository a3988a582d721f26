// The vehicle store in the garage: ownership by name, buying with the saved cash, paging and
// the choice handed to the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>

#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "MenuScene.h"
#include "engine/PrefStore.h"
#include "level/TruckSwitchManager.h"
#include "menus/vehicleLockManager.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/SaveFaults.h"

namespace hb {
namespace {

using menutest::MenuScene;

class Garage : public ::testing::Test {
protected:
    MenuScene s;
    vehicleLockManager& store() { return s.get<vehicleLockManager>("Garage"); }
    std::string shownName() { return s.get<Text>("Canvas/Info/Name").text; }
    void openGarage() {
        s.open("Garage");
        // The cash bar may lag behind the saved cash by up to ten frames, so this many are run
        // before a test looks at the screen.
        s.frames(10);
    }
};

TEST_F(Garage, AFreshInstallOwnsTheFirstVehicleOnly) {
    openGarage();
    EXPECT_EQ(Prefs::getInt("City hopper"), 1);
    EXPECT_EQ(shownName(), "City hopper");
    EXPECT_TRUE(s.active("Canvas/PlayButton"));
    EXPECT_FALSE(s.active("Canvas/BuyButton"));
    EXPECT_FALSE(s.active("Canvas/PriceHolder"));
    for (int i = 1; i < store().cars.length(); ++i) EXPECT_TRUE(store().cars[i].isLocked) << i;
    EXPECT_EQ(s.get<Text>("Canvas/CashBar/Cash").text, "0");
}

TEST_F(Garage, TheShownVehicleShowsItsPriceStatsAndModel) {
    openGarage();
    store().moveRight();
    const Vehicle& car = store().cars[1];
    EXPECT_EQ(shownName(), car.Name);
    EXPECT_EQ(s.get<Text>("Canvas/PriceHolder/Price").text, std::to_string(car.price));
    // The sliders take the stats divided by 100, so a speed of 60 stands at 0.6.
    EXPECT_FLOAT_EQ(s.get<Slider>("Canvas/Info/SpeedRow/Speed").value, car.speed / 100);
    EXPECT_FLOAT_EQ(s.get<Slider>("Canvas/Info/PowerRow/Power").value, car.power / 100);
    EXPECT_FLOAT_EQ(s.get<Slider>("Canvas/Info/HandlingRow/Handling").value, car.handeling / 100);
    EXPECT_TRUE(s.at("TruckHolder/Car1").activeSelf());
    EXPECT_FALSE(s.at("TruckHolder/Car0").activeSelf());
    EXPECT_TRUE(s.active("Canvas/BuyButton"));
    EXPECT_FALSE(s.active("Canvas/PlayButton"));
}

TEST_F(Garage, PagingWrapsAtBothEnds) {
    openGarage();
    const int last = store().cars.length() - 1;
    // The garage opens on vehicle 0, so one step left lands on the last index, and one step right
    // from there returns to 0.
    store().moveLeft();
    EXPECT_EQ(store().index, last);
    EXPECT_EQ(shownName(), store().cars[last].Name);
    store().moveRight();
    EXPECT_EQ(store().index, 0);
}

// The cash is given relative to the price, so the cases hold whatever vehicle 1 costs: 0 spends
// everything and -1 is one short.
struct BuyCase {
    const char* name;
    int cashOverPrice;  // cash minus the price of vehicle 1
    bool bought;
};

class Buying : public Garage, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, NeedsAtLeastThePrice) {
    const auto& c = GetParam();
    openGarage();
    store().moveRight();
    // A copy, where other tests take a reference, so the expected name and price are those from
    // before the purchase.
    const Vehicle car = store().cars[1];
    Prefs::setInt("PLAYER_CASH", car.price + c.cashOverPrice);
    s.get<Button>("Canvas/BuyButton").press();
    EXPECT_EQ(Prefs::getInt(car.Name), c.bought ? 1 : 0);
    // A purchase leaves what was over the price, 250 in the last case; a refusal leaves the cash
    // as it was, one below the price.
    EXPECT_EQ(Prefs::getInt("PLAYER_CASH"), c.bought ? c.cashOverPrice : car.price + c.cashOverPrice);
    EXPECT_EQ(s.active("Canvas/OutOfCash"), !c.bought);
    EXPECT_EQ(s.active("TruckHolder"), c.bought);
    EXPECT_EQ(s.active("Canvas/PlayButton"), c.bought);
    if (!c.bought) {
        s.get<Button>("Canvas/OutOfCash/OkButton").press();
        EXPECT_FALSE(s.active("Canvas/OutOfCash"));
        EXPECT_TRUE(s.active("TruckHolder"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cash, Buying,
                         ::testing::Values(BuyCase{"exactlyEnough", 0, true}, BuyCase{"oneShort", -1, false},
                                           BuyCase{"more", 250, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Garage, TwoVehiclesWithOneNameShareTheirOwnership) {
    openGarage();
    // Ownership is saved under the vehicle's name, so one saved value covers both vehicles, and
    // buying the first must also unlock the second.
    store().cars[2].Name = store().cars[1].Name;
    store().index = 1;
    store().changeDiscription(1);
    Prefs::setInt("PLAYER_CASH", 100000);
    store().buyVehicle();
    EXPECT_FALSE(store().cars[1].isLocked);
    EXPECT_FALSE(store().cars[2].isLocked);
}

TEST_F(Garage, ACashChangeElsewhereShowsWithinTenFrames) {
    openGarage();
    Prefs::setInt("PLAYER_CASH", 4200);
    s.frames(10);
    EXPECT_EQ(s.get<Text>("Canvas/CashBar/Cash").text, "4200");
}

TEST_F(Garage, PlayHandsTheShownVehicleToTheLevelsAndLoadsTheLevelChoice) {
    // Written before the garage opens, so the vehicle two steps to the right is already owned and
    // can be played without buying it.
    Prefs::setInt("Intercity", 1);
    openGarage();
    store().moveRight();
    store().moveRight();
    s.get<Button>("Canvas/PlayButton").press();
    EXPECT_EQ(TruckSwitchManager::SELECTED_TRUCK, 2);
    EXPECT_TRUE(s.untilScene("levelSelect"));
}

TEST_F(Garage, TheStoreResumesTimeLeftPausedByTheScreenBefore) {
    Time::setTimeScale(0);
    openGarage();
    EXPECT_EQ(Time::timeScale(), 1);
}

// The game is killed as a second commit of the purchase would begin: the price is taken
// only with the vehicle owned.
TEST_F(Garage, AGameKilledWhileAPurchaseSavesHasThePriceAndTheVehicleTogether) {
    // mkdtemp fills in the X's in place, so the path of the save is put together only after it.
    std::string folder = (std::filesystem::temp_directory_path() / "haulbay-garage-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.sqlite";
    std::string name;
    int price = 0;
    // What the child does to the scene and the variables stays in the child; only the save file
    // reaches back to this process. The results are therefore read from that file, and name and
    // price are looked up again below.
    const auto end = test::runInChild([&] {
        test::installCommitKiller();
        s.world.setPrefs(std::make_shared<engine::PrefStore>(path));
        openGarage();
        store().moveRight();
        Prefs::setInt("PLAYER_CASH", store().cars[1].price + 40);
        // Armed only now, so that saves made while opening the garage or setting the cash are not
        // taken for the purchase. If price and vehicle go into one commit, the child runs to its
        // end; a second commit would kill it.
        test::killAtCommit(2);
        s.get<Button>("Canvas/BuyButton").press();
    });
    openGarage();  // the same garage in this process, for the vehicle's name and price
    name = store().cars[1].Name;
    price = store().cars[1].price;
    EXPECT_FALSE(end.killed) << "the purchase saved in more than one commit";
    {
        // The save is opened anew from disk: price + 40 less the price leaves 40, and the
        // vehicle's name holds 1. The block closes this store before the folder is removed.
        engine::PrefStore saved(path);
        EXPECT_EQ(saved.getInt("PLAYER_CASH", 0), 40) << "price " << price;
        EXPECT_EQ(saved.getInt(name, 0), 1);
    }
    std::filesystem::remove_all(folder);
}

// A scene index outside the vehicles is reported; nothing is bought or started.
TEST_F(Garage, AnIndexOutsideTheVehiclesIsLoggedAndChangesNothing) {
    openGarage();
    // With 5 vehicles the valid indexes are 0 to 4. The cash set next is ample, so only the index
    // can stop the purchase.
    store().index = 7;
    Prefs::setInt("PLAYER_CASH", 100000);
    store().buyVehicle();
    store().playGame();
    // A scene change can take some frames, so they are run before checking that the garage is
    // still the active scene.
    s.frames(10);
    EXPECT_EQ(Prefs::getInt("PLAYER_CASH"), 100000);
    EXPECT_EQ(SceneManager::activeSceneName(), "Garage");
    EXPECT_TRUE(Log::contains("Garage: buyVehicle: vehicle 7 does not exist (5 vehicles)"));
    EXPECT_TRUE(Log::contains("Garage: playGame: vehicle 7 does not exist (5 vehicles)"));
}

}  // namespace
}  // namespace hb

namespace hb {
namespace {

// The garage sells the coaches the levels place: same order, names from their labels, and bars
// that follow their tuning (speed = top speed, power against the strongest, handling = twice the
// steering angle), so a retuned coach must be shown anew.
TEST_F(Garage, ShowsTheFleetOfTheLevelsWithItsTuning) {
    std::ifstream file(std::string(HAULBAY_SOURCE_DIR) + "/assets/levels/vehicles.json");
    ASSERT_TRUE(file) << "assets/levels/vehicles.json";
    const auto fleet = nlohmann::json::parse(file)["vehicles"];
    openGarage();
    ASSERT_EQ(store().cars.size(), fleet.size());
    float strongest = 0;
    for (const auto& v : fleet) strongest = std::max(strongest, v["power"].get<float>());
    // Starting from -1 lets the first vehicle cost 0, while each later price must be higher than
    // the one before it.
    int previousPrice = -1;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        const Vehicle& car = store().cars[i];
        EXPECT_EQ(car.Name, fleet[i]["label"].get<std::string>()) << i;
        EXPECT_FLOAT_EQ(car.speed, fleet[i]["topSpeed"].get<float>()) << i;
        // Power is shown as a share of the strongest vehicle: 300 against 400 gives 75. The
        // tolerance of 0.5 leaves room for a value rounded to a whole number.
        EXPECT_NEAR(car.power, 100 * fleet[i]["power"].get<float>() / strongest, 0.5f) << i;
        EXPECT_FLOAT_EQ(car.handeling, 2 * fleet[i]["handling"].get<float>()) << i;
        EXPECT_GT(car.price, previousPrice) << i;
        previousPrice = car.price;
    }
    EXPECT_EQ(store().cars[0].price, 0);
}

}  // namespace
}  // namespace hb
