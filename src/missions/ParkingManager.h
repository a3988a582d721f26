#pragma once
// The truck bay: with the trailer coupled and truck and trailer covering both of its triggers,
// it brakes and freezes the truck, counts 3, 2, 1 on screen over a green marking and reports
// the level complete.
#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

class ParkingManager : public Component {
public:
    bool t1 = false;  // trigger 1 reports the vehicle
    bool t2 = false;  // trigger 2 reports the vehicle
    Ref<GameObject> FinishMenu;
    Ref<GameObject> TimerCountMen;
    Ref<Text> CountDownText;
    Ref<VehicleController> Controller;
    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0;
    Ref<MeshRenderer> ParkRenderer;
    bool timeLimit = false;
    bool VehcleParked = false;
    Ref<GameObject> driveCanvas;

    void findTruck();
    void kinemate();
    void complete();
    Routine CheckTimeToFinisheD();

    static void describe(Describer<ParkingManager>& d);
    void start() override;
    void update() override;

private:
    Routine startUp();
    void setMarking(const Color& c);
    void reportComplete();
    bool reported_ = false;
};

}  // namespace hb
