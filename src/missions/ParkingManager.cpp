#include "missions/ParkingManager.h"

#include <cmath>

#include "shared/LevelReports.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Time.h"

namespace hb {

namespace {
constexpr float kCountdown = 4.0f;  // shows 3 on the first covered frame, completes on 0
}

void ParkingManager::start() { startRoutine("Start", startUp()); }

Routine ParkingManager::startUp() {
    endTime = Time::time() + kCountdown;
    CountDownText->text = "3";
    co_await waitSeconds(0.03f);
    driveCanvas = findWithTag("driveCanvas");
    // Level setup places the truck 0.2 s in; by 2 s it is the one the player drives.
    invoke("findTruck", 2.0f);
}

void ParkingManager::findTruck() {
    GameObject* truck = LevelReports::currentTruck();
    Controller = truck ? truck->getComponent<VehicleController>() : nullptr;
    if (!Controller) Log::warning("ParkingManager: the current truck has no VehicleController");
}

void ParkingManager::kinemate() {
    if (Rigidbody* rb = Controller->rigidbody()) rb->isKinematic = true;
}

void ParkingManager::complete() { reportComplete(); }

// The bay completes its level once. Every covered frame issues another delayed completion; once
// the level is complete they would pay again and stop time again as soon as the next level's
// loading screen lets time run, and that load would never finish.
void ParkingManager::reportComplete() {
    if (reported_) return;
    reported_ = true;
    FinisheD = true;
    cancelInvoke("complete");
    LevelReports::levelComplete();
}

void ParkingManager::setMarking(const Color& c) {
    if (ParkRenderer) ParkRenderer->material.setColor("_Color", c);
}

void ParkingManager::update() {
    if (FinisheD || VehcleParked) return;
    if (t1 && t2) {
        // The truck is not known yet in the first seconds: nothing to brake.
        if (!Controller) return;
        Controller->handbrakeInput = 1;
        if (driveCanvas) driveCanvas->setActive(false);
        startRoutine("CheckTimeToFinisheD", CheckTimeToFinisheD());
        if (Rigidbody* rb = Controller->rigidbody()) rb->mass = 50000;
        invoke("kinemate", 1.0f);
        invoke("complete", 4.0f);
        isFinish = true;
        setMarking({0, 1, 0, 1});
        if (canLoadinnn) {
            TimerCountMen->setActive(true);
            CountDownText->gameObject().setActive(true);
        }
        const float left = endTime - Time::time();
        const int remaining = left > 0 ? static_cast<int>(std::trunc(left)) : 0;
        CountDownText->text = std::to_string(remaining);
        if (remaining == 0) reportComplete();
        return;
    }
    if (TimerCountMen) TimerCountMen->setActive(false);
    stopRoutine("CheckTimeToFinisheD");
    isFinish = false;
    endTime = Time::time() + kCountdown;
    setMarking({1, 0, 0, 1});
}

Routine ParkingManager::CheckTimeToFinisheD() {
    co_await waitSeconds(4.0f);
    if (!isFinish) co_return;
    if (!Score) {
        FinisheD = true;
        Score = true;
        Controller->brakeInput = 1;
        Controller->handbrakeInput = 1;
        Controller->engineRunning = false;
        Controller->canControl = false;
        if (driveCanvas) driveCanvas->setActive(false);
        transform().getChild(0).getChild(2).gameObject().setActive(false);
    }
    VehcleParked = true;
}

void ParkingManager::describe(Describer<ParkingManager>& d) {
    d.field("t1", &ParkingManager::t1);
    d.field("t2", &ParkingManager::t2);
    d.field("FinishMenu", &ParkingManager::FinishMenu);
    d.field("TimerCountMen", &ParkingManager::TimerCountMen);
    d.field("CountDownText", &ParkingManager::CountDownText);
    d.field("Controller", &ParkingManager::Controller);
    d.field("isFinish", &ParkingManager::isFinish);
    d.field("FinisheD", &ParkingManager::FinisheD);
    d.field("Score", &ParkingManager::Score);
    d.field("canLoadinnn", &ParkingManager::canLoadinnn);
    d.field("endTime", &ParkingManager::endTime);
    d.field("ParkRenderer", &ParkingManager::ParkRenderer);
    d.field("timeLimit", &ParkingManager::timeLimit);
    d.field("VehcleParked", &ParkingManager::VehcleParked);
    d.field("driveCanvas", &ParkingManager::driveCanvas);
    d.op("findTruck", &ParkingManager::findTruck);
    d.op("kinemate", &ParkingManager::kinemate);
    d.op("complete", &ParkingManager::complete);
}
HB_COMPONENT(ParkingManager);

}  // namespace hb
