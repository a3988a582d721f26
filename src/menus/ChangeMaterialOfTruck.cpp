#include "menus/ChangeMaterialOfTruck.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

void ChangeMaterialOfTruck::awake() {
    const int i = Prefs::getInt("SlectedWeaponIndex");
    if (i < 0 || i >= Trucktextues.length()) {
        Log::warning(fmt::format("{}: no truck paint {} ({} paints); the material stays as it is", gameObject().path(),
                                 i, Trucktextues.length()));
        return;
    }
    TruckMaterial->material.setColor("_Color", Trucktextues[i]);
}

void ChangeMaterialOfTruck::describe(Describer<ChangeMaterialOfTruck>& d) {
    d.field("Trucktextues", &ChangeMaterialOfTruck::Trucktextues);
    d.field("TruckMaterial", &ChangeMaterialOfTruck::TruckMaterial);
}
HB_COMPONENT(ChangeMaterialOfTruck);

}  // namespace hb
