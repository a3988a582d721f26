/*
 * Settles which of the five vehicles this scene plays with and how it is steered. awake fixes the
 * index, then start passes it through switchManager to nowIn, which connects the chosen vehicle to
 * the camera, door buttons and minimap and removes the rest. start then applies the saved control
 * mode through the same methods the mode buttons can use. The chosen vehicle is not switched on
 * here until activatetruck is called.
 */
#include "level/TruckSwitchManager.h"

#include <fmt/format.h>

#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"
#include "platform/Minimap.h"
#include "platform/MinimapCompass.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Outline.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb {

void TruckSwitchManager::awake() {
    instance = this;
    // Done in awake so that start already sees the test index. The index is static, so the
    // replacement also stays for later scenes.
    if (testing) SELECTED_TRUCK = whichPlayer;
}

void TruckSwitchManager::start() {
    switchManager(SELECTED_TRUCK);
    // The chosen method writes the same value back, which changes nothing. A stored value outside
    // 0 to 2 leaves the mode and the highlights as they are.
    switch (hb::Prefs::getInt("controlType")) {
        case 2: useTiltNow(); break;
        case 1: useStreeingNow(); break;
        case 0: useBTNnow(); break;
        default: break;
    }
}

// Relies on currentTruck, which nowIn sets, so a successful switchManager call has to come first.
void TruckSwitchManager::activatetruck() { currentTruck->setActive(true); }

// Checks the index before anything is touched: a value such as 7 is logged and no vehicle is
// destroyed. Without this check vehicle() would take 7 for p5.
void TruckSwitchManager::switchManager(int levelNumber) {
    switch (levelNumber) {
        case 0: nowInP1(); break;
        case 1: nowInP2(); break;
        case 2: nowInP3(); break;
        case 3: nowInP4(); break;
        case 4: nowInP5(); break;
        default:
            hb::Log::error(fmt::format(
                "TruckSwitchManager: vehicle index {} names no vehicle (p1 to p5 are 0 to 4); no "
                "vehicle is chosen",
                levelNumber));
            break;
    }
}

// The method names count from 1 and the indices from 0, so nowInP1 picks index 0 and nowInP5 index
// 4.
void TruckSwitchManager::nowInP1() { nowIn(0); }
void TruckSwitchManager::nowInP2() { nowIn(1); }
void TruckSwitchManager::nowInP3() { nowIn(2); }
void TruckSwitchManager::nowInP4() { nowIn(3); }
void TruckSwitchManager::nowInP5() { nowIn(4); }

// Returns the member itself, not a copy. The default covers index 4 but also takes in other
// values, so callers must stay within 0 to 4.
hb::Ref<hb::GameObject>& TruckSwitchManager::vehicle(int index) {
    switch (index) {
        case 0: return p1;
        case 1: return p2;
        case 2: return p3;
        case 3: return p4;
        default: return p5;
    }
}

void TruckSwitchManager::nowIn(int index) {
    // The chosen slot must be filled. The other four may be empty, since the loop at the end skips
    // those.
    hb::GameObject& chosen = *vehicle(index);
    // The vehicles wait switched off in the scene, so their components are looked up inactive.
    auto* controller = chosen.getComponentInChildren<hb::VehicleController>(true);
    if (!controller)
        hb::Log::error(fmt::format("TruckSwitchManager: vehicle '{}' has no VehicleController",
                                   chosen.path()));
    // A missing controller does not stop the switch: null is handed to the settings and the
    // camera, and the remaining steps still run.
    hb::VehicleSettings::setActivePlayerVehicle(controller);
    CarCam->playerCar = controller;  // it catches up once the vehicle stands at its spawn point
    currentTruck = &chosen;
    hb::GameObject& finderObject = *mBusFinder;
    auto* finder = finderObject.getComponent<hb::busFinderIncomplete>();
    auto* door = chosen.getComponentInChildren<hb::gateManager>(true);
    // Both parts are needed for the link; if either is missing, the finder keeps the door
    // controller it had and the warning says which one was not found.
    if (finder && door) finder->mGateManager = door;
    else
        hb::Log::warning(fmt::format(
            "TruckSwitchManager: the door buttons get no door controller (busFinderIncomplete on "
            "'{}': {}, gateManager under '{}': {})",
            finderObject.path(), finder ? "found" : "missing", chosen.path(), door ? "found" : "missing"));
    // A level may go without the minimap; then there is nothing to point.
    if (hb::GameObject* minimap = target.tryGet()) follow(*minimap, chosen, "target");
    if (hb::GameObject* compass = compassTaget.tryGet()) follow(*compass, chosen, "compassTaget");
    // Index 2 destroys p1, p2, p4 and p5. The choice is therefore final for this scene: a later
    // call with another index would find its vehicle gone.
    for (int other = 0; other < 5; ++other)
        if (other != index)
            if (hb::GameObject* gone = vehicle(other).tryGet()) hb::destroy(*gone);
}

// The Minimap is tried first, so a holder carrying both components gets just that one pointed. The
// last argument serves only to name the field in the warning.
void TruckSwitchManager::follow(hb::GameObject& holder, hb::GameObject& chosen, const char* what) {
    if (auto* map = holder.getComponent<hb::Minimap>()) {
        map->target = &chosen;
        return;
    }
    if (auto* compass = holder.getComponent<hb::MinimapCompass>()) {
        compass->target = &chosen;
        return;
    }
    hb::Log::warning(fmt::format("TruckSwitchManager: {} '{}' has nothing that follows a target",
                                 what, holder.path()));
}

void TruckSwitchManager::highlightControlMode(int mode) {
    // Needs at least three entries in allOutLIne. Mode 1 enables entry 1 and disables 0 and 2, so
    // one highlight is on at a time.
    for (int i = 0; i < 3; ++i) allOutLIne[i]->setEnabled(i == mode);
}

// In this method and the next two, one number is both the highlight index and the saved
// controlType, and start switches on it. Changing it in one place means changing it in all of
// them.
void TruckSwitchManager::useBTNnow() {
    hb::VehicleSettings::setControlMode(hb::MobileControlMode::Buttons);
    highlightControlMode(0);
    hb::Prefs::setInt("controlType", 0);
}

void TruckSwitchManager::useStreeingNow() {
    hb::VehicleSettings::setControlMode(hb::MobileControlMode::SteeringWheel);
    highlightControlMode(1);
    hb::Prefs::setInt("controlType", 1);
}

void TruckSwitchManager::useTiltNow() {
    hb::VehicleSettings::setControlMode(hb::MobileControlMode::Tilt);
    highlightControlMode(2);
    hb::Prefs::setInt("controlType", 2);
}

void TruckSwitchManager::describe(hb::Describer<TruckSwitchManager>& d) {
    d.shared("instance", &TruckSwitchManager::instance);
    d.shared("SELECTED_TRUCK", &TruckSwitchManager::SELECTED_TRUCK);
    d.field("currentTruck", &TruckSwitchManager::currentTruck);
    d.field("whichPlayer", &TruckSwitchManager::whichPlayer);
    d.field("CarCam", &TruckSwitchManager::CarCam);
    d.field("map", &TruckSwitchManager::map);
    d.field("target", &TruckSwitchManager::target);
    d.field("compassTaget", &TruckSwitchManager::compassTaget);
    d.field("allOutLIne", &TruckSwitchManager::allOutLIne);
    d.field("p1", &TruckSwitchManager::p1);
    d.field("p2", &TruckSwitchManager::p2);
    d.field("p3", &TruckSwitchManager::p3);
    d.field("p4", &TruckSwitchManager::p4);
    d.field("p5", &TruckSwitchManager::p5);
    d.field("mBusFinder", &TruckSwitchManager::mBusFinder);
    d.field("testing", &TruckSwitchManager::testing);
    d.op("activatetruck", &TruckSwitchManager::activatetruck);
    d.op("switchManager", &TruckSwitchManager::switchManager);
    d.op("nowInP1", &TruckSwitchManager::nowInP1);
    d.op("nowInP2", &TruckSwitchManager::nowInP2);
    d.op("nowInP3", &TruckSwitchManager::nowInP3);
    d.op("nowInP4", &TruckSwitchManager::nowInP4);
    d.op("nowInP5", &TruckSwitchManager::nowInP5);
    d.op("useBTNnow", &TruckSwitchManager::useBTNnow);
    d.op("useStreeingNow", &TruckSwitchManager::useStreeingNow);
    d.op("useTiltNow", &TruckSwitchManager::useTiltNow);
}
HB_COMPONENT(TruckSwitchManager);

}  // namespace hb
