#include "missions/gateManager.h"

#include "shared/LevelReports.h"
#include "missions/parkManager.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

Ref<gateManager> gateManager::instance;

void gateManager::awake() {
    // One door controller per game: a second one removes its own object.
    if (instance && instance.tryGet() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
}

void gateManager::press() {
    if (open) {
        door = false;
        open = false;
        closeGate();
        gateImage->sprite = sprte[1];
        showControls();
    } else {
        door = true;
        open = true;
        openGate();
        hideControls();
        gateImage->sprite = sprte[0];
    }
}

void gateManager::setTruckKinematic(bool on) {
    GameObject* truck = LevelReports::currentTruck();
    if (!truck) return;
    if (auto* rb = truck->getComponent<Rigidbody>()) rb->isKinematic = on;
}

void gateManager::openGate() {
    // Opened again before the bus left: the departure the close started is called off, or the
    // bus would drive on with its door open and stand frozen with no door button.
    cancelInvoke("activeBusNow");
    backGateAnim->setBool("open", true);
    backGateAnim->setBool("close", false);
    // The vehicle cannot move while the door is open.
    setTruckKinematic(true);
    currentPoint->moveAllPassangers();
    gateButton->setActive(false);
}

void gateManager::closeGate() {
    backGateAnim->setBool("open", false);
    backGateAnim->setBool("close", true);
    setTruckKinematic(false);
    pressForBusControl();
    gateButton->setActive(false);
}

void gateManager::pressForBusControl() { invoke("activeBusNow", 2.0f); }

void gateManager::activeBusNow() {
    driveCamera->setActive(true);
    actionCamera->setActive(false);
    parkManager& stop = currentPoint.get();
    if (stop.completeCheckPoint) {
        // Last stop: controls stay off, the driving controls stay hidden.
        destroy(stop.gameObject());
        invoke("levelComplete", 2.0f);
        return;
    }
    if (GameObject* truck = LevelReports::currentTruck())
        if (auto* vehicle = truck->getComponent<VehicleController>()) {
            vehicle->canControl = true;
            // The stop put the brake on; the vehicle keeps a brake the game set, so handing the
            // controls back must also let it go, or the bus could not drive on.
            vehicle->brakeInput = 0;
        }
    // The map marker of the stop just served.
    if (GameObject* marker = findObject("MMButtonItem(Clone)")) destroy(*marker);
    stop.activeNext->setActive(true);
    destroy(stop.gameObject());
}

void gateManager::levelComplete() { LevelReports::levelComplete(); }

void gateManager::hideControls() { controlCanvas->alpha = 0; }

void gateManager::showControls() {
    if (!levelcompletee) controlCanvas->alpha = 1;
}

void gateManager::describe(Describer<gateManager>& d) {
    d.shared("instance", &gateManager::instance);
    d.field("currentPoint", &gateManager::currentPoint);
    d.field("driveCamera", &gateManager::driveCamera);
    d.field("actionCamera", &gateManager::actionCamera);
    d.field("gateButton", &gateManager::gateButton);
    d.field("backGateAnim", &gateManager::backGateAnim);
    d.field("open", &gateManager::open);
    d.field("sprte", &gateManager::sprte);
    d.field("gateImage", &gateManager::gateImage);
    d.field("door", &gateManager::door);
    d.field("controlCanvas", &gateManager::controlCanvas);
    d.field("levelcompletee", &gateManager::levelcompletee);
    d.op("press", &gateManager::press);
    d.op("openGate", &gateManager::openGate);
    d.op("closeGate", &gateManager::closeGate);
    d.op("pressForBusControl", &gateManager::pressForBusControl);
    d.op("activeBusNow", &gateManager::activeBusNow);
    d.op("levelComplete", &gateManager::levelComplete);
    d.op("hideControls", &gateManager::hideControls);
    d.op("showControls", &gateManager::showControls);
}
HB_COMPONENT(gateManager);

}  // namespace hb
