#include "missions/WeaponDemoAnimtion.h"

#include <fmt/format.h>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void WeaponDemoAnimtion::PlayDemoAnimation() {
    Animation* animation = getComponent<Animation>();
    if (!animation) {
        Log::warning(fmt::format("WeaponDemoAnimtion on '{}': no Animation on its object to play '{}'",
                                 gameObject().path(), DemoAnimation));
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
