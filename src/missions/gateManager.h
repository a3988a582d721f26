#pragma once
// The door controller of a vehicle: opens and closes the passenger door on the player's button,
// lets the waiting passengers walk when it opens, and after a stop runs the departure to the
// next objective or the end of the level. It also shows and hides the on-screen driving
// controls for the whole game.
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hb {

class parkManager;

class gateManager : public Component {
public:
    static Ref<gateManager> instance;  // the live door controller
    Ref<parkManager> currentPoint;     // the bus stop the vehicle stands in
    Ref<GameObject> driveCamera;
    Ref<GameObject> actionCamera;  // filled in by the bus stop bays
    Ref<GameObject> gateButton;
    Ref<Animator> backGateAnim;  // boolean parameters "open" and "close"
    bool open = false;
    Array<std::string> sprte;  // door button picture: [0] while open, [1] while closed
    Ref<Image> gateImage;
    bool door = false;
    Ref<CanvasGroup> controlCanvas;
    bool levelcompletee = false;  // the level is finished: the controls stay hidden

    void press();
    void openGate();
    void closeGate();
    void pressForBusControl();
    void activeBusNow();
    void levelComplete();
    void hideControls();
    void showControls();

    static void describe(Describer<gateManager>& d);
    void awake() override;

private:
    void setTruckKinematic(bool on);
};

}  // namespace hb
