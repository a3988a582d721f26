#include "missions/iamDown.h"

#include "level/RunReport.h"
#include "shared/LevelReports.h"
#include "platform/GameObject.h"
#include "platform/PhysicsColliders.h"

namespace hb {

void iamDown::start() { resetbtn = findObject("reset"); }

void iamDown::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("env")) return;
    if (!compareTag("cargo")) return;
    transform().setParent(nullptr);
    // Marked so that the failure starts only once.
    gameObject().tag = "change";
    RunReport::reportCause(RunReport::kCargoDropped);
    if (resetbtn) resetbtn->setActive(false);
    invoke("fail", 3.0f);
}

// The first crate to fall fails the level; the others that fell with it are silenced, or they
// would fail the level again once the replay's loading screen lets time run, and the replay
// would never load.
void iamDown::fail() {
    for (iamDown* crate : findObjectsOfType<iamDown>()) crate->cancelInvoke("fail");
    LevelReports::levelFailed();
}

void iamDown::describe(Describer<iamDown>& d) {
    d.field("resetbtn", &iamDown::resetbtn);
    d.op("fail", &iamDown::fail);
}
HB_COMPONENT(iamDown);

}  // namespace hb
