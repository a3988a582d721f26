/*
 * Takes the current truck as parent once, at start; without a truck the parent stays as it was.
 */
#include "missions/iamchildof.h"

#include "shared/LevelReports.h"
#include "platform/GameObject.h"

namespace hb {

void iamchildof::start() {
    if (GameObject* truck = LevelReports::currentTruck()) transform().setParent(&truck->transform);
}

HB_COMPONENT(iamchildof);

}  // namespace hb
