/*
 * Writes the towing height and distance into the follow camera. The values they replace are not
 * kept, so returning to them needs another source.
 */
#include "missions/trailerAttached.h"
#include "platform/GameObject.h"

namespace hb {

void trailerAttached::setCamera() {
    mCamera->TPSHeight = height;
    mCamera->TPSDistance = distance;
}

void trailerAttached::describe(Describer<trailerAttached>& d) {
    d.field("attached", &trailerAttached::attached);
    d.field("mCamera", &trailerAttached::mCamera);
    d.field("height", &trailerAttached::height);
    d.field("distance", &trailerAttached::distance);
    d.op("setCamera", &trailerAttached::setCamera);
}
HB_COMPONENT(trailerAttached);

}  // namespace hb
