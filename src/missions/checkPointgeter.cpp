/*
 * Passes the reset request on to the resetPlayer held in resetPlayr, which has to be filled in
 * before resetMe is called.
 */
#include "missions/checkPointgeter.h"
#include "platform/GameObject.h"

#include "missions/resetPlayer.h"

namespace hb {

void checkPointgeter::resetMe() { resetPlayr->resetMe(); }

void checkPointgeter::describe(Describer<checkPointgeter>& d) {
    d.field("resetPlayr", &checkPointgeter::resetPlayr);
    d.op("resetMe", &checkPointgeter::resetMe);
}
HB_COMPONENT(checkPointgeter);

}  // namespace hb
