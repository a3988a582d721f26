#pragma once
// Paints the template levels' vehicle after the equipped item: entry "SlectedWeaponIndex" of
// `Trucktextues` becomes the main colour of the vehicle's material.
#include "platform/Component.h"
#include "platform/Render.h"

namespace hb {

class ChangeMaterialOfTruck : public Component {
public:
    // One paint per item (our materials are painted, not textured).
    Array<Color> Trucktextues;
    // The renderer whose material is painted.
    Ref<MeshRenderer> TruckMaterial;

    void awake() override;

    static void describe(Describer<ChangeMaterialOfTruck>& d);
};

}  // namespace hb
