/*
 * Drives the vehicle store from preferences that hold the cash and one ownership flag per vehicle
 * name. awake loads the locks, start shows the vehicle at index, and the move methods change index
 * and redraw through changeDiscription. That method also stores the price buyVehicle charges. done
 * repeats the whole refresh after a purchase and periodically from update, so the screen follows
 * the saved state.
 */
#include "menus/vehicleLockManager.h"

#include "level/TruckSwitchManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

void vehicleLockManager::awake() {
    // The time scale outlives a scene change, so a pause left by an earlier screen ends here.
    Time::setTimeScale(1);
    if (cars.empty()) Log::warning(fmt::format("{}: vehicleLockManager has no vehicles", gameObject().path()));
    else Prefs::setInt(cars[0].Name, 1);  // the first vehicle is always owned
    showCash();
    outOfCash->setActive(false);
    // Runs after the first vehicle's flag is written and before start draws the page, since
    // changeDiscription relies on isLocked.
    checkforCarLock();
}

void vehicleLockManager::start() { changeDiscription(index); }

void vehicleLockManager::update() {
    // Refreshing every tenth frame picks up cash or ownership saved by other components without
    // reading the preferences on each frame.
    if (Time::frameCount() % 10 == 0) done();
}

void vehicleLockManager::showCash() {
    if (auto* label = plyerCash.tryGet()) label->text = std::to_string(Prefs::getInt("PLAYER_CASH"));
}

// index is a public, registered field and can be set out of range, so it is tested before use.
// what names the refused operation in the log.
bool vehicleLockManager::shownVehicleExists(const char* what) const {
    if (index >= 0 && index < cars.length()) return true;
    Log::warning(fmt::format("{}: {}: vehicle {} does not exist ({} vehicles)", gameObject().path(), what, index,
                             cars.length()));
    return false;
}

void vehicleLockManager::moveLeft() {
    if (cars.empty()) return;
    // Wraps from the first vehicle to the last: with 4 vehicles, 0 becomes 3. A negative index
    // lands there too.
    index = index <= 0 ? cars.length() - 1 : index - 1;
    changeDiscription(index);
}

void vehicleLockManager::moveRight() {
    if (cars.empty()) return;
    // Wraps the other way: with 4 vehicles, 3 becomes 0, as does an index beyond the end.
    index = index >= cars.length() - 1 ? 0 : index + 1;
    changeDiscription(index);
}

void vehicleLockManager::buyVehicle() {
    if (!shownVehicleExists("buyVehicle")) return;
    {
        // The price and the ownership reach the save together, and the balance read is the
        // one the price comes off.
        Prefs::Batch together;
        const int cash = Prefs::getInt("PLAYER_CASH");
        // currentCarPrice comes from the last changeDiscription, so that must have run for the
        // current index. Cash equal to the price is enough: 500 against 500 leaves 0.
        if (cash < currentCarPrice) {
            ShowOutOfCash();
            // Nothing has been written at this point, so cash and ownership stay as they were.
            return;
        }
        Prefs::setInt("PLAYER_CASH", cash - currentCarPrice);
        Prefs::setInt(cars[index].Name, 1);
    }
    // Called after the batch's scope has ended, then reads back the new ownership and cash, which
    // swaps the buy button for the play button.
    done();
}

void vehicleLockManager::playGame() {
    if (!shownVehicleExists("playGame")) return;
    // Set before the loading object is activated, so the choice is in place when loading begins.
    TruckSwitchManager::SELECTED_TRUCK = index;
    loading->setActive(true);
}

// Hides the vehicles behind the message; backToSelection is the exact reverse.
void vehicleLockManager::ShowOutOfCash() {
    truckHolder->setActive(false);
    outOfCash->setActive(true);
}

void vehicleLockManager::backToSelection() {
    truckHolder->setActive(true);
    outOfCash->setActive(false);
}

void vehicleLockManager::backToMain() { backLoaing->setActive(true); }

void vehicleLockManager::checkforCarLock() {
    // The saved flag decides: 0 means locked, and whatever isLocked held before is overwritten.
    for (auto& car : cars) car.isLocked = Prefs::getInt(car.Name) == 0;
}

// Shows one vehicle and hides the others. A number out of range is logged and matches no entry, so
// every model is hidden while the texts, bars, buttons and currentCarPrice keep their previous
// values.
void vehicleLockManager::changeDiscription(int number) {
    if (number < 0 || number >= cars.length())
        Log::warning(fmt::format("{}: changeDiscription: vehicle {} does not exist ({} vehicles)",
                                 gameObject().path(), number, cars.length()));
    for (int i = 0; i < cars.length(); ++i) {
        Vehicle& car = cars[i];
        if (i != number) {
            if (auto* model = car.CarObject.tryGet()) model->setActive(false);
            continue;
        }
        if (auto* model = car.CarObject.tryGet()) model->setActive(true);
        currentCarPrice = car.price;
        priceText->text = std::to_string(car.price);
        name->text = car.Name;
        // Scales ratings of 0 to 100 down to the slider's 0 to 1, so 75 becomes 0.75.
        speedSlider->value = car.speed / 100.0f;
        powerSlider->value = car.power / 100.0f;
        handlingSlider->value = car.handeling / 100.0f;
        // Play and buy exclude each other, and the price shows only while there is something to
        // buy.
        playBTN->setActive(!car.isLocked);
        buyBTN->setActive(car.isLocked);
        priceTextHolder->setActive(car.isLocked);
    }
}

// The locks are refreshed first because changeDiscription chooses the buttons from isLocked.
void vehicleLockManager::done() {
    checkforCarLock();
    showCash();
    changeDiscription(index);
}

void vehicleLockManager::describe(Describer<vehicleLockManager>& d) {
    d.field("outOfCash", &vehicleLockManager::outOfCash);
    d.field("truckHolder", &vehicleLockManager::truckHolder);
    d.field("loading", &vehicleLockManager::loading);
    d.field("backLoaing", &vehicleLockManager::backLoaing);
    d.field("plyerCash", &vehicleLockManager::plyerCash);
    d.field("priceText", &vehicleLockManager::priceText);
    d.field("name", &vehicleLockManager::name);
    d.field("buyBTN", &vehicleLockManager::buyBTN);
    d.field("playBTN", &vehicleLockManager::playBTN);
    d.field("priceTextHolder", &vehicleLockManager::priceTextHolder);
    d.field("speedSlider", &vehicleLockManager::speedSlider);
    d.field("powerSlider", &vehicleLockManager::powerSlider);
    d.field("handlingSlider", &vehicleLockManager::handlingSlider);
    d.field("cars", &vehicleLockManager::cars);
    d.field("levelName", &vehicleLockManager::levelName);
    d.field("index", &vehicleLockManager::index);
    d.field("currentCarPrice", &vehicleLockManager::currentCarPrice);
    d.op("moveLeft", &vehicleLockManager::moveLeft);
    d.op("moveRight", &vehicleLockManager::moveRight);
    d.op("buyVehicle", &vehicleLockManager::buyVehicle);
    d.op("playGame", &vehicleLockManager::playGame);
    d.op("ShowOutOfCash", &vehicleLockManager::ShowOutOfCash);
    d.op("backToSelection", &vehicleLockManager::backToSelection);
    d.op("backToMain", &vehicleLockManager::backToMain);
    d.op("showRewaredVideo", &vehicleLockManager::showRewaredVideo);
    d.op("checkforCarLock", &vehicleLockManager::checkforCarLock);
    d.op("changeDiscription", &vehicleLockManager::changeDiscription);
    d.op("done", &vehicleLockManager::done);
}
HB_COMPONENT(vehicleLockManager);

}  // namespace hb
