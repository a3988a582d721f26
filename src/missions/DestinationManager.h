#pragma once
// A destination volume: the vehicle driving in sets off fireworks under an arrival camera,
// is frozen a second later and completes the level after seven; bumping into it completes the
// level at once.
#include <string>

#include "platform/Component.h"
#include "platform/PhysicsRigidbody.h"

namespace hb {

class GameManager;

class DestinationManager : public Component {
public:
    Ref<GameManager> mGameManager;  // the level run controller, found by type at start
    Ref<Rigidbody> playerRigidbody;
    Ref<GameObject> fireWorks;
    Ref<GameObject> carCamra;
    Ref<GameObject> DestinationCamra;
    std::string Tag;  // the tag of the object that may finish the level

    void gameComplete();
    void stopTheTruck();
    void showFireWorks();

    static void describe(Describer<DestinationManager>& d);
    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace hb
