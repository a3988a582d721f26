#pragma once
// Vehicle switching: the gameplay scene holds all five vehicles. This piece keeps the one the
// player chose, destroys the others, points the follow camera, the minimap and its compass at
// it, and applies the saved control mode with its highlighted button.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class VehicleCamera;
class Outline;

class TruckSwitchManager : public hb::Component {
public:
    static inline hb::Ref<TruckSwitchManager> instance;
    // The chosen vehicle, 0 to 4 for p1 to p5; survives scene loads, not saved.
    static inline int SELECTED_TRUCK = 0;
    hb::Ref<hb::GameObject> currentTruck;
    int whichPlayer = 0;  // vehicle index used when `testing` is set
    hb::Ref<hb::VehicleCamera> CarCam;
    hb::Ref<hb::GameObject> map;  // the minimap's canvas; set in the scene, nothing reads it
    // The minimap and its compass: the objects carrying them. Their `target` is pointed at the
    // chosen vehicle.
    hb::Ref<hb::GameObject> target;
    hb::Ref<hb::GameObject> compassTaget;
    // Highlights of the control-mode buttons: [0] buttons, [1] steering wheel, [2] tilt.
    hb::Array<hb::Ref<hb::Outline>> allOutLIne;
    hb::Ref<hb::GameObject> p1, p2, p3, p4, p5;
    // The object carrying `busFinderIncomplete`, which holds the current door controller for the
    // door buttons; its `mGateManager` is set to the chosen vehicle's `gateManager`.
    hb::Ref<hb::GameObject> mBusFinder;
    bool testing = false;  // when set, `whichPlayer` replaces SELECTED_TRUCK on creation

    void awake() override;
    void start() override;

    void activatetruck();
    void switchManager(int levelNumber);
    void nowInP1();
    void nowInP2();
    void nowInP3();
    void nowInP4();
    void nowInP5();
    void useBTNnow();
    void useStreeingNow();
    void useTiltNow();

    static void describe(hb::Describer<TruckSwitchManager>& d);

private:
    // Makes vehicle `index` (0 to 4) the current one and destroys the other four.
    void nowIn(int index);
    hb::Ref<hb::GameObject>& vehicle(int index);
    void highlightControlMode(int mode);
    // Points the minimap or compass on `holder` at `vehicle`.
    static void follow(hb::GameObject& holder, hb::GameObject& vehicle, const char* what);
};

}  // namespace hb
