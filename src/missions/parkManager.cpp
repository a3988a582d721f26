/*
 * Runs a stop from arrival to departure. While a vehicle stands in the trigger, onTriggerStay
 * checks its angle and speed, parks it once, switches on the matching walkway and hands over
 * through stopSequence. The same callback then watches the shared gateManager for an open door and
 * sends off the passengers who leave here. Seats lower myPassanger as people sit down, and
 * activeBus presses the door again once both passenger counts are settled.
 */
#include "missions/parkManager.h"

#include "shared/LevelReports.h"
#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"
#include "missions/manController.h"
#include "missions/myWayPoints.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsColliders.h"
#include "platform/Render.h"

namespace hb {

namespace {
void setAll(Array<Ref<GameObject>>& points, bool on) {
    for (auto& p : points)
        if (p) p->setActive(on);
}
}  // namespace

// The string names the operation that describe registers below, so the two must change together.
void parkManager::start() { invoke("getActionCaamera", 1.0f); }

void parkManager::getActionCaamera() {
    GameObject* truck = LevelReports::currentTruck();
    if (!truck) return;
    // The camera is found by its place among the vehicle's children, so reordering them changes
    // what is picked. The gate gets the same object, which keeps both in step.
    actionCamera = &truck->transform.getChild(5).gameObject();
    gateManager::instance->actionCamera = actionCamera;
}

void parkManager::moveAllPassangers() {
    for (auto& man : myallPassanger)
        if (man) man->myState = hb::state::walk;
}

void parkManager::activeBus() {
    // Both counts must be settled. With 1 still to board and drops at 1 of 2, the last seat taken
    // brings myPassanger to 0 but nothing happens; a call made once drops is 2 presses the door.
    if (myPassanger != 0 || myDropPassanger != drops) return;
    gateButton->setActive(true);
    // The door is open at this moment: the press closes it and starts the departure.
    busFinderIncomplete::instance->mGateManager->press();
}

void parkManager::onTriggerStay(Collider& other) {
    auto* vehicle = other.gameObject().getComponent<VehicleController>();
    if (!vehicle) return;
    controller = vehicle;
    const float angle = math::angle(vehicle->transform().forward(), transform().forward());
    const bool slow = vehicle->speed < busSpeed;
    // The callback repeats while the bus stands here, and park lets only the first match through.
    // This window is tested first, so an angle inside both windows counts as forward.
    if (minimumParkingOffset < angle && angle < maximumParkingOffset && slow && !park) {
        parkiReverse = false;
        park = true;
        vehicle->brakeInput = 1;
        setAll(myWayPoints::instance->allWayPoints, true);
        setAll(myWayPoints::instance->secondWayPoints, false);
        stopSequence(*vehicle);
        if (completeCheckPoint) {
            gateManager::instance->levelcompletee = true;
            playCompletionSound();
        }
    } else if (secondMinimumParkingOffset < angle && angle < secondMaximumParkingOffset && slow &&
               !park) {
        parkiReverse = true;
        park = true;
        vehicle->brakeInput = 1;
        setAll(myWayPoints::instance->allWayPoints, false);
        setAll(myWayPoints::instance->secondWayPoints, true);
        stopSequence(*vehicle);
        if (completeCheckPoint) gateManager::instance->levelcompletee = true;
    }
    // Once the door is open, the passengers who end their ride here get off.
    if (gateManager::instance->open && !leaveall) {
        Log::info("drop");
        for (auto& leaving : dropMyPassangerPlz) {
            if (!leaving) continue;
            if (auto* man = leaving->getComponent<manController>()) man->myState = hb::state::walk;
            // A seated passenger is a child of its seat, so it is detached here or it would ride
            // off with the bus.
            leaving->transform.setParent(nullptr);
        }
        // Without this flag every later callback with the door open would set the same passengers
        // walking again.
        leaveall = true;
    }
}

void parkManager::stopSequence(VehicleController& vehicle) {
    vehicle.canControl = false;
    // A bus standing in the bay from the start parks before the bay has looked for the action
    // camera; without it the stop would stay half done and never serve its passengers.
    if (!actionCamera) getActionCaamera();
    driveCamera->setActive(false);
    actionCamera->setActive(true);
    gateManager& gate = gateManager::instance.get();
    gate.currentPoint = this;
    // A kinematic body ignores forces, which holds the bus in place while passengers walk to and
    // from it.
    if (Rigidbody* rb = vehicle.rigidbody()) rb->isKinematic = true;
    if (auto* marking = getComponent<MeshRenderer>()) marking->setEnabled(false);
    transform().getChild(0).gameObject().setActive(false);
    test = gate.open;
    gate.hideControls();
}

// The completion sound is a level actor on the bay's own object, reached by its name.
void parkManager::playCompletionSound() {
    // The match is on the type's name, so the class itself is not needed here. Only the first live
    // match is called, and a bay without one stays silent.
    for (auto& c : gameObject().components())
        if (!c->state().destroyed && c->typeName() == "completionSound") {
            LevelReports::callByName(*c, "iMcomplte");
            return;
        }
}

void parkManager::describe(Describer<parkManager>& d) {
    d.field("completeCheckPoint", &parkManager::completeCheckPoint);
    d.field("actionCamera", &parkManager::actionCamera);
    d.field("driveCamera", &parkManager::driveCamera);
    d.field("minimumParkingOffset", &parkManager::minimumParkingOffset);
    d.field("maximumParkingOffset", &parkManager::maximumParkingOffset);
    d.field("secondMinimumParkingOffset", &parkManager::secondMinimumParkingOffset);
    d.field("secondMaximumParkingOffset", &parkManager::secondMaximumParkingOffset);
    d.field("minimumDistance", &parkManager::minimumDistance);
    d.field("busSpeed", &parkManager::busSpeed);
    d.field("gateButton", &parkManager::gateButton);
    d.field("controller", &parkManager::controller);
    d.field("myallPassanger", &parkManager::myallPassanger);
    d.field("myPassanger", &parkManager::myPassanger);
    d.field("myDropPassanger", &parkManager::myDropPassanger);
    d.field("drops", &parkManager::drops);
    d.field("test", &parkManager::test);
    d.field("dropMyPassangerPlz", &parkManager::dropMyPassangerPlz);
    d.field("park", &parkManager::park);
    d.field("leaveall", &parkManager::leaveall);
    d.field("activeNext", &parkManager::activeNext);
    d.field("parkiReverse", &parkManager::parkiReverse);
    d.op("getActionCaamera", &parkManager::getActionCaamera);
    d.op("moveAllPassangers", &parkManager::moveAllPassangers);
    d.op("activeBus", &parkManager::activeBus);
}
HB_COMPONENT(parkManager);

}  // namespace hb
