/*
 * Walks a passenger to the bus, to its seat and out again, showing the matching posture. myState
 * sets posture and speed, while arrived, drop and the tag decide which target it faces. pointIndex
 * picks the point on the current path; it is not advanced here but by the trigger points, such as
 * indexChanger, as the passenger enters them.
 */
#include "missions/manController.h"

#include "shared/LevelReports.h"
#include "missions/gateManager.h"
#include "missions/myWayPoints.h"
#include "missions/parkManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {

void manController::start() {
    // Until this lookup has run, the branches that need busWayPoint are skipped unless it was
    // filled in beforehand.
    invoke("waypoit", 1.0f);
    iAmDoing(myState);
}

void manController::waypoit() {
    GameObject* truck = LevelReports::currentTruck();
    if (!truck) return;
    busWayPoint = truck->getComponent<myWayPoints>();
    // The seats are the children of the first child of the truck's first child, so the order of
    // objects in the truck matters.
    seats = &truck->transform.getChild(0).getChild(0).gameObject();
}

// Turns on one of the three flags and clears the other two, so they agree with the speed and
// posture; an unknown state leaves everything as it was.
void manController::iAmDoing(hb::state s) {
    const char* posture = nullptr;
    switch (s) {
        case hb::state::walk:
            walk = true, idle = false, sit = false;
            mySpeed = moveSpeed;
            posture = "walk";
            break;
        case hb::state::sit:
            sit = true, walk = false, idle = false;
            mySpeed = 0;
            posture = "sit";
            break;
        case hb::state::idle:
            idle = true, walk = false, sit = false;
            mySpeed = 0;
            posture = "idle";
            break;
        default: return;
    }
    // Asked every frame: a state already playing goes on rather than starting over.
    if (myAnim && myAnim->currentState() != posture) myAnim->play(posture);
}

void manController::step() {
    // Moves along the passenger's own axes, so turning it with face is what steers it. The callers
    // step first and turn afterwards, so a new heading shows in the next step.
    transform().translate(direction * mySpeed * Time::deltaTime(), Space::Self);
}

void manController::face(const GameObject& target) { transform().lookAt(target.transform); }

void manController::update() {
    gateManager* gate = gateManager::instance.tryGet();
    // Boarding and walking to the seat go on only while the door is open; the way out below does
    // not depend on the door.
    if (gate && gate->open) {
        const bool reverse = myPickPoint && myPickPoint->parkiReverse;
        if (myState == hb::state::walk && !arrived && busWayPoint) {
            auto& path = reverse ? busWayPoint->secondWayPoints : busWayPoint->allWayPoints;
            step();
            if (pointIndex >= 0 && pointIndex < path.length()) face(*path[pointIndex]);
            Log::info(reverse ? "false" : "true");
        } else if (busWayPoint && arrived && !drop) {
            // The state is not checked here, but mySpeed is 0 for sit and idle, so such a
            // passenger turns towards its seat without moving.
            step();
            if (mySeatIndex >= 0 && mySeatIndex < seats->transform.childCount()) {
                face(seats->transform.getChild(mySeatIndex).gameObject());
            } else if (!seatWarned_) {
                // Logged once per passenger, since this branch would otherwise repeat the message
                // each frame.
                seatWarned_ = true;
                Log::error(fmt::format("manController on {}: seat {} is not among the {} seats of {}",
                                       gameObject().path(), mySeatIndex, seats->transform.childCount(),
                                       seats->path()));
            }
        }
    }
    // Both tags are needed: a counting point changes the tag to "change" while the passenger is
    // still walking away.
    if (myState == hb::state::walk && (compareTag("drop") || compareTag("change"))) {
        Log::info("3");
        if (drop) {
            step();
            // Past the last exit point the passenger walks straight on.
            if (busWayPoint && pointIndex >= 0 && pointIndex < busWayPoint->dropWayPoints.length()) {
                // The same pointIndex counts along the exit path, so it has to be set for that
                // path when the passenger gets out.
                face(*busWayPoint->dropWayPoints[pointIndex]);
                Log::info("4");
            }
        }
    }
    // Applied after the movement, so a myState changed from outside affects the speed from the
    // next frame on.
    iAmDoing(myState);
}

void manController::describe(Describer<manController>& d) {
    d.field("myState", &manController::myState);
    d.field("moveSpeed", &manController::moveSpeed);
    d.field("direction", &manController::direction);
    d.field("walk", &manController::walk);
    d.field("idle", &manController::idle);
    d.field("sit", &manController::sit);
    d.field("mySpeed", &manController::mySpeed);
    d.field("myAnim", &manController::myAnim);
    d.field("busWayPoint", &manController::busWayPoint);
    d.field("pointIndex", &manController::pointIndex);
    d.field("mySeatIndex", &manController::mySeatIndex);
    d.field("seats", &manController::seats);
    d.field("myPickPoint", &manController::myPickPoint);
    d.field("myDropPoint", &manController::myDropPoint);
    d.field("arrived", &manController::arrived);
    d.field("drop", &manController::drop);
    d.op("waypoit", &manController::waypoit);
    d.op("iAmDoing", &manController::iAmDoing);
}
HB_COMPONENT(manController);

}  // namespace hb
