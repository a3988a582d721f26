/*
 * Looks the Animation up afresh at each request, so nothing is cached and a clip name changed in
 * the meantime counts from the next call.
 */
#include "missions/WeaponDemoAnimtion.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void WeaponDemoAnimtion::PlayDemoAnimation() {
    auto* animation = getComponent<Animation>();
    // Without the component the request ends in a warning and nothing plays.
    if (!animation) {
        Log::warning(fmt::format("WeaponDemoAnimtion on {}: no Animation on the object",
                                 gameObject().path()));
        return;
    }
    animation->play(DemoAnimation);
}

void WeaponDemoAnimtion::describe(Describer<WeaponDemoAnimtion>& d) {
    d.field("DemoAnimation", &WeaponDemoAnimtion::DemoAnimation);
    d.op("PlayDemoAnimation", &WeaponDemoAnimtion::PlayDemoAnimation);
}
HB_COMPONENT(WeaponDemoAnimtion);

}  // namespace hb
