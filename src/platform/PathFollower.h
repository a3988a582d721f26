#pragma once
// Moves its object along a list of waypoints at a steady speed, facing the way it goes. At the
// last point it starts again from the first (`loop`) or stops there. The game may change the
// speed at any time, 0 included (a walker halted while the player's vehicle is near).
#include "platform/Component.h"

namespace hb {

class PathFollower : public Component {
public:
    Array<Ref<GameObject>> waypoints;
    float speed = 5;          // metres per second
    bool loop = true;
    bool faceDirection = true;
    int currentWaypoint = 0;  // the point it is heading for
    bool finished = false;    // reached the last point of a path that does not loop

    void setSpeed(float metresPerSecond);

    static void describe(Describer<PathFollower>& d);
    void update() override;

private:
    // The point `index` or nullptr, saying once which entry is missing.
    GameObject* point(int index);
    bool warned_ = false;
};

}  // namespace hb
