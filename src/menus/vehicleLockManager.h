#pragma once
// The vehicle store: pages through the vehicles on the turntable, shows price, name and three
// performance bars, buys a locked vehicle with the saved cash and, on play, hands the shown
// vehicle to the levels and starts the loading screen.
#include <string>

#include "menus/Vehicle.h"
#include "platform/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"

namespace hb {

class vehicleLockManager : public Component {
public:
    Ref<GameObject> outOfCash;
    Ref<GameObject> truckHolder;
    Ref<GameObject> loading;
    Ref<GameObject> backLoaing;
    Ref<Text> plyerCash;
    Ref<Text> priceText;
    Ref<Text> name;
    Ref<GameObject> buyBTN;
    Ref<GameObject> playBTN;
    Ref<GameObject> priceTextHolder;
    Ref<Slider> speedSlider;
    Ref<Slider> powerSlider;
    Ref<Slider> handlingSlider;
    Array<Vehicle> cars;
    std::string levelName;
    int index = 0;
    int currentCarPrice = 0;

    void awake() override;
    void start() override;
    void update() override;

    void moveLeft();
    void moveRight();
    void buyVehicle();
    void playGame();
    void ShowOutOfCash();
    void backToSelection();
    void backToMain();
    void showRewaredVideo() {}
    void checkforCarLock();
    void changeDiscription(int number);
    void done();

    static void describe(Describer<vehicleLockManager>& d);

private:
    bool shownVehicleExists(const char* what) const;
    void showCash();
};

}  // namespace hb
