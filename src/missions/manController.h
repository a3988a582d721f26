#pragma once
// A passenger. It waits at its stop, walks along the bus's walkway to the door and on to its
// own seat while the door is open, rides seated, and at its own stop walks away along the exit
// path. Each frame a walking passenger steps along its heading, then turns to its target; the
// triggers at the points, the seats and along the exit path move it on from one target to the
// next.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

class myWayPoints;
class parkManager;

// What a passenger is doing (stored as its number in scenes).
enum class state { idle = 0, sit = 1, walk = 2 };

class manController : public Component {
public:
    hb::state myState = hb::state::idle;
    float moveSpeed = 0;          // metres per second
    Vec3 direction{0, 0, 1};      // step direction in the passenger's own axes
    bool walk = false;            // mirror of myState
    bool idle = false;
    bool sit = false;
    float mySpeed = 0;            // moveSpeed while walking, 0 otherwise
    Ref<Animator> myAnim;  // states "idle", "walk" and "sit"
    Ref<myWayPoints> busWayPoint;  // the current bus's walkways, taken 1 s after start
    int pointIndex = 0;
    int mySeatIndex = 0;          // child of the seat holder that is this passenger's seat
    Ref<GameObject> seats;        // the bus's seat holder
    Ref<parkManager> myPickPoint;
    Ref<parkManager> myDropPoint;
    bool arrived = false;  // reached the end of the boarding path
    bool drop = false;     // has sat down; follows only the exit path from then on

    void waypoit();
    void iAmDoing(hb::state s);

    static void describe(Describer<manController>& d);
    void start() override;
    void update() override;

private:
    void step();
    void face(const GameObject& target);
    bool seatWarned_ = false;
};

}  // namespace hb
