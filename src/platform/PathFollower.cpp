/*
 * Spends each frame's travel distance along the waypoint list, passing several points in one frame
 * if the distance allows. currentWaypoint and finished carry the progress between frames. The
 * object is turned once, after all the movement.
 */
#include "platform/PathFollower.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {

void PathFollower::describe(Describer<PathFollower>& d) {
    d.field("waypoints", &PathFollower::waypoints);
    d.field("speed", &PathFollower::speed);
    d.field("loop", &PathFollower::loop);
    d.field("faceDirection", &PathFollower::faceDirection);
    d.field("currentWaypoint", &PathFollower::currentWaypoint);
    d.field("finished", &PathFollower::finished);
    d.op("setSpeed", &PathFollower::setSpeed);
}
HB_COMPONENT(PathFollower);

void PathFollower::setSpeed(float metresPerSecond) { speed = metresPerSecond; }

GameObject* PathFollower::point(int index) {
    GameObject* p = waypoints[index].tryGet();
    // One flag serves the whole list, so only the first missing point met is reported.
    if (!p && !warned_) {
        warned_ = true;
        Log::warning(fmt::format("PathFollower on '{}': waypoint {} is missing; it is skipped",
                                 gameObject().path(), index));
    }
    return p;
}

void PathFollower::update() {
    const int n = waypoints.length();
    if (n == 0 || finished) return;
    // The index can be set from outside or outlive a shortened list; the path then starts over.
    if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
    // A negative speed counts as 0 and does not move the object backward.
    float left = std::max(speed, 0.0f) * Time::deltaTime();
    Transform& t = transform();
    Vec3 heading{0, 0, 0};
    // Whatever is left of this frame's way after a point carries on toward the next; a pass
    // over the whole path at most, so a path of points in one place cannot hold the frame.
    for (int steps = 0; steps <= n && left > 0; ++steps) {
        GameObject* p = point(currentWaypoint);
        // A missing point uses up no distance; the index simply moves on.
        if (p) {
            const Vec3 to = p->transform.position() - t.position();
            const float dist = glm::length(to);
            if (dist > 1e-6f) heading = to / dist;
            if (dist > left) {
                t.setPosition(t.position() + heading * left);
                left = 0;
                break;
            }
            t.setPosition(p->transform.position());
            // With 0.5 metres to go and a point 0.2 away, the object lands on the point and 0.3
            // remains for the next stretch.
            left -= dist;
        }
        if (currentWaypoint + 1 < n) {
            ++currentWaypoint;
        } else if (loop) {
            currentWaypoint = 0;
        } else {
            // The index stays on the last point, and later updates return early while this is set.
            finished = true;
            break;
        }
    }
    // The last direction travelled decides, and an object that has not moved keeps its rotation.
    // Height counts too, so a sloping path tilts the object.
    if (faceDirection && glm::length(heading) > 0) t.setRotation(math::lookRotation(heading));
}

}  // namespace hb
