/*
 * Registers three references under their member names, so a scene can store them and fill them in.
 */
#include "missions/myHandController.h"
#include "platform/GameObject.h"

namespace hb {

void myHandController::describe(Describer<myHandController>& d) {
    d.field("driveController", &myHandController::driveController);
    d.field("hannds", &myHandController::hannds);
    d.field("steering", &myHandController::steering);
}
HB_COMPONENT(myHandController);

}  // namespace hb
