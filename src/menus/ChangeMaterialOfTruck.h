#pragma once
// Paints a vehicle: on creation, entry "SlectedWeaponIndex" of `Trucktextues` becomes the main
// colour of the vehicle's material, as the body's paint (its body and livery, not its glass,
// trim, lamps or tyres). A garage paint shop gives each coach a key of its own
// (`paintKey`): its arrows step through the paints of the coach on show and save the choice
// under that key, and the same coach in the levels reads it when it wakes.
#include <string>

#include "platform/Component.h"
#include "platform/Render.h"
#include "platform/ui/Text.h"

namespace hb {

class ChangeMaterialOfTruck : public Component {
public:
    // One paint per item (our materials are painted, not textured).
    Array<Color> Trucktextues;
    // The renderer whose material is painted.
    Ref<MeshRenderer> TruckMaterial;
    // The saved paint index's key.
    std::string paintKey = "SlectedWeaponIndex";
    // Paint shop: the names of the paints, and the label that shows the one on the coach.
    Array<std::string> paintNames;
    Ref<Text> paintLabel;

    void awake() override;
    void onEnable() override;

    // Paint shop buttons: only the coach on show (its object active) changes.
    void NextPaint();
    void PreviousPaint();

    static void describe(Describer<ChangeMaterialOfTruck>& d);

private:
    void stepPaint(int step);
    void showName(int index);
};

}  // namespace hb
