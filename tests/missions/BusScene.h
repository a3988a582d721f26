#pragma once
// A bus with its door controller, seats, walkways and action camera, and bus stops along the
// road, as the bus levels wire them.
#include <string>
#include <vector>

#include "MissionScene.h"
#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"
#include "missions/indexChanger.h"
#include "missions/manController.h"
#include "missions/myWayPoints.h"
#include "missions/parkManager.h"
#include "missions/pleaseSit.h"
#include "platform/Render.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/Passenger.h"

namespace hb::test {

struct BusWorld : MissionWorld {
    VehicleController* bus = nullptr;
    gateManager* gate = nullptr;
    myWayPoints* ways = nullptr;
    GameObject* seats = nullptr;
    GameObject* actionCam = nullptr;
    GameObject* driveCam = nullptr;
    GameObject* doorButton = nullptr;
    CanvasGroup* controls = nullptr;
    busFinderIncomplete* finder = nullptr;

    // The bus stands far off, facing +Z. Its door is on its right (+X) side, two metres ahead
    // of its middle; the boarding path runs from outside the door to inside it, the exit path
    // from inside the door out to the right.
    BusWorld() {
        driveCam = &object("DriveCamera");
        GameObject& canvas = object("Controls");
        controls = &canvas.addComponent<CanvasGroup>();
        doorButton = &object("DoorButton", &canvas);
        auto& picture = doorButton->addComponent<Image>();

        bus = &glidingVehicle("Bus", {100, 0, 0}, 0, {2.5f, 3, 10});
        truck = &bus->gameObject();
        GameObject& body = object("Body", truck);
        seats = &object("Seats", &body);
        for (int s = 0; s < 3; ++s) {
            GameObject& seat = object("Seat" + std::to_string(s), seats, {0.5f, 0, -1.0f - 1.5f * s});
            trigger(seat, {0.6f, 2, 0.6f});
            seat.addComponent<pleaseSit>().seat = s;
        }
        for (int i = 1; i <= 4; ++i) object("Part" + std::to_string(i), truck);
        actionCam = &object("ActionCamera", truck);
        actionCam->setActive(false);

        ways = &truck->addComponent<myWayPoints>();
        ways->allWayPoints = pathOn("Board", {{3, 0, 2}, {0.6f, 0, 2}}, "pick");
        ways->secondWayPoints = pathOn("BoardReverse", {{3, 0, -3}, {0.6f, 0, -3}}, "pick");
        for (auto& p : ways->allWayPoints) p->setActive(false);
        for (auto& p : ways->secondWayPoints) p->setActive(false);
        ways->dropWayPoints = pathOn("Exit", {{0.6f, 0, 2}, {3.5f, 0, 2}, {7, 0, 2}}, "drop");
        ways->dropWayPoints[1]->getComponent<indexChanger>()->thisIsDroper = true;
        ways->dropWayPoints[2]->getComponent<indexChanger>()->myTag = "change";

        gate = &truck->addComponent<gateManager>();
        gate->driveCamera = driveCam;
        gate->gateButton = doorButton;
        gate->backGateAnim = &truck->addComponent<Animator>();
        gate->sprte = Array<std::string>{"doorOpen", "doorClosed"};
        gate->gateImage = &picture;
        gate->controlCanvas = controls;
        finder = &object("BusFinder").addComponent<busFinderIncomplete>();
        finder->mGateManager = gate;
    }

    Array<Ref<GameObject>> pathOn(const std::string& name, std::vector<Vec3> points,
                                  const std::string& tag) {
        Array<Ref<GameObject>> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& p = object(name + std::to_string(i), truck, points[i]);
            trigger(p, {0.6f, 2, 0.6f});
            auto& ic = p.addComponent<indexChanger>();
            ic.index = static_cast<int>(i);
            ic.myTag = tag;
            out.push_back(&p);
        }
        return out;
    }

    // A bus stop bay at `at`, facing +Z, with a forward window (0, 30) and a reverse window
    // (150, 180) below 5 km/h.
    parkManager& stop(const std::string& name, Vec3 at, bool last) {
        GameObject& o = object(name, nullptr, at);
        trigger(o, {8, 4, 14});
        o.addComponent<MeshRenderer>();
        object(name + "Sign", &o);
        auto& p = o.addComponent<parkManager>();
        p.completeCheckPoint = last;
        p.driveCamera = driveCam;
        p.minimumParkingOffset = 0;
        p.maximumParkingOffset = 30;
        p.secondMinimumParkingOffset = 150;
        p.secondMaximumParkingOffset = 180;
        p.busSpeed = 5;
        p.gateButton = doorButton;
        p.activeNext = &object(name + "Next");
        p.activeNext->setActive(false);
        return p;
    }

    // A passenger waiting beside the stop at `at` for seat `seat`.
    manController& passenger(const std::string& name, Vec3 at, int seat, parkManager& pick,
                             parkManager* leave = nullptr) {
        manController& man = makePassenger(object(name, nullptr, at), seat, pick, 2);
        if (leave) man.myDropPoint = leave;
        pick.myPassanger += 1;
        return man;
    }

    // Drives the bus into a bay: it stands at `at` with the heading `yaw` and the speed given.
    void standIn(Vec3 at, float yaw, float speedMs = 0) {
        truck->transform.setPosition(at);
        truck->transform.setEulerAngles({0, yaw, 0});
        bus->rigidbody()->velocity = {speedMs, 0, 0};
    }
};

}  // namespace hb::test
