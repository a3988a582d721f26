#pragma once
// A bus stop bay. It takes the bus when the bus faces inside its forward or its reverse angle
// window below the speed limit: the bus stops, the player's controls and driving camera give
// way to the action camera, and the door controller and the passengers take over. The last bay
// of a level marks the level as finished.
#include "platform/Component.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

class manController;

class parkManager : public Component {
public:
    bool completeCheckPoint = false;  // the level's last bay
    Ref<GameObject> actionCamera;     // child 5 of the current vehicle, found 1 s after start
    Ref<GameObject> driveCamera;
    float minimumParkingOffset = 0;        // forward window, exclusive bounds, degrees
    float maximumParkingOffset = 0;
    float secondMinimumParkingOffset = 0;  // reverse window, exclusive bounds, degrees
    float secondMaximumParkingOffset = 0;
    float minimumDistance = 0;
    float busSpeed = 0;  // km/h, exclusive
    Ref<GameObject> gateButton;
    Ref<VehicleController> controller;  // the vehicle last reported inside
    Array<Ref<manController>> myallPassanger;
    int myPassanger = 0;      // still to board here
    int myDropPassanger = 0;  // leave the bus here
    int drops = 0;            // have left the bus here so far
    bool test = false;
    Array<Ref<GameObject>> dropMyPassangerPlz;  // passengers who leave at this stop
    bool park = false;
    bool leaveall = false;
    Ref<GameObject> activeNext;
    bool parkiReverse = false;

    void getActionCaamera();
    void moveAllPassangers();
    void activeBus();

    static void describe(Describer<parkManager>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;

private:
    void stopSequence(VehicleController& vehicle);
    void playCompletionSound();
};

}  // namespace hb
