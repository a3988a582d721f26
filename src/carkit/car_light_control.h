#pragma once
// One lamp of the kit car, switched by a key: Q for the head lights, T for an interior light.
// Both fields take the light of the component's own object, so a car with two lamps carries
// two of these, one with `interior_light_bool` set.
#include "platform/Component.h"
#include "platform/Render.h"

namespace hb {

class car_light_control : public hb::Component {
public:
    hb::Ref<hb::Light> light;
    hb::Ref<hb::Light> interior_light;
    bool interior_light_bool = false;

    void start() override;
    void update() override;

    static void describe(hb::Describer<car_light_control>& d);
};

}  // namespace hb
